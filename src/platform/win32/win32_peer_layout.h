#pragma once
// The arithmetic of laying forms out as windows, kept free of any system
// header so it can be checked on every platform.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/forms/control.h"

namespace quorvane::platform::win32::layout {

inline constexpr int TwipsPerInch = 1440;

// Rounded to the nearest pixel, halves away from zero, as MulDiv does: 15
// twips are exactly one pixel at 96 DPI, 10 at 144 DPI.
inline int TwipsToPixels(int twips, unsigned dpi) {
  const std::int64_t num = static_cast<std::int64_t>(twips) * static_cast<std::int64_t>(dpi);
  const std::int64_t half = TwipsPerInch / 2;
  return static_cast<int>(num >= 0 ? (num + half) / TwipsPerInch : -((-num + half) / TwipsPerInch));
}

inline int PixelsToTwips(int pixels, unsigned dpi) {
  if (dpi == 0) return 0;
  const std::int64_t num = static_cast<std::int64_t>(pixels) * TwipsPerInch;
  const std::int64_t d = static_cast<std::int64_t>(dpi);
  return static_cast<int>(num >= 0 ? (num + d / 2) / d : -((-num + d / 2) / d));
}

struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelBox&) const = default;
};

// A control's twips place as pixels. Edges are converted, not sizes, so that
// controls that touch in twips still touch in pixels at any scale.
inline PixelBox ToPixels(const forms::Twips& t, unsigned dpi) {
  const int left = TwipsToPixels(t.left, dpi);
  const int top = TwipsToPixels(t.top, dpi);
  const int right = TwipsToPixels(t.left + (t.width > 0 ? t.width : 0), dpi);
  const int bottom = TwipsToPixels(t.top + (t.height > 0 ? t.height : 0), dpi);
  return {left, top, right - left, bottom - top};
}

// A line control keeps its end points (x1, y1, x2, y2) in the place fields.
struct PixelLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const PixelLine&) const = default;
};
inline PixelLine LineToPixels(const forms::Twips& t, unsigned dpi) {
  return {TwipsToPixels(t.left, dpi), TwipsToPixels(t.top, dpi), TwipsToPixels(t.width, dpi),
          TwipsToPixels(t.height, dpi)};
}

// LOGFONT height for a size in points: negative, so the system matches the
// character height rather than the cell height.
inline int FontHeight(double points, unsigned dpi) {
  if (!(points > 0)) points = 8;
  return -static_cast<int>(std::lround(points * static_cast<double>(dpi) / 72.0));
}

// One sibling as the stacking rule sees it.
struct StackItem {
  forms::Twips place;
  bool container = false;  // frame or picture box: paints its whole area
};

// Windows stacks the first-created sibling on top and tabs in stacking order,
// while on a form later controls are drawn over earlier ones. Controls are
// kept in control order (so Tab follows it), except that a container goes
// just below the last later sibling it overlaps: a button laid over a frame
// without being inside it stays visible. Returns indexes, topmost first.
inline std::vector<std::size_t> StackingOrder(const std::vector<StackItem>& items) {
  auto overlaps = [](const forms::Twips& a, const forms::Twips& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  std::vector<std::size_t> order;
  order.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) order.push_back(i);
  // Walk the containers from the last one back, so a container that moves
  // past another container lands below it too when they overlap.
  for (std::size_t n = items.size(); n-- > 0;) {
    if (!items[n].container) continue;
    std::size_t at = 0;
    while (order[at] != n) ++at;
    std::size_t target = at;
    for (std::size_t k = at + 1; k < order.size(); ++k) {
      if (overlaps(items[n].place, items[order[k]].place)) target = k;
    }
    for (std::size_t k = at; k < target; ++k) order[k] = order[k + 1];
    order[target] = n;
  }
  return order;
}

// The shift bits the form toolkit reports with keys and mouse buttons.
inline int ShiftBits(bool shift, bool ctrl, bool alt) { return (shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0); }

// Where the toolkit's generic default colours stand for a kind's natural
// system colour: an edit field or list shows the window colour, not the
// button face every control starts with.
inline constexpr std::uint32_t DefaultBackColor = 0x8000000F;  // button face
inline constexpr std::uint32_t DefaultForeColor = 0x80000012;  // button text
inline constexpr std::uint32_t WindowColor = 0x80000005;
inline constexpr std::uint32_t WindowTextColor = 0x80000008;

inline bool ShowsWindowColors(forms::ControlKind kind) {
  return kind == forms::ControlKind::TextBox || kind == forms::ControlKind::ListBox ||
         kind == forms::ControlKind::ComboBox;
}
inline std::uint32_t EffectiveBackColor(forms::ControlKind kind, std::uint32_t ole) {
  return ole == DefaultBackColor && ShowsWindowColors(kind) ? WindowColor : ole;
}
inline std::uint32_t EffectiveForeColor(forms::ControlKind kind, std::uint32_t ole) {
  return ole == DefaultForeColor && ShowsWindowColors(kind) ? WindowTextColor : ole;
}

// OLE colours: 0x00BBGGRR, or a system colour index with the top byte 0x80.
inline bool IsSystemColor(std::uint32_t ole) { return (ole & 0xFF000000u) == 0x80000000u; }
inline int SystemColorIndex(std::uint32_t ole) { return static_cast<int>(ole & 0xFFu); }

}  // namespace quorvane::platform::win32::layout
