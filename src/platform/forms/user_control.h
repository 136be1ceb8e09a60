#pragma once
#include "platform/forms/control.h"
#include "platform/surface.h"

namespace quorvane::forms {

// A custom control placed on a form like any other. The backend creates its
// window, hands it a site and delivers its events.
class UserControl : public Control, public platform::UserControlEvents {
 public:
  UserControl(std::string name, int index = -1) : Control(ControlKind::Custom, std::move(name), index) {}

  platform::UserControlSite* site() const { return site_; }
  void siteAttached(platform::UserControlSite& s) override { site_ = &s; }
  void siteDetached() override { site_ = nullptr; }

 private:
  platform::UserControlSite* site_ = nullptr;
};

}  // namespace quorvane::forms
