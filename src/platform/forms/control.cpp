#include "platform/forms/control.h"

namespace quorvane::forms {

Control::Control(ControlKind kind, std::string name, int index) : kind_(kind), name_(std::move(name)), index_(index) {}

Control::~Control() {
  if (peer_) peer_->detached(*this);
}

void Control::setPlace(Twips p) {
  place_ = p;
  if (peer_) peer_->placeChanged(*this);
}

void Control::storeText(const std::string& text) {
  text_ = text;
  if (peer_) peer_->textChanged(*this);
}

void Control::setText(const std::string& text) { storeText(text); }

void Control::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (peer_) peer_->enabledChanged(*this);
}

void Control::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  if (peer_) peer_->visibleChanged(*this);
}

void Control::setBackColor(std::uint32_t oleColor) {
  backColor_ = oleColor;
  if (peer_) peer_->colorChanged(*this);
}

void Control::setForeColor(std::uint32_t oleColor) {
  foreColor_ = oleColor;
  if (peer_) peer_->colorChanged(*this);
}

void Control::setFont(const Font& f) {
  font_ = f;
  if (peer_) peer_->fontChanged(*this);
}

void Control::setFocus() {
  if (peer_) peer_->focusRequested(*this);
}

}  // namespace quorvane::forms
