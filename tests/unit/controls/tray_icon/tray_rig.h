#pragma once
// One tray control hosted by the simulated desktop, talking to a simulated shell.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/tray_icon.h"
#include "platform/sim/sim_notify_icon.h"
#include "platform/sim/sim_surface.h"

namespace quorvane::testing {

inline constexpr std::uintptr_t TrayWindow = 0x1234;

template <typename Shell = sim::SimNotifyIcon>
struct TrayRig {
  explicit TrayRig(bool runMode = true) {
    site.emplace(tray, nullptr, TrayWindow);
    site->runMode = runMode;
    site->attach();
  }
  const platform::NotifyIconRequest& Last() const { return shell.requests.back().request; }
  // The requests as short words: "add", "modify", "delete".
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& r : shell.requests)
      out.push_back(r.message == platform::NIM_ADD_      ? "add"
                    : r.message == platform::NIM_MODIFY_ ? "modify"
                    : r.message == platform::NIM_DELETE_ ? "delete"
                                                         : "?");
    return out;
  }

  Shell shell;
  controls::TrayIcon tray{"trayIcon", shell};
  std::optional<sim::SimUserControlSite> site;
};

}  // namespace quorvane::testing
