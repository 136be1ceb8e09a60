#pragma once
// The numeric spin control: a text field showing the number, an optional
// unit text, and two step buttons painted at its right edge, with
// auto-repeat, a drag strip between the buttons and arrow/page keys.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"
#include "platform/surface.h"

namespace quorvane::controls {

class SpinBox : public forms::UserControl {
 public:
  explicit SpinBox(std::string name);
  ~SpinBox() override;

  // ---- properties (setters act as described next to each) ----
  double Value() const { return value_; }
  void setValue(double v);  // raises Change with the number as given, then clamps, rounds and shows it
  double Min() const { return min_; }
  void setMin(double v);
  double Max() const { return max_; }
  void setMax(double v);
  double Step() const { return step_; }
  void setStep(double v);  // 0 is ignored; negative steps reverse the buttons
  const std::string& FormatString() const { return formatString_; }
  void setFormatString(const std::string& picture);
  std::int32_t Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centred
  void setAlignment(std::int32_t a);
  const std::string& TextUnit() const { return textUnit_; }
  void setTextUnit(const std::string& unit);
  const forms::Font& Font() const { return font(); }
  // Also lays the control out again, which the plain Control::setFont does not.
  void setFont(const forms::Font& f);
  std::int16_t RoundVal() const { return roundVal_; }
  void setRoundVal(std::int16_t places);  // below 0 rounds as 0
  bool TextLocked() const { return valueField.locked(); }
  void setTextLocked(bool on);
  bool UseMouseScroll() const { return useMouseScroll_; }
  void setUseMouseScroll(bool on);
  std::int32_t BorderStyle() const { return borderStyle_; }  // a DrawEdge edge type
  void setBorderStyle(std::int32_t edge);
  // The stored flag; the control and its field follow it at the next paint.
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);
  std::uint32_t BtnUpColor() const { return btnUpColor_; }
  void setBtnUpColor(std::uint32_t c);
  std::uint32_t BtnDnColor() const { return btnDnColor_; }
  void setBtnDnColor(std::uint32_t c);
  std::uint32_t ArrowUpColor() const { return arrowUpColor_; }
  void setArrowUpColor(std::uint32_t c);
  std::uint32_t ArrowDnColor() const { return arrowDnColor_; }
  void setArrowDnColor(std::uint32_t c);
  std::uint32_t TextBackColor() const { return valueField.backColor(); }
  void setTextBackColor(std::uint32_t c);
  std::uint32_t TextForeColor() const { return valueField.foreColor(); }
  void setTextForeColor(std::uint32_t c);
  std::int32_t ButtonsWidth() const { return buttonsWidth_; }
  void setButtonsWidth(std::int32_t px);
  std::int32_t ButtonsOrientation() const { return buttonsOrientation_; }  // 0 stacked, 1 side by side
  void setButtonsOrientation(std::int32_t o);

  // ---- persistence ----
  void InitProperties();
  // Loads without setters and without Change. A missing "Font" keeps the
  // font the host gave the control before loading (its ambient font).
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  // ---- events ----
  std::function<void()> onChange;
  std::function<void(int cScrollType)> onScroll;
  std::function<void()> onClick;
  std::function<void()> onDblClick;
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int keyAscii)> onKeyPress;
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<void(int button, int shift, float x, float y)> onMouseDown;
  std::function<void(int button, int shift, float x, float y)> onMouseMove;
  std::function<void(int button, int shift, float x, float y)> onMouseUp;
  // The host's change notice: the name of every property assigned.
  std::function<void(const std::string& property)> onPropertyChanged;

  // ---- what the control is made of ----
  forms::TextBox valueField{"txtVal"};
  forms::Timer Timer1{"Timer1"};  // auto-repeat of a held button
  forms::Timer Timer2{"Timer2"};  // drag-strip scrolling

  // ---- the value core and painting, as the input handling uses them ----
  void UpdateValue(bool keepCaret, bool force);
  // PressedButton 0 rest look, 1 up pressed, 2 down pressed.
  void DrawButtons(int pressedButton, bool force);

  // ---- state the layout pass and the input handling keep ----
  struct FieldPlace {
    double left = 0, top = 0, width = 0, height = 0;  // pixels
  };
  const FieldPlace& TextFieldPlace() const { return fieldPlace_; }
  int BorderWidth() const { return BorderWidthOf(borderStyle_); }
  static int BorderWidthOf(std::int32_t borderStyle);
  const platform::PixelRect& FrameRect() const { return frameRect_; }
  const platform::PixelRect& UpRect() const { return upRect_; }
  const platform::PixelRect& DownRect() const { return downRect_; }
  const platform::PixelRect& DragRect() const { return dragRect_; }
  int LastState() const { return lastState_; }
  double LastShownValue() const { return lastShownValue_; }
  bool UpPressed() const { return upPressed_; }
  bool DownPressed() const { return downPressed_; }
  bool DragActive() const { return dragActive_; }
  int DragDirection() const { return dragDirection_; }

  // ---- what the host delivers ----
  void siteAttached(platform::UserControlSite& site) override;
  void siteDetached() override;
  void resized() override;
  void mouseDown(int button, int shift, float x, float y) override;
  void mouseMove(int button, int shift, float x, float y) override;
  void mouseUp(int button, int shift, float x, float y) override;
  void click() override;
  void dblClick() override;
  void keyDown(int keyCode, int shift) override;
  void keyPress(int keyAscii) override;
  void keyUp(int keyCode, int shift) override;

 private:
  void Layout();
  void Repaint() { DrawButtons(0, true); }
  void DrawArrows();
  void DrawUnitText(std::uint32_t oleColor);
  void Changed(const char* property);
  void RaiseChange();
  void RaiseScroll(int type);
  void PumpMessages();
  void ApplyFieldPointer();
  void ApplyFieldAlignment();
  bool InUserMode() const;
  void DetachTimers();

  void Timer1_Timer();
  void Timer2_Timer();
  void ValueFieldGotFocus();
  void ValueFieldClicked();
  void ValueFieldDblClick();
  void ValueFieldChanged();
  void ValueFieldLostFocus();
  void SelectAll();

  double value_ = 0;
  double min_ = 0;
  double max_ = 100;
  double step_ = 1;
  std::string formatString_ = "0.0";
  std::int32_t alignment_ = 0;
  std::string textUnit_;
  std::int16_t roundVal_ = 1;
  bool useMouseScroll_ = true;
  std::int32_t borderStyle_ = 2;
  bool enabled_ = true;
  std::uint32_t btnUpColor_ = 0x8000000F;
  std::uint32_t btnDnColor_ = 0x8000000F;
  std::uint32_t arrowUpColor_ = 0x80000012;
  std::uint32_t arrowDnColor_ = 0x80000012;
  std::int32_t buttonsWidth_ = 18;
  std::int32_t buttonsOrientation_ = 0;
  forms::Font ambientFont_;

  bool updating_ = false;
  bool upPressed_ = false;
  bool downPressed_ = false;
  bool dragActive_ = false;
  int dragDirection_ = 0;
  bool dragStepped_ = false;  // drag ticks moved the number since the last release
  bool inLayout_ = false;
  FieldPlace fieldPlace_;
  platform::PixelRect frameRect_;
  platform::PixelRect upRect_;
  platform::PixelRect downRect_;
  platform::PixelRect dragRect_;
  double lastShownValue_ = 0;
  int lastState_ = 0;
};

}  // namespace quorvane::controls
