// Layout pass and painting of the spin control.
#include <algorithm>
#include <cmath>

#include "controls/spin_box.h"
#include "controls/spin_box_pixels.h"

namespace quorvane::controls {

namespace {
constexpr std::uint32_t GrayText = 0x80000011;
}  // namespace

int SpinBox::BorderWidthOf(std::int32_t borderStyle) {
  if (borderStyle == 0) return 0;
  if (borderStyle == static_cast<std::int32_t>(platform::BDR_SUNKENOUTER) ||
      borderStyle == static_cast<std::int32_t>(platform::BDR_RAISEDINNER))
    return 1;
  return 2;
}

void SpinBox::resized() { Layout(); }

void SpinBox::Layout() {
  platform::UserControlSite* s = site();
  // Setting the size below reports a resize, which lands here again: the
  // outer pass finishes the job with the settled size.
  if (!s || inLayout_) return;
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(inLayout_);

  const int b = BorderWidth();
  platform::Surface& surface = s->surface();
  const int tpx = std::max(1, s->twipsPerPixelX());
  const int tpy = std::max(1, s->twipsPerPixelY());
  const int lineHeight = surface.textHeight("X", font());
  const int heightTwips = (lineHeight + 3 * b) * tpy;
  const int widthTwips = std::max(place().width, 600);
  s->setSizeTwips(widthTwips, heightTwips);

  const double W = surface.width();
  const double H = surface.height();
  const double TU = textUnit_.empty() ? 0 : surface.textWidth(textUnit_, font());
  const double BW = buttonsWidth_;

  fieldPlace_ = {static_cast<double>(b), b + 0.5, std::max(0.0, W - TU - b - BW - b), H - 3.0 * b + 1};
  valueField.setPlace({RoundHalfEvenPx(fieldPlace_.left * tpx), RoundHalfEvenPx(fieldPlace_.top * tpy),
                       RoundHalfEvenPx(fieldPlace_.width * tpx),
                       RoundHalfEvenPx(std::max(0.0, fieldPlace_.height) * tpy)});

  auto rect = [](double l, double t, double r, double bottom) {
    return platform::PixelRect{RoundHalfEvenPx(l), RoundHalfEvenPx(t), RoundHalfEvenPx(r), RoundHalfEvenPx(bottom)};
  };
  frameRect_ = rect(0, 0, W, H);
  if (buttonsOrientation_ == 0) {
    upRect_ = rect(W - BW, b, W - b, H / 2);
    downRect_ = rect(W - BW, H / 2, W - b, H - b);
    dragRect_ = rect(W - BW, H / 2 - 1, W - b, H / 2 + 1);
  } else if (buttonsOrientation_ == 1) {
    upRect_ = rect(W - BW / 2, b, W - b, H - b);
    downRect_ = rect(W - BW, b, W - BW / 2 - b, H - b);
    dragRect_ = rect(W - BW / 2 - 1.5, b, W - BW / 2 + 1.5, H - b);
  }
  DrawButtons(0, true);
}

void SpinBox::DrawButtons(int pressedButton, bool force) {
  Control::setEnabled(enabled_);
  valueField.setEnabled(enabled_);
  platform::UserControlSite* s = site();
  if (!s) return;
  platform::Surface& surface = s->surface();
  const platform::ColorRef upBrush = surface.translateColor(btnUpColor_);
  const platform::ColorRef downBrush = surface.translateColor(btnDnColor_);
  const platform::ColorRef background = surface.translateColor(backColor());
  const unsigned frameEdge = static_cast<unsigned>(borderStyle_);

  if (!enabled_) {
    surface.clear(background);
    surface.fillRect(upRect_, upBrush);
    surface.fillRect(downRect_, downBrush);
    surface.drawEdge(frameRect_, frameEdge, platform::BF_RECT);
    surface.drawEdge(upRect_, platform::BDR_RAISEDINNER, platform::BF_RECT);
    surface.drawEdge(downRect_, platform::BDR_RAISEDINNER, platform::BF_RECT);
    DrawArrows();
    DrawUnitText(GrayText);
    return;
  }
  if (pressedButton == lastState_ && !force) return;

  if (pressedButton == 1 || pressedButton == 2) {
    const bool up = pressedButton == 1;
    const platform::PixelRect& pressed = up ? upRect_ : downRect_;
    const platform::PixelRect& other = up ? downRect_ : upRect_;
    surface.fillRect(pressed, up ? upBrush : downBrush);
    surface.drawEdge(pressed, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    if (lastState_ == (up ? 2 : 1)) {
      surface.fillRect(other, up ? downBrush : upBrush);
      surface.drawEdge(other, platform::BDR_RAISEDINNER, platform::BF_RECT);
    }
  } else if (pressedButton == 0) {
    surface.clear(background);
    surface.drawEdge(frameRect_, frameEdge, platform::BF_RECT);
    surface.fillRect(upRect_, upBrush);
    surface.drawEdge(upRect_, platform::BDR_RAISEDINNER, platform::BF_RECT);
    surface.fillRect(downRect_, downBrush);
    surface.drawEdge(downRect_, platform::BDR_RAISEDINNER, platform::BF_RECT);
  }
  lastState_ = pressedButton;
  DrawArrows();
  DrawUnitText(valueField.foreColor());
  surface.present();
}

void SpinBox::DrawArrows() {
  platform::UserControlSite* s = site();
  if (!s) return;
  platform::Surface& surface = s->surface();
  const platform::ColorRef upColor = surface.translateColor(enabled_ ? arrowUpColor_ : GrayText);
  const platform::ColorRef downColor = surface.translateColor(enabled_ ? arrowDnColor_ : GrayText);

  const int cx = upRect_.left + FloorHalf(upRect_.right - upRect_.left);
  const int cy = upRect_.top + FloorHalf(upRect_.bottom - upRect_.top);
  const int upPixels[9][2] = {{cx, cy - 1},     {cx, cy},         {cx - 1, cy},     {cx + 1, cy}, {cx - 1, cy + 1},
                              {cx + 1, cy + 1}, {cx - 2, cy + 1}, {cx + 2, cy + 1}, {cx, cy + 1}};
  for (const auto& p : upPixels) surface.setPixel(p[0], p[1], upColor);

  const int dx = downRect_.left + FloorHalf(downRect_.right - downRect_.left);
  const int dy = downRect_.top + FloorHalf(downRect_.bottom - downRect_.top);
  const int downPixels[9][2] = {{dx, dy + 1},     {dx, dy},         {dx - 1, dy},     {dx + 1, dy}, {dx - 1, dy - 1},
                                {dx + 1, dy - 1}, {dx - 2, dy - 1}, {dx + 2, dy - 1}, {dx, dy - 1}};
  for (const auto& p : downPixels) surface.setPixel(p[0], p[1], downColor);
  surface.present();
}

void SpinBox::DrawUnitText(std::uint32_t oleColor) {
  platform::UserControlSite* s = site();
  if (!s || textUnit_.empty()) return;
  platform::Surface& surface = s->surface();
  const int x = static_cast<int>(std::floor(fieldPlace_.width)) + 1;
  const int y = FloorHalf(surface.height() - surface.textHeight("X", font()));
  surface.drawText(x, y, textUnit_, font(), false, surface.translateColor(oleColor));
}

}  // namespace quorvane::controls
