#pragma once
#include <cstdint>
#include <vector>

#include "platform/forms/control.h"

namespace quorvane::forms {

class MenuItem;
class Timer;

enum class WindowState { Normal = 0, Minimized = 1 };

// A top-level window. Its controls are registered in the form's control
// order, which the backend uses to create them and the font pass walks.
class Form : public Control {
 public:
  explicit Form(std::string name) : Control(ControlKind::Form, std::move(name)) {}

  void addControl(Control& c, Control* container = nullptr) {
    c.setContainer(container ? container : this);
    controls_.push_back(&c);
  }
  const std::vector<Control*>& controls() const { return controls_; }

  // The form's pop-up menus and timers, listed like its controls so that
  // whatever walks a form (a backend, an automation client) finds every part
  // of it by name; the form owns none of them.
  void addMenu(MenuItem& menu) { menus_.push_back(&menu); }
  const std::vector<MenuItem*>& menus() const { return menus_; }
  void addTimer(Timer& timer) { timers_.push_back(&timer); }
  const std::vector<Timer*>& timers() const { return timers_; }

  // The backend's window handle as an opaque id (0 while the window does not exist).
  std::uintptr_t windowId() const { return windowId_; }
  void setWindowId(std::uintptr_t id) { windowId_ = id; }

  // The window's icon as an opaque picture handle (0: the default icon).
  std::uintptr_t icon() const { return icon_; }
  void setIcon(std::uintptr_t handle) {
    icon_ = handle;
    if (peer()) peer()->iconChanged(*this);
  }

  WindowState windowState() const { return state_; }
  void setWindowState(WindowState s) {
    state_ = s;
    if (peer()) peer()->visibleChanged(*this);
  }

 private:
  std::vector<Control*> controls_;
  std::vector<MenuItem*> menus_;
  std::vector<Timer*> timers_;
  WindowState state_ = WindowState::Normal;
  std::uintptr_t windowId_ = 0;
  std::uintptr_t icon_ = 0;
};

}  // namespace quorvane::forms
