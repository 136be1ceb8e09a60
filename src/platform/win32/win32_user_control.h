#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/forms/timer.h"
#include "platform/forms/user_control.h"
#include "platform/win32/cursors.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_surface.h"
#include "platform/win32/win32_timer_host.h"
#include "platform/win32/win32_user_control_field.h"

namespace quorvane::platform::win32 {

// The child window that hosts one custom control: it keeps the control's
// persistent image, forwards mouse, keys, focus and size to it, and creates
// the text fields the control is made of. The control gets this object as
// its site for the window's whole life.
class Win32UserControlWindow final : public UserControlSite {
 public:
  ~Win32UserControlWindow() override;
  Win32UserControlWindow(const Win32UserControlWindow&) = delete;
  Win32UserControlWindow& operator=(const Win32UserControlWindow&) = delete;

  HWND hwnd() const { return window_.get(); }
  forms::UserControl& control() const { return control_; }

  // Moves and sizes the window within its parent (pixels); a new size
  // reaches the control as resized().
  void setBounds(int x, int y, int width, int height);
  // Only top-level windows hear the "TaskbarCreated" broadcast: the form
  // that holds this control passes it on through here.
  void notifyTaskbarCreated();

  Surface& surface() override { return *surface_; }
  bool userMode() const override { return true; }
  void setCapture() override;
  void releaseCapture() override;
  void setCursor(CursorKind cursor) override;
  void setSizeTwips(int width, int height) override;
  int twipsPerPixelX() const override { return twipsX_; }
  int twipsPerPixelY() const override { return twipsY_; }
  void pumpMessages() override;
  std::uintptr_t windowId() const override { return reinterpret_cast<std::uintptr_t>(window_.get()); }
  void addChild(forms::Control& child) override;
  void removeChild(forms::Control& child) override;
  void setChildCursor(forms::Control& child, CursorKind cursor) override;
  forms::TimerHost* timers() override;

 private:
  friend std::unique_ptr<Win32UserControlWindow> CreateUserControlWindow(HWND, forms::UserControl&, int, int, int, int,
                                                                         forms::TimerHost*);
  Win32UserControlWindow(forms::UserControl& control, forms::TimerHost* timers);
  bool create(HWND parent, int x, int y, int width, int height);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void buttonDown(int button, WPARAM wParam, LPARAM lParam);
  void buttonUp(int button, WPARAM wParam, LPARAM lParam);
  Win32ChildField* fieldOf(HWND edit) const;

  forms::UserControl& control_;
  WindowClass class_;
  Cursors cursors_;
  UniqueWindow window_;
  std::unique_ptr<Win32Surface> surface_;
  std::vector<std::unique_ptr<Win32ChildField>> children_;
  forms::TimerHost* timers_;
  std::unique_ptr<Win32TimerHost> ownTimers_;
  CursorKind cursor_ = CursorKind::Default;
  UINT taskbarCreatedMessage_ = 0;
  int twipsX_ = 15;
  int twipsY_ = 15;
  bool attached_ = false;
  bool explicitCapture_ = false;  // asked for by the control (hover tracking)
  bool buttonCapture_ = false;    // taken while a mouse button is held
};

// Creates the host window for `control` inside `parent` at x, y with the
// given size (pixels), attaches the site and sizes the control once, as a
// host does for a newly placed control. `timers` is where the control's own
// timers tick; without one the window makes its own. Null when the window
// could not be made (the control then stays without a site).
std::unique_ptr<Win32UserControlWindow> CreateUserControlWindow(HWND parent, forms::UserControl& control, int x, int y,
                                                                int width, int height,
                                                                forms::TimerHost* timers = nullptr);

}  // namespace quorvane::platform::win32
