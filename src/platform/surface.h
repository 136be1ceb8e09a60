#pragma once
#include <cstdint>
#include <string>

#include "platform/forms/control.h"

namespace quorvane::forms {
class TimerHost;
}

namespace quorvane::platform {

// A plain screen colour 0x00BBGGRR (what OleTranslateColor gives).
using ColorRef = std::uint32_t;

// Left, top inclusive; right, bottom exclusive; pixels.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const PixelRect&) const = default;
  // PtInRect
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

// DrawEdge edge kinds and flags. <windows.h> defines the same names as
// macros (same values); they are set aside here so this header compiles after
// it too. Code that sees both uses the macros or Windows' own names.
#pragma push_macro("BDR_RAISEDOUTER")
#pragma push_macro("BDR_SUNKENOUTER")
#pragma push_macro("BDR_RAISEDINNER")
#pragma push_macro("BDR_SUNKENINNER")
#pragma push_macro("BF_RECT")
#pragma push_macro("BF_SOFT")
#undef BDR_RAISEDOUTER
#undef BDR_SUNKENOUTER
#undef BDR_RAISEDINNER
#undef BDR_SUNKENINNER
#undef BF_RECT
#undef BF_SOFT
inline constexpr unsigned BDR_RAISEDOUTER = 0x1;
inline constexpr unsigned BDR_SUNKENOUTER = 0x2;
inline constexpr unsigned BDR_RAISEDINNER = 0x4;
inline constexpr unsigned BDR_SUNKENINNER = 0x8;
inline constexpr unsigned BF_RECT = 0x0F;
inline constexpr unsigned BF_SOFT = 0x1000;
#pragma pop_macro("BF_SOFT")
#pragma pop_macro("BF_RECT")
#pragma pop_macro("BDR_SUNKENINNER")
#pragma pop_macro("BDR_RAISEDINNER")
#pragma pop_macro("BDR_SUNKENOUTER")
#pragma pop_macro("BDR_RAISEDOUTER")

// A custom control's persistent drawing surface, in pixels. Drawing goes to
// an off-screen image; present() copies it to the screen.
class Surface {
 public:
  virtual ~Surface() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;

  // OleTranslateColor: an OLE colour (system colour index when the top byte is 0x80).
  virtual ColorRef translateColor(std::uint32_t oleColor) const = 0;

  virtual void clear(ColorRef background) = 0;
  // CreateSolidBrush + FillRect + DeleteObject
  virtual void fillRect(const PixelRect& r, ColorRef color) = 0;
  virtual void drawEdge(const PixelRect& r, unsigned edge, unsigned flags) = 0;
  virtual void setPixel(int x, int y, ColorRef color) = 0;

  virtual void drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                        ColorRef color) = 0;
  virtual int textWidth(const std::string& text, const forms::Font& font) const = 0;
  virtual int textHeight(const std::string& text, const forms::Font& font) const = 0;

  virtual void present() = 0;
};

enum class CursorKind { Default, Arrow, IBeam, Hand, DragVertical, DragHorizontal };

// What a custom control (forms::UserControl) gets from the window that hosts
// it; the host delivers the control's events through the control's own methods.
class UserControlSite {
 public:
  virtual ~UserControlSite() = default;
  virtual Surface& surface() = 0;
  // Run mode (true) or design mode (false) of the host.
  virtual bool userMode() const = 0;
  virtual void setCapture() = 0;
  virtual void releaseCapture() = 0;
  virtual void setCursor(CursorKind cursor) = 0;
  // The control's size as the host holds it, in twips; setting it makes the
  // host resize the surface and report the new size.
  virtual void setSizeTwips(int width, int height) = 0;
  virtual int twipsPerPixelX() const = 0;
  virtual int twipsPerPixelY() const = 0;
  // Lets pending input and paint messages run (DoEvents).
  virtual void pumpMessages() = 0;
  // The window id the shell talks to (tray notifications), 0 if none.
  virtual std::uintptr_t windowId() const = 0;

  // A control the custom control is made of (a text field): the backend
  // creates it inside the control's window, mirrors it through its peer and
  // reports its events. Its place is in twips from the control's top-left.
  virtual void addChild(forms::Control& /*child*/) {}
  virtual void removeChild(forms::Control& /*child*/) {}
  // The pointer shown while the mouse is over that child.
  virtual void setChildCursor(forms::Control& /*child*/, CursorKind /*cursor*/) {}
  // Where the control's own timers tick; nullptr when the host has none.
  virtual forms::TimerHost* timers() { return nullptr; }
};

}  // namespace quorvane::platform
