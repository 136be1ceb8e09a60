#pragma once
// Every Windows implementation of the platform, owned in one place, and the
// platform::System view of them that the main window takes.
#include <windows.h>

#include "platform/system.h"
#include "platform/win32/win32_browser.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_form_host.h"
#include "platform/win32/win32_held_keys_file.h"
#include "platform/win32/win32_hook_thread.h"
#include "platform/win32/win32_hot_keys.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_log_output.h"
#include "platform/win32/win32_notify_icon.h"
#include "platform/win32/win32_profile.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_timer_host.h"
#include "trace/relay.h"

namespace quorvane::platform::win32 {

struct Win32System {
  // `iconResource`: the program's icon, for its windows.
  explicit Win32System(HINSTANCE instance, int iconResource = 0)
      : timers(&faults), input(&faults), desktop(&faults), forms(instance, &timers, iconResource), hookThread(&faults),
        shell([this] { forms.hideFromTaskList(); }, [this] { return forms.firstWindow(); }), hotKeys(&faults) {}
  Win32System(const Win32System&) = delete;
  Win32System& operator=(const Win32System&) = delete;

  // Declaration order is teardown order reversed: the browser goes before
  // the windows it lives in, the windows before the timers their controls use.
  // Exceptions stopped at the system's boundary; the program points it at its log.
  trace::Relay faults;
  // The diagnostic log's file and writer thread, for the window's log.
  Win32LogOutput logOutput;
  Win32TimerHost timers;
  Win32Input input;
  Win32Desktop desktop;
  Win32Profile profile;
  Win32NotifyIcon notifyIcon;
  Win32FormHost forms;
  // Goes after the window, whose mapping hands its work to it.
  Win32HookThread hookThread;
  Win32Shell shell;
  Win32Browser browser;
  // Its window takes the presses; the hotkeys go with it.
  Win32HotKeys hotKeys;
  // Its writer thread finishes what it was asked before it goes.
  Win32HeldKeysFile heldKeysFile;
  platform::System system{input,  desktop, profile,    shell,     notifyIcon, browser,
                          timers, forms,   hookThread, logOutput, hotKeys,    heldKeysFile};
};

}  // namespace quorvane::platform::win32
