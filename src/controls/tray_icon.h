#pragma once
// The tray icon control: one notification-area icon for its host window, kept
// in step with its properties, with balloons and mouse events.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/property_bag.h"
#include "platform/forms/user_control.h"
#include "platform/notify_icon.h"
#include "platform/surface.h"

namespace quorvane::controls {

// A picture object: its handle and its picture type (3 = icon, 0 = none).
struct Picture {
  static constexpr int TypeNone = 0;
  static constexpr int TypeBitmap = 1;
  static constexpr int TypeIcon = 3;
  std::uintptr_t handle = 0;
  int type = TypeNone;
  bool operator==(const Picture&) const = default;
};

class TrayIcon : public forms::UserControl {
 public:
  static constexpr int SizeTwips = 480;
  // The shell reports mouse actions on the icon as this message to our window,
  // with the action's own message number as the x coordinate.
  static constexpr std::uint32_t CallbackMessage = 0x0200;
  static constexpr std::uint32_t IconId = 0;
  static constexpr const char* CreditText = "Quorvane 托盘图标 - Pell";

  TrayIcon(std::string name, platform::NotifyIcon& shell);
  ~TrayIcon() override;

  bool inTray() const { return inTray_; }
  void setInTray(bool show);
  const std::string& tip() const { return trayTip_; }
  void setTip(const std::string& tip);
  const Picture& icon() const { return trayIcon_; }
  // Only icon pictures are taken; anything else leaves the property as it was.
  void setTrayIcon(const Picture& icon);
  // The control's own picture, shown on its surface; the default TrayIcon.
  const Picture& ownPicture() const { return ownPicture_; }

  // Balloon; iconKind goes to the shell unchanged (1 = information icon).
  void showBalloon(std::int32_t iconKind, const std::string& title, const std::string& text);

  // Registered with the shell (false in design mode even while InTray is set).
  bool iconShown() const { return iconShown_; }

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  std::function<void()> onMouseMove;
  std::function<void(int button)> onMouseDown;
  std::function<void(int button)> onMouseUp;
  std::function<void(int button)> onMouseDblClick;
  // Tells the host a stored property changed ("InTray", "TrayIcon", "TrayTip").
  std::function<void(const std::string& property)> onPropertyChanged;

  // From the host window.
  void mouseMove(int button, int shift, float x, float y) override;
  void paint() override;
  void resized() override;
  void taskbarCreated() override;

 private:
  bool runMode() const;
  std::uintptr_t windowId() const;
  void propertyChanged(const char* name);
  void send(std::uint32_t message, platform::NotifyIconRequest request);
  void addIcon(std::uintptr_t window, std::uint32_t id, const std::string& tip, const Picture& icon);
  void removeIcon(std::uintptr_t window, std::uint32_t id);

  platform::NotifyIcon& shell_;
  bool inTray_ = false;
  bool iconShown_ = false;
  // The window the shown icon was registered with: the shell knows the icon by
  // (window, id), so later requests must name the same window.
  std::uintptr_t registeredWindow_ = 0;
  std::string trayTip_;
  Picture trayIcon_;
  Picture ownPicture_;
  bool resizing_ = false;
};

}  // namespace quorvane::controls
