#pragma once
// PLACEHOLDER: the tray control's public face used by the main window. The
// full control replaces this file and keeps these members.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"
#include "platform/notify_icon.h"

namespace quorvane::controls {

// An icon picture: its handle and its picture type (3 = icon).
struct Picture {
  std::uintptr_t handle = 0;
  int type = 0;
};

class FlySysTray : public forms::UserControl {
 public:
  FlySysTray(std::string name, platform::NotifyIcon& shell) : UserControl(std::move(name)), shell_(shell) {}

  bool InTray() const { return inTray_; }
  void setInTray(bool show) { inTray_ = show; }
  const std::string& TrayTip() const { return tip_; }
  void setTrayTip(const std::string& tip) { tip_ = tip; }
  const Picture& TrayIcon() const { return icon_; }
  void setTrayIcon(const Picture& icon) { icon_ = icon; }
  void ShowTipMessage(std::int32_t, const std::string&, const std::string&) {}

  void InitProperties() {}
  void ReadProperties(const forms::PropertyBag&) {}
  void WriteProperties(forms::PropertyBag&) const {}

  std::function<void()> onMouseMove;
  std::function<void(int button)> onMouseDown;
  std::function<void(int button)> onMouseUp;
  std::function<void(int button)> onMouseDblClick;

 private:
  platform::NotifyIcon& shell_;
  bool inTray_ = false;
  std::string tip_;
  Picture icon_;
};

}  // namespace quorvane::controls
