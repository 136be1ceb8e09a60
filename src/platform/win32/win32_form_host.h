#pragma once
// Real windows for the form toolkit: one top-level window per form and a
// child window per control, kept in step with the models by their peers.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/form_host.h"
#include "platform/forms/timer.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_peer_form.h"

namespace quorvane::platform::win32 {

class Win32FormHost final : public FormHost {
 public:
  // `iconResource`: the program's icon, shown by every form that sets none
  // (0: the system's default). `timers` serves the custom controls' timers.
  Win32FormHost(HINSTANCE instance, forms::TimerHost* timers, int iconResource = 0);
  ~Win32FormHost() override;
  Win32FormHost(const Win32FormHost&) = delete;
  Win32FormHost& operator=(const Win32FormHost&) = delete;

  // How the form with this name looks and what its close box does; set
  // before the form is created.
  void setOptions(const std::string& formName, FormOptions options);

  void create(forms::Form& form) override;
  void destroy(forms::Form& form) override;
  void center(forms::Form& form) override;
  void bringToFront(forms::Form& form) override;
  std::vector<std::string> fontFamilies(FontScript script) override;
  // At the system's DPI and at 100, 125, 150 and 200 %: a window moved to
  // another screen is drawn at that screen's scale.
  std::optional<int> leastCaptionSpare(std::span<const Caption> captions, const forms::Font& font) override;

  // From now on the main forms are owned by a hidden tool window, which
  // keeps them off the taskbar and out of the task list.
  void hideFromTaskList();
  // What a close request from outside to that hidden window runs: it stands
  // for the program, so it is asked to end (taskkill without /f posts
  // WM_CLOSE to every top-level window of a process).
  void setOnOwnerCloseRequest(std::function<void()> onCloseRequest);

  // For the message loop: Tab, Shift+Tab and access keys for the form that
  // holds the message's window. True when the message was used up.
  bool preTranslateMessage(MSG& msg);

  // The window of a control on any created form (null if none).
  HWND windowOf(const forms::Control& control) const;
  // The first form's window (the main window), null before any exists.
  HWND firstWindow() const;

 private:
  FormWindow* find(const forms::Form& form) const;
  HWND ownerWindow();
  void freeRetired();
  static LRESULT CALLBACK OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;

  HINSTANCE instance_;
  forms::TimerHost* timers_;
  UniqueIcon bigIcon_;
  UniqueIcon smallIcon_;
  WindowClass formClass_;
  WindowClass containerClass_;
  std::map<std::string, FormOptions> options_;
  WindowClass ownerClass_;
  UniqueWindow owner_;
  std::function<void()> onOwnerCloseRequest_;
  bool hiddenFromTaskList_ = false;
  std::vector<std::unique_ptr<FormWindow>> windows_;
  // Destroyed forms whose objects may still be on the call stack (a picker
  // closed from its own button): freed from the message loop, at top level.
  std::vector<std::unique_ptr<FormWindow>> retired_;
};

}  // namespace quorvane::platform::win32
