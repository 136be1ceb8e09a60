// Mouse, keys, the repeat and drag timers, and the text field's events.
#include "controls/numeric_text.h"
#include "controls/spin_box.h"
#include "controls/spin_box_pixels.h"
#include "text/case_fold.h"

namespace quorvane::controls {

namespace {

constexpr int RepeatDelayMs = 500;
constexpr int RepeatRateMs = 100;

// The field's designed text; a field still showing it holds no number yet.
bool IsPlaceholder(const std::string& text) { return text::EqualAsciiNoCase(text, "txtVal"); }

int Sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// A drag tick's interval by how far the pointer is pulled past the strip:
// bands one control height (stacked) or one button column (side by side)
// wide; 0 means stop.
int StackedInterval(int x, int y, int h, const platform::PixelRect& strip) {
  if (y < -3 * h) return 10;
  if (y < -2 * h) return 25;
  if (y < -h) return 50;
  if (y < 0) return 100;
  if (y > 4 * h) return 10;
  if (y > 3 * h) return 25;
  if (y > 2 * h) return 50;
  if (y > h) return 100;
  if (strip.contains(x, y)) return 0;
  return 200;
}

int SideBySideInterval(int x6, int y, int bw, const platform::PixelRect& strip) {
  const int l = strip.left;
  if (x6 < l - 3 * bw) return 10;
  if (x6 < l - 2 * bw) return 25;
  if (x6 < l - bw) return 50;
  if (x6 < l) return 100;
  if (x6 > l + 3 * bw) return 10;
  if (x6 > l + 2 * bw) return 25;
  if (x6 > l + bw) return 50;
  if (x6 > strip.right) return 100;
  if (strip.contains(x6, y)) return 0;
  return 200;
}

}  // namespace

// ---- surface mouse ----

void SpinBox::mouseDown(int button, int shift, float x, float y) {
  if (dragActive_) return;
  const int px = RoundHalfEvenPx(x);
  const int py = RoundHalfEvenPx(y);
  upPressed_ = upRect_.contains(px, py);
  downPressed_ = downRect_.contains(px, py);
  if (upPressed_ || downPressed_) {
    DrawButtons(upPressed_ ? 1 : 2, false);
    value_ += upPressed_ ? step_ : -step_;
    UpdateValue(false, false);
    RaiseScroll(upPressed_ ? 0 : 1);
    RaiseChange();
    PumpMessages();
    Timer1.setInterval(RepeatDelayMs);
    Timer1.setEnabled(true);
  } else {
    DrawButtons(0, false);
  }
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void SpinBox::Timer1_Timer() {
  if (upPressed_) {
    value_ += step_;
    UpdateValue(false, false);
    RaiseScroll(0);
  } else if (downPressed_) {
    value_ -= step_;
    UpdateValue(false, false);
    RaiseScroll(1);
    PumpMessages();
  } else {
    Timer1.setEnabled(false);
  }
  if (Timer1.interval() != RepeatRateMs) Timer1.setInterval(RepeatRateMs);
}

void SpinBox::mouseMove(int button, int shift, float x, float y) {
  const int px = RoundHalfEvenPx(x);
  const int py = RoundHalfEvenPx(y);
  const bool sideBySide = buttonsOrientation_ == 1;
  // The strip's test point sits 6 pixels right in the side-by-side layout.
  const int tx = sideBySide ? px + 6 : px;
  if (button == 0 && useMouseScroll_) dragActive_ = dragRect_.contains(tx, py);

  platform::UserControlSite* s = site();
  if (dragActive_) {
    if (s)
      s->setCursor(buttonsOrientation_ == 1   ? platform::CursorKind::DragHorizontal
                   : buttonsOrientation_ == 0 ? platform::CursorKind::DragVertical
                                              : platform::CursorKind::Default);
    if (button == 1) {
      int interval;
      if (sideBySide) {
        dragDirection_ = Sign(tx - dragRect_.left);
        interval = SideBySideInterval(tx, py, buttonsWidth_, dragRect_);
      } else {
        dragDirection_ = Sign(dragRect_.top - py);
        const int h = s ? s->surface().height() : frameRect_.bottom;
        interval = StackedInterval(px, py, h, dragRect_);
      }
      if (interval == 0) {
        Timer2.setEnabled(false);
      } else {
        Timer2.setInterval(interval);
        Timer2.setEnabled(true);
      }
    }
  } else {
    if (s) s->setCursor(platform::CursorKind::Default);
    Timer2.setEnabled(false);
  }
  if (onMouseMove) onMouseMove(button, shift, x, y);
}

void SpinBox::Timer2_Timer() {
  if (dragActive_ && dragDirection_ != 0 && useMouseScroll_) {
    value_ += step_ * dragDirection_;
    dragStepped_ = true;
    UpdateValue(false, false);
    RaiseScroll(2);
  } else {
    Timer2.setEnabled(false);
  }
}

void SpinBox::mouseUp(int button, int shift, float x, float y) {
  upPressed_ = false;
  downPressed_ = false;
  dragActive_ = false;
  // A drag that was brought back onto the strip has stopped its timer but
  // still moved the number: its Change is owed too.
  if (Timer1.enabled() || Timer2.enabled() || dragStepped_) RaiseChange();
  dragStepped_ = false;
  Timer1.setEnabled(false);
  Timer2.setEnabled(false);
  dragDirection_ = 0;
  DrawButtons(0, false);
  if (onMouseUp) onMouseUp(button, shift, x, y);
}

void SpinBox::click() {
  if (onClick) onClick();
}

void SpinBox::dblClick() {
  if (onDblClick) onDblClick();
}

// ---- keys (the surface and the field alike) ----

void SpinBox::keyDown(int keyCode, int shift) {
  double delta = 0;
  int type = -1;
  switch (keyCode) {
    case 33:
      delta = 10 * step_;
      type = 5;
      break;  // Page Up
    case 38:
      delta = step_;
      type = 3;
      break;  // Up
    case 34:
      delta = -10 * step_;
      type = 6;
      break;  // Page Down
    case 40:
      delta = -step_;
      type = 4;
      break;  // Down
    default: break;
  }
  if (type >= 0) {
    value_ += delta;
    UpdateValue(false, false);
    PumpMessages();
    RaiseChange();
    RaiseScroll(type);
  }
  if (onKeyDown) onKeyDown(keyCode, shift);
}

void SpinBox::keyPress(int keyAscii) {
  if (onKeyPress) onKeyPress(keyAscii);
}

void SpinBox::keyUp(int keyCode, int shift) {
  if (onKeyUp) onKeyUp(keyCode, shift);
}

// ---- the text field ----

void SpinBox::ValueFieldGotFocus() { SelectAll(); }

void SpinBox::ValueFieldClicked() {
  if (valueField.locked()) {
    SelectAll();
    return;
  }
  if (onClick) onClick();
}

void SpinBox::ValueFieldDblClick() {
  SelectAll();
  if (onDblClick) onDblClick();
}

void SpinBox::ValueFieldChanged() {
  const std::string& text = valueField.text();
  if (updating_ || text.empty() || IsPlaceholder(text)) return;
  // Typing follows the number as it stands, unclamped, until the field is
  // left; text beyond a double keeps the last number and raises nothing.
  const std::optional<double> typed = ReadNumber(text);
  if (!typed) return;
  value_ = *typed;
  RaiseChange();
}

void SpinBox::ValueFieldLostFocus() {
  const std::string& text = valueField.text();
  if (updating_ || text.empty() || IsPlaceholder(text)) return;
  if (const std::optional<double> typed = ReadNumber(text)) {
    value_ = *typed;
    UpdateValue(true, false);
  } else {
    UpdateValue(false, false);
  }
}

}  // namespace quorvane::controls
