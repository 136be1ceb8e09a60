#include "platform/sim/sim_surface.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "text/utf8.h"

namespace quorvane::sim {

namespace {

constexpr int BTNFACE = 15;
constexpr int BTNSHADOW = 16;
constexpr int BTNHIGHLIGHT = 20;
constexpr int DKSHADOW3D = 21;
constexpr int LIGHT3D = 22;

constexpr unsigned BF_LEFT = 0x1;
constexpr unsigned BF_TOP = 0x2;
constexpr unsigned BF_RIGHT = 0x4;
constexpr unsigned BF_BOTTOM = 0x8;
constexpr unsigned BF_MIDDLE = 0x800;

// Windows 7's standard scheme.
constexpr std::array<platform::ColorRef, 31> SystemColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0xB5B5B5, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};

std::vector<std::string> CodePoints(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = text::DecodeAt(text, i).length;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// Pixels are stored row by row, so (0, height) is the count of a whole
// picture; the callers have checked that x and y are not negative.
std::size_t PixelIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

int GlyphWidth(const std::string& cp, int lineHeight) {
  return static_cast<unsigned char>(cp[0]) < 0x80 ? (lineHeight + 1) / 2 : lineHeight;
}

}  // namespace

platform::ColorRef SimSystemColor(int index) {
  if (index < 0 || index >= static_cast<int>(SystemColors.size())) return 0;
  return SystemColors[static_cast<std::size_t>(index)];
}

SimSurface::SimSurface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pixels_(PixelIndex(0, height_, width_), Unpainted) {}

void SimSurface::resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<platform::ColorRef> fresh(PixelIndex(0, height, width), Unpainted);
  for (int y = 0; y < std::min(height, height_); ++y)
    for (int x = 0; x < std::min(width, width_); ++x)
      fresh[PixelIndex(x, y, width)] = pixels_[PixelIndex(x, y, width_)];
  pixels_ = std::move(fresh);
  width_ = width;
  height_ = height;
}

platform::ColorRef SimSurface::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Unpainted;
  return pixels_[PixelIndex(x, y, width_)];
}

void SimSurface::setPixel(int x, int y, platform::ColorRef color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[PixelIndex(x, y, width_)] = color & 0x00FFFFFF;
}

platform::ColorRef SimSurface::translateColor(std::uint32_t oleColor) const {
  if ((oleColor >> 24) == 0x80) return SimSystemColor(static_cast<int>(oleColor & 0xFF));
  return oleColor & 0x00FFFFFF;
}

void SimSurface::clear(platform::ColorRef background) {
  std::fill(pixels_.begin(), pixels_.end(), background & 0x00FFFFFF);
  texts_.clear();
}

void SimSurface::fillRect(const platform::PixelRect& r, platform::ColorRef color) {
  for (int y = std::max(r.top, 0); y < std::min(r.bottom, height_); ++y)
    for (int x = std::max(r.left, 0); x < std::min(r.right, width_); ++x) setPixel(x, y, color);
}

void SimSurface::drawEdge(const platform::PixelRect& rect, unsigned edge, unsigned flags) {
  // Windows' choice of shades by the four edge bits (-1: no line). A lone
  // inner edge is drawn on the boundary, as the outer line; a layer with both
  // its raised and its sunken bit set draws nothing.
  constexpr int N = -1;
  static constexpr int LTOuter[16] = {N,         LIGHT3D, BTNSHADOW,  N,       BTNHIGHLIGHT, LIGHT3D,
                                      BTNSHADOW, N,       DKSHADOW3D, LIGHT3D, BTNSHADOW,    N,
                                      N,         LIGHT3D, BTNSHADOW,  N};
  static constexpr int RBOuter[16] = {N,       DKSHADOW3D, BTNHIGHLIGHT, N, BTNSHADOW, DKSHADOW3D, BTNHIGHLIGHT, N,
                                      LIGHT3D, DKSHADOW3D, BTNHIGHLIGHT, N, N,         DKSHADOW3D, BTNHIGHLIGHT, N};
  static constexpr int LTInner[16] = {N, N, N, N, N, BTNHIGHLIGHT, BTNHIGHLIGHT, N, N, DKSHADOW3D, DKSHADOW3D,
                                      N, N, N, N, N};
  static constexpr int RBInner[16] = {N, N, N, N, N, BTNSHADOW, BTNSHADOW, N, N, LIGHT3D, LIGHT3D, N, N, N, N, N};
  const unsigned kind = edge & 0xF;

  platform::PixelRect r = rect;
  auto layer = [&](int lt, int rb) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    if (lt != N) {
      if (flags & BF_TOP) fillRect({r.left, r.top, r.right, r.top + 1}, SimSystemColor(lt));
      if (flags & BF_LEFT) fillRect({r.left, r.top, r.left + 1, r.bottom}, SimSystemColor(lt));
    }
    if (rb != N) {
      if (flags & BF_BOTTOM) fillRect({r.left, r.bottom - 1, r.right, r.bottom}, SimSystemColor(rb));
      if (flags & BF_RIGHT) fillRect({r.right - 1, r.top, r.right, r.bottom}, SimSystemColor(rb));
    }
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  const bool outer = LTOuter[kind] != N || RBOuter[kind] != N;
  const bool inner = LTInner[kind] != N || RBInner[kind] != N;
  if (outer) layer(LTOuter[kind], RBOuter[kind]);
  if (inner) layer(LTInner[kind], RBInner[kind]);
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top) fillRect(r, SimSystemColor(BTNFACE));
}

