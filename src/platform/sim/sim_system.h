#pragma once
#include "platform/sim/sim_browser.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_form_host.h"
#include "platform/sim/sim_held_keys_file.h"
#include "platform/sim/sim_hook_thread.h"
#include "platform/sim/sim_hot_keys.h"
#include "platform/sim/sim_input.h"
#include "platform/sim/sim_log_output.h"
#include "platform/sim/sim_notify_icon.h"
#include "platform/sim/sim_profile.h"
#include "platform/sim/sim_shell.h"
#include "platform/system.h"

namespace quorvane::sim {

// The whole simulated desktop in one object, and the System view of it.
struct SimSystem {
  SimClock clock;
  SimInput input{[this] { return clock.now(); }};
  SimDesktop desktop;
  SimProfile profile;
  SimShell shell;
  SimNotifyIcon notifyIcon;
  SimBrowser browser;
  SimFormHost forms{&clock};
  SimHookThread hookThread{clock};
  // What the hook's thread does after each event the chain delivered and
  // after each report of the desktop's.
  bool wired = [this] {
    input.afterEvent = [this] { hookThread.settle(); };
    desktop.afterReport = [this] { hookThread.settle(); };
    input.systemHotKeys = [this](int vk, std::uint32_t mods) {
      return hotKeys.press(static_cast<std::uint32_t>(vk), mods);
    };
    return true;
  }();
  SimLogOutput logOutput;
  SimHotKeys hotKeys;
  SimHeldKeysFile heldKeysFile;
  platform::System system{input, desktop, profile,    shell,     notifyIcon, browser,
                          clock, forms,   hookThread, logOutput, hotKeys,    heldKeysFile};
};

}  // namespace quorvane::sim
