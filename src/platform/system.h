#pragma once

#include "platform/desktop.h"
#include "platform/form_host.h"
#include "platform/forms/timer.h"
#include "platform/held_keys_file.h"
#include "platform/hook_thread.h"
#include "platform/hot_keys.h"
#include "platform/input.h"
#include "platform/log_output.h"
#include "platform/notify_icon.h"
#include "platform/profile.h"
#include "platform/shell.h"
#include "platform/web_browser.h"

namespace quorvane::platform {

// Every operating-system service the program uses, handed to the main window.
struct System {
  Input& input;
  Desktop& desktop;
  Profile& profile;
  Shell& shell;
  NotifyIcon& notifyIcon;
  WebBrowser& browser;
  forms::TimerHost& timers;
  FormHost& forms;
  HookThread& hookThread;
  LogOutput& logOutput;
  HotKeys& hotKeys;
  HeldKeysFile& heldKeysFile;
};

}  // namespace quorvane::platform
