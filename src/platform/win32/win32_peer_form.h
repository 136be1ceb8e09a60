#pragma once
// One form as a real top-level window, with a peer per control.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_peer_base.h"

namespace quorvane::platform::win32 {

// How a form's window looks and what its system events run. The host learns
// these per form name, so generic code never needs to know the program's
// forms.
struct FormOptions {
  enum class Frame {
    Main,    // fixed single border, minimise box, no maximise box
    Dialog,  // fixed single border, no minimise or maximise box, never on the taskbar
  };
  Frame frame = Frame::Main;
  // The close box (and Alt+F4). Without one the window only hides.
  std::function<void(forms::Form&)> onClose;
  // A close request from outside the window: WM_CLOSE posted by another
  // program (taskkill without /f, a launcher). Without one it is the close box.
  std::function<void(forms::Form&)> onCloseRequest;
  // The session ends (logoff, shutdown): the last chance to keep state.
  std::function<void(forms::Form&)> onSessionEnding;
  // The session was unlocked or the machine resumed from sleep.
  std::function<void(forms::Form&)> onSessionResumed;
};

// What a form window needs of its host.
struct FormWindowEnvironment {
  HINSTANCE instance = nullptr;
  const wchar_t* formClass = nullptr;
  const wchar_t* containerClass = nullptr;
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  forms::TimerHost* timers = nullptr;
};

class FormWindow final : public forms::ControlPeer {
 public:
  FormWindow(forms::Form& form, FormOptions options, const FormWindowEnvironment& env, HWND owner);
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND hwnd() const { return window_.get(); }
  bool valid() const { return static_cast<bool>(window_); }
  forms::Form* form() const { return form_; }
  FormOptions::Frame frame() const { return options_.frame; }
  UINT dpi() const { return dpi_; }
  forms::TimerHost* timers() const { return env_.timers; }
  const wchar_t* containerClass() const { return env_.containerClass; }

  // Stops every call into the models and hides the window; the window itself
  // goes when this object does.
  void disconnect();
  // Destroys the window and its children now; this object may still be on
  // the call stack and stays valid until freed.
  void destroyWindow() { window_.reset(); }
  void setOwner(HWND owner);
  // Centres the window on the work area of its monitor.
  void center();

  // The window that holds a control placed in `container` (the form or a frame / picture box).
  HWND parentFor(const forms::Control* container) const;
  HWND windowOf(const forms::Control& control) const;
  Win32Peer* peerOf(HWND window) const;
  Win32Peer* peerOf(const forms::Control* control) const;
  // Further windows that report to a peer (a frame's group box).
  void registerWindow(HWND window, Win32Peer* peer);
  void addToolTip(HWND control, const std::string& utf8);
  // The background a transparent control in `container` shows.
  HBRUSH backgroundOf(const forms::Control* container);
  void invalidateContainer(const forms::Control* container);

  // Shared by the form's and the containers' procedures: notifications and
  // colour requests of child controls. True when handled.
  bool route(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Fills a container's (or the form's) client area and draws its lines.
  void paintContainer(HWND window, HDC dc, const forms::Control* container, HBRUSH background);

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  // --- forms::ControlPeer, for the form itself
  void textChanged(const forms::Control&) override;
  void enabledChanged(const forms::Control&) override;
  void visibleChanged(const forms::Control&) override;
  void colorChanged(const forms::Control&) override;
  void placeChanged(const forms::Control&) override;
  void focusRequested(const forms::Control&) override;
  void iconChanged(const forms::Control&) override;
  void detached(const forms::Control&) override;

 private:
  LRESULT handle(UINT msg, WPARAM wParam, LPARAM lParam);
  void createControls();
  void stackControls();
  DWORD style() const;
  DWORD exStyle() const;
  // Window rectangle for the model's place at the current DPI.
  RECT targetRect() const;
  void applyPlace();
  void applyShowState();
  void applyIcon();
  // The window moved or changed state by the user's hand: the model follows.
  void reportPlace();
  void reportState(UINT sizeKind);
  void onDpiChanged(UINT dpi, const RECT* suggested);

  forms::Form* form_;
  const forms::Control* formKey_;  // the form's address, a key for its controls' container
  FormOptions options_;
  FormWindowEnvironment env_;
  UINT dpi_ = 96;
  COLORREF back_ = RGB(255, 255, 255);
  SolidBrush brush_;
  UINT taskbarCreated_ = 0;
  bool mirroring_ = false;
  HWND lastFocus_ = nullptr;

  std::vector<std::unique_ptr<Win32Peer>> peers_;  // control order
  std::map<HWND, Win32Peer*> byWindow_;
  std::map<const forms::Control*, Win32Peer*> byControl_;
  HWND tooltip_ = nullptr;       // owned by the form window, destroyed with it
  bool sessionNotices_ = false;  // registered for unlock notices
  // Declared last: the window (and with it every child) is destroyed first,
  // while the peers its last messages reach still exist.
  UniqueWindow window_;
};

}  // namespace quorvane::platform::win32
