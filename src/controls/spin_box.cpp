#include "controls/spin_box.h"

#include <cmath>

#include "controls/numeric_text.h"
#include "controls/spin_box_font.h"
#include "text/trim.h"

namespace quorvane::controls {

namespace {
constexpr std::uint32_t ButtonFace = 0x8000000F;
constexpr std::uint32_t ButtonText = 0x80000012;
constexpr std::uint32_t WindowBack = 0x80000005;
constexpr std::uint32_t WindowText = 0x80000008;
}  // namespace

SpinBox::SpinBox(std::string name) : UserControl(std::move(name)) {
  // The field's designed state: read-only, window colours, its own name as text.
  valueField.setLocked(true);
  valueField.setBackColor(WindowBack);
  valueField.setForeColor(WindowText);
  valueField.setText("txtVal");
  valueField.setContainer(this);
  Control::setFont({"宋体", 9, false, false});
  valueField.setFont(font());
  Control::setBackColor(valueField.backColor());
  ambientFont_ = font();

  valueField.onGotFocus = [this] { ValueFieldGotFocus(); };
  valueField.onClick = [this] { ValueFieldClicked(); };
  valueField.onDblClick = [this] { ValueFieldDblClick(); };
  valueField.onChange = [this] { ValueFieldChanged(); };
  valueField.onLostFocus = [this] { ValueFieldLostFocus(); };
  valueField.onKeyDown = [this](int keyCode, int shift) { keyDown(keyCode, shift); };
  valueField.onKeyPress = [this](int keyAscii) { keyPress(keyAscii); };
  valueField.onKeyUp = [this](int keyCode, int shift) { keyUp(keyCode, shift); };
  Timer1.setInterval(250);
  Timer2.setInterval(200);
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer2.onTimer = [this] { Timer2_Timer(); };
}

SpinBox::~SpinBox() {
  if (platform::UserControlSite* s = site()) s->removeChild(valueField);
  DetachTimers();
}

void SpinBox::DetachTimers() {
  // Stopped first, so the host forgets them before they lose their host.
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  Timer1.attachHost(nullptr);
  Timer2.attachHost(nullptr);
}

void SpinBox::siteAttached(platform::UserControlSite& s) {
  UserControl::siteAttached(s);
  s.addChild(valueField);
  ApplyFieldPointer();
  if (forms::TimerHost* host = s.timers()) {
    Timer1.attachHost(host);
    Timer2.attachHost(host);
  }
}

void SpinBox::siteDetached() {
  DetachTimers();
  UserControl::siteDetached();
}

bool SpinBox::InUserMode() const { return site() ? site()->userMode() : true; }

void SpinBox::Changed(const char* property) {
  if (onPropertyChanged) onPropertyChanged(property);
}

void SpinBox::RaiseChange() {
  if (onChange) onChange();
}

void SpinBox::RaiseScroll(int type) {
  if (onScroll) onScroll(type);
}

void SpinBox::PumpMessages() {
  if (platform::UserControlSite* s = site()) s->pumpMessages();
}

void SpinBox::ApplyFieldPointer() {
  if (platform::UserControlSite* s = site())
    s->setChildCursor(valueField, valueField.locked() ? platform::CursorKind::Arrow : platform::CursorKind::IBeam);
}

void SpinBox::ApplyFieldAlignment() {
  // A text box knows only these three; any other number leaves it as it is.
  if (alignment_ >= 0 && alignment_ <= 2) valueField.setAlignment(static_cast<forms::Alignment>(alignment_));
}

void SpinBox::SelectAll() { valueField.setSelection(0, CharacterCount(valueField.text())); }

// ---- value core ----

void SpinBox::UpdateValue(bool keepCaret, bool force) {
  if (value_ > max_) {
    value_ = max_;
  } else if (value_ < min_ || std::isnan(value_)) {
    // A NaN compares with nothing; left alone it would be shown and saved.
    value_ = min_;
  }
  if (value_ == lastShownValue_ && !force && InUserMode()) return;
  lastShownValue_ = value_;
  value_ = RoundHalfEven(value_, roundVal_);

  struct UpdatingScope {
    bool& flag;
    explicit UpdatingScope(bool& f) : flag(f) { flag = true; }
    ~UpdatingScope() { flag = false; }
  } scope(updating_);
  const int caret = valueField.selStart();
  // Spaces only, as the field shows them.
  valueField.setText(std::string(text::TrimSpaces(FormatNumber(value_, formatString_))));
  if (keepCaret) {
    valueField.setSelection(caret, 0);
  } else {
    SelectAll();
  }
}

// ---- properties ----

void SpinBox::setValue(double v) {
  value_ = v;
  RaiseChange();
  UpdateValue(false, true);
  Changed("Value");
}

void SpinBox::setMin(double v) {
  min_ = v;
  UpdateValue(false, true);
  Changed("Min");
}

void SpinBox::setMax(double v) {
  max_ = v;
  UpdateValue(false, true);
  Changed("Max");
}

void SpinBox::setStep(double v) {
  if (v != 0) step_ = v;
  Changed("Step");
}

void SpinBox::setFormatString(const std::string& picture) {
  formatString_ = picture;
  UpdateValue(false, true);
  Changed("FormatString");
}

void SpinBox::setAlignment(std::int32_t a) {
  alignment_ = a;
  ApplyFieldAlignment();
  Changed("Alignment");
}

void SpinBox::setTextUnit(const std::string& unit) {
  textUnit_ = unit;
  Layout();
  Changed("TextUnit");
}

void SpinBox::setFont(const forms::Font& f) {
  Control::setFont(f);
  valueField.setFont(font());
  Layout();
  Changed("Font");
}

void SpinBox::setRoundVal(std::int16_t places) {
  roundVal_ = places;
  UpdateValue(false, false);
  Changed("RoundVal");
}

void SpinBox::setTextLocked(bool on) {
  valueField.setLocked(on);
  ApplyFieldPointer();
  Changed("TextLocked");
}

void SpinBox::setUseMouseScroll(bool on) {
  useMouseScroll_ = on;
  Changed("UseMouseScroll");
}

void SpinBox::setBorderStyle(std::int32_t edge) {
  borderStyle_ = edge;
  Layout();
  Changed("BorderStyle");
}

void SpinBox::setEnabled(bool on) {
  enabled_ = on;
  Repaint();
  Changed("Enabled");
}

void SpinBox::setBtnUpColor(std::uint32_t c) {
  btnUpColor_ = c;
  Repaint();
  Changed("BtnUpColor");
}

void SpinBox::setBtnDnColor(std::uint32_t c) {
  btnDnColor_ = c;
  Repaint();
  Changed("BtnDnColor");
}

void SpinBox::setArrowUpColor(std::uint32_t c) {
  arrowUpColor_ = c;
  Repaint();
  Changed("ArrowUpColor");
}

void SpinBox::setArrowDnColor(std::uint32_t c) {
  arrowDnColor_ = c;
  Repaint();
  Changed("ArrowDnColor");
}

void SpinBox::setTextBackColor(std::uint32_t c) {
  valueField.setBackColor(c);
  Control::setBackColor(valueField.backColor());
  Repaint();
  Changed("TextBackColor");
}

void SpinBox::setTextForeColor(std::uint32_t c) {
  valueField.setForeColor(c);
  Changed("TextForeColor");
}

void SpinBox::setButtonsWidth(std::int32_t px) {
  buttonsWidth_ = px;
  Layout();
  Changed("ButtonsWidth");
}

void SpinBox::setButtonsOrientation(std::int32_t o) {
  buttonsOrientation_ = o;
  Layout();
  Changed("ButtonsOrientation");
}

// ---- persistence ----

void SpinBox::InitProperties() {
  ambientFont_ = font();
  min_ = 0;
  max_ = 100;
  value_ = 0;
  step_ = 1;
  roundVal_ = 1;
  useMouseScroll_ = true;
  enabled_ = true;
  borderStyle_ = 2;
  setFormatString("0.0");
  setAlignment(0);
  setBtnUpColor(ButtonFace);
  setBtnDnColor(ButtonFace);
  setArrowUpColor(ButtonText);
  setArrowDnColor(ButtonText);
  setButtonsWidth(18);
  setButtonsOrientation(0);
}

void SpinBox::WriteProperties(forms::PropertyBag& bag) const {
  bag.write("Min", min_, 0.0);
  bag.write("Max", max_, 100.0);
  bag.write("Value", value_, 0.0);
  bag.write("Step", step_, 1.0);
  bag.write("FormatString", formatString_, std::string("0.0"));
  bag.write("Alignment", alignment_, std::int32_t{0});
  bag.write("TextUnit", textUnit_, std::string());
  bag.write("Font", EncodeFont(font()), EncodeFont(ambientFont_));
  bag.write("RoundVal", roundVal_, std::int16_t{1});
  bag.write("UseMouseScroll", useMouseScroll_, true);
  bag.write("TextLocked", valueField.locked(), true);
  bag.write("BorderStyle", borderStyle_, std::int32_t{2});
  bag.write("Enabled", enabled_, true);
  bag.write("BtnUpColor", btnUpColor_, ButtonFace);
  bag.write("BtnDnColor", btnDnColor_, ButtonFace);
  bag.write("ArrowUpColor", arrowUpColor_, ButtonText);
  bag.write("ArrowDnColor", arrowDnColor_, ButtonText);
  bag.write("TextBackColor", valueField.backColor(), WindowBack);
  bag.write("TextForeColor", valueField.foreColor(), WindowText);
  bag.write("ButtonsWidth", buttonsWidth_, std::int32_t{18});
  bag.write("ButtonsOrientation", buttonsOrientation_, std::int32_t{0});
}

void SpinBox::ReadProperties(const forms::PropertyBag& bag) {
  ambientFont_ = font();
  min_ = bag.read("Min", 0.0);
  max_ = bag.read("Max", 100.0);
  value_ = bag.read("Value", 0.0);
  step_ = bag.read("Step", 1.0);
  formatString_ = bag.read("FormatString", std::string("0.0"));
  alignment_ = bag.read("Alignment", std::int32_t{0});
  textUnit_ = bag.read("TextUnit", std::string());
  roundVal_ = bag.read("RoundVal", std::int16_t{1});
  useMouseScroll_ = bag.read("UseMouseScroll", true);
  valueField.setLocked(bag.read("TextLocked", true));
  borderStyle_ = bag.read("BorderStyle", std::int32_t{2});
  Control::setFont(DecodeFont(bag.read("Font", EncodeFont(ambientFont_))).value_or(ambientFont_));
  enabled_ = bag.read("Enabled", true);
  btnUpColor_ = bag.read("BtnUpColor", ButtonFace);
  btnDnColor_ = bag.read("BtnDnColor", ButtonFace);
  arrowUpColor_ = bag.read("ArrowUpColor", ButtonText);
  arrowDnColor_ = bag.read("ArrowDnColor", ButtonText);
  valueField.setBackColor(bag.read("TextBackColor", WindowBack));
  valueField.setForeColor(bag.read("TextForeColor", WindowText));
  buttonsWidth_ = bag.read("ButtonsWidth", std::int32_t{18});
  buttonsOrientation_ = bag.read("ButtonsOrientation", std::int32_t{0});

  Control::setBackColor(valueField.backColor());
  ApplyFieldPointer();
  ApplyFieldAlignment();
  valueField.setFont(font());
  Layout();
  UpdateValue(false, true);
}

}  // namespace quorvane::controls
