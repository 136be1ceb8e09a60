#pragma once
#include "platform/forms/control.h"

namespace quorvane::platform {
class UserControlSite;
}

namespace quorvane::forms {

// A custom control placed on a form like any other. The backend creates its
// window, hands it a site (platform/surface.h: its drawing surface, the
// capture, the cursor, its timers) and delivers its events through these
// methods. Mouse positions are surface pixels.
class UserControl : public Control {
 public:
  UserControl(std::string name, int index = -1) : Control(ControlKind::Custom, std::move(name), index) {}

  platform::UserControlSite* site() const { return site_; }
  virtual void siteAttached(platform::UserControlSite& s) { site_ = &s; }
  virtual void siteDetached() { site_ = nullptr; }

  virtual void resized() {}
  virtual void paint() {}
  virtual void mouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
  virtual void mouseMove(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
  virtual void mouseUp(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) {}
  virtual void click() {}
  virtual void dblClick() {}
  virtual void keyDown(int /*keyCode*/, int /*shift*/) {}
  virtual void keyPress(int /*keyAscii*/) {}
  virtual void keyUp(int /*keyCode*/, int /*shift*/) {}
  virtual void gotFocus() {}
  virtual void lostFocus() {}
  // The shell's taskbar was re-created (Explorer restarted): icons must be added again.
  virtual void taskbarCreated() {}

 private:
  platform::UserControlSite* site_ = nullptr;
};

}  // namespace quorvane::forms
