#include "controls/link_label.h"

namespace quorvane::controls {

LinkLabel::LinkLabel(std::string name) : UserControl(std::move(name)) {
  Control::setBackColor(0x00FFFFFF);
  Control::setForeColor(0x00FF0000);
  setFont(forms::Font{"宋体", 9, false, false});
}

void LinkLabel::propertyChanged(const char* name) {
  if (onPropertyChanged) onPropertyChanged(name);
}

void LinkLabel::DrawCaption() {
  if (!site()) return;
  platform::Surface& s = site()->surface();
  s.clear(s.translateColor(BackColor()));
  // Only the underline ever changes in the label's font.
  if (!caption_.empty()) s.drawText(0, 0, caption_, font(), hovering_, s.translateColor(ForeColor()));
  s.present();
}

void LinkLabel::setCaption(const std::string& New_Caption) {
  caption_ = New_Caption;
  DrawCaption();
  propertyChanged("Caption");
}

void LinkLabel::setBackColor(std::uint32_t New_BackColor) {
  Control::setBackColor(New_BackColor);
  propertyChanged("BackColor");
  DrawCaption();
}

void LinkLabel::setForeColor(std::uint32_t New_ForeColor) {
  Control::setForeColor(New_ForeColor);
  DrawCaption();
  propertyChanged("ForeColor");
}

void LinkLabel::InitProperties() { caption_.clear(); }

void LinkLabel::ReadProperties(const forms::PropertyBag& bag) {
  Control::setBackColor(bag.read("BackColor", StoredBackColorDefault));
  Control::setForeColor(bag.read("ForeColor", StoredForeColorDefault));
  caption_ = bag.read("Caption", std::string());
  DrawCaption();
}

void LinkLabel::WriteProperties(forms::PropertyBag& bag) const {
  bag.write("BackColor", BackColor(), StoredBackColorDefault);
  bag.write("ForeColor", ForeColor(), StoredForeColorDefault);
  bag.write("Caption", caption_, std::string());
}

void LinkLabel::resized() {
  if (!site() || resizing_) return;
  platform::UserControlSite& st = *site();
  const int height = st.surface().textHeight(caption_, font()) * st.twipsPerPixelY();
  if (height != place().height) {
    // The host reports the new size back; don't answer our own request again.
    resizing_ = true;
    st.setSizeTwips(place().width, height);
    resizing_ = false;
  }
  DrawCaption();
}

void LinkLabel::mouseMove(int button, int shift, float x, float y) {
  if (!site()) return;
  platform::UserControlSite& st = *site();
  const bool was = hovering_;
  const float w = static_cast<float>(st.surface().width());
  const float h = static_cast<float>(st.surface().height());
  // The right and bottom edges still count as inside.
  if (x < 0 || y < 0 || x > w || y > h) {
    hovering_ = false;
    if (was && onMouseOut) onMouseOut();
    st.releaseCapture();
  } else {
    st.setCursor(platform::CursorKind::Hand);
    hovering_ = true;
    if (onMouseMove) onMouseMove(button, shift, x, y);
    // Held so that the move that leaves the label still reaches us.
    st.setCapture();
  }
  if (hovering_ != was) DrawCaption();
}

void LinkLabel::mouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void LinkLabel::mouseUp(int button, int shift, float x, float y) {
  if (onMouseUp) onMouseUp(button, shift, x, y);
}

void LinkLabel::click() {
  if (onClick) onClick();
}

void LinkLabel::dblClick() {
  if (onDblClick) onDblClick();
}

void LinkLabel::keyDown(int keyCode, int shift) {
  if (onKeyDown) onKeyDown(keyCode, shift);
}

void LinkLabel::keyPress(int keyAscii) {
  if (onKeyPress) onKeyPress(keyAscii);
}

void LinkLabel::keyUp(int keyCode, int shift) {
  if (onKeyUp) onKeyUp(keyCode, shift);
}

}  // namespace quorvane::controls
