#pragma once
#include <functional>

#include "platform/forms/control.h"

namespace quorvane::forms {

// Value: 0 clear, 1 ticked, 2 greyed.
class CheckBox : public Control {
 public:
  explicit CheckBox(std::string name, int index = -1) : Control(ControlKind::CheckBox, std::move(name), index) {}

  int value() const { return value_; }
  // Setting the value from code raises no Click; callers that want the
  // handler run it themselves.
  void setValue(int v) {
    if (v < 0 || v > 2 || v == value_) return;
    value_ = v;
    if (peer()) peer()->valueChanged(*this);
  }

  std::function<void()> onClick;

  // The user toggled the box: the value flips between clear and ticked, then Click.
  void userClick() {
    if (!enabled()) return;
    setValue(value_ == 1 ? 0 : 1);
    if (onClick) onClick();
  }

 private:
  int value_ = 0;
};

}  // namespace quorvane::forms