int SimSurface::LineHeight(const forms::Font& font) {
  const double px = font.size * 4.0 / 3.0;
  if (!std::isfinite(px) || px < 1) return 1;
  return static_cast<int>(std::lround(std::min(px, 10000.0)));
}

int SimSurface::textWidth(const std::string& text, const forms::Font& font) const {
  const int h = LineHeight(font);
  int w = 0;
  for (const auto& cp : CodePoints(text)) w += GlyphWidth(cp, h);
  return w;
}

int SimSurface::textHeight(const std::string& /*text*/, const forms::Font& font) const { return LineHeight(font); }

void SimSurface::drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                          platform::ColorRef color) {
  const int h = LineHeight(font);
  int cx = x;
  for (const auto& cp : CodePoints(text)) {
    const int w = GlyphWidth(cp, h);
    if (cp != " ") fillRect({cx, y + 1, cx + w - 1, y + h - 1}, color);
    cx += w;
  }
  if (underline) fillRect({x, y + h - 1, cx, y + h}, color);
  texts_.push_back({x, y, text, font, underline, color & 0x00FFFFFF});
}

SimUserControlSite::SimUserControlSite(forms::UserControl& control, forms::TimerHost* timers, std::uintptr_t windowId)
    : control_(&control), timers_(timers), windowId_(windowId),
      surface_(control.place().width / TwipsPerPixel, control.place().height / TwipsPerPixel) {
  if (!control.peer()) control.attachPeer(this);
}

SimUserControlSite::~SimUserControlSite() {
  detach();
  if (control_ && control_->peer() == this) control_->attachPeer(nullptr);
}

void SimUserControlSite::detached(const forms::Control&) {
  // The control is being destroyed: its own parts are gone already.
  control_ = nullptr;
  attached_ = false;
}

void SimUserControlSite::attach() {
  if (attached_ || !control_) return;
  attached_ = true;
  // The host sizes the window from the control's place when it makes it.
  surface_.resize(control_->place().width / TwipsPerPixel, control_->place().height / TwipsPerPixel);
  control_->siteAttached(*this);
  control_->resized();
}

void SimUserControlSite::detach() {
  if (!attached_ || !control_) return;
  attached_ = false;
  control_->siteDetached();
}

void SimUserControlSite::setSizeTwips(int width, int height) {
  if (!control_) return;
  forms::Twips place = control_->place();
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (place.width == width && place.height == height) return;
  place.width = width;
  place.height = height;
  control_->setPlace(place);
  surface_.resize(width / TwipsPerPixel, height / TwipsPerPixel);
  if (attached_) control_->resized();
}

void SimUserControlSite::pumpMessages() {
  ++pumpCount;
  if (onPump) {
    // A pump inside the callback's own work must not run it again.
    auto run = std::move(onPump);
    onPump = nullptr;
    run();
    if (!onPump) onPump = std::move(run);
  }
}

void SimUserControlSite::addChild(forms::Control& child) {
  if (std::find(children.begin(), children.end(), &child) == children.end()) children.push_back(&child);
}

void SimUserControlSite::removeChild(forms::Control& child) {
  std::erase(children, &child);
  childCursors.erase(&child);
}

}  // namespace quorvane::sim
