#pragma once
#include <functional>

#include "platform/forms/control.h"

namespace quorvane::forms {

class Button : public Control {
 public:
  explicit Button(std::string name, int index = -1) : Control(ControlKind::Button, std::move(name), index) {}

  std::function<void()> onClick;

  // Runs the Click handler, as code that calls the handler directly does.
  void click() {
    if (onClick) onClick();
  }
  // The user pressed the button (mouse, Space, or its access key).
  void userClick() {
    if (enabled()) click();
  }
};

}  // namespace quorvane::forms
