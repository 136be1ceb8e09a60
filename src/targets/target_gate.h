#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/desktop.h"

namespace quorvane::targets {

// Whether a window is a target: never the program's own two windows, nor the
// taskbar and its notification area; every other window when "all windows"
// is chosen; otherwise a window whose process runs an executable named in the
// target list (letter case ignored). Asked once each time another window
// comes in front, on the mapping thread, never inside the mouse hook.
//
// Processes are remembered by id and start time, so a process whose verdict
// is known is judged again only after the rules change, and an id the system
// hands to a new process is not mistaken for the old one.
class TargetGate final {
 public:
  explicit TargetGate(platform::Desktop& desktop) : desktop_(desktop) {}

  // Each returns whether the rules changed: the window in front then needs a
  // fresh verdict.
  bool setTargets(const std::vector<std::string>& names);
  bool setAllWindows(bool all);
  // The program's own windows; 0 for one that does not exist.
  bool setOwnWindows(platform::WindowId mainWindow, platform::WindowId picker);
  bool allWindows() const { return allWindows_; }

  struct Verdict {
    platform::WindowId window = 0;
    bool target = false;
    // A target that runs above this program (as administrator) is never
    // mapped: the input it would get instead of the mouse could not reach it.
    bool elevated = false;
    std::uint32_t pid = 0;  // 0: no process was read
    std::string game;       // its executable's base name, when one was read
  };
  // The verdict on `window`, which has just come in front. Opens the
  // window's process once to tell it from a process that reused its id.
  Verdict judge(platform::WindowId window);

  // The executable's name of each elevated target, once per such process,
  // for the window to explain.
  std::optional<std::string> takeElevatedTarget();

  // How many process queries the gate has made (for tests and benchmarks).
  int processQueries() const { return processQueries_; }

 private:
  struct Known {
    std::uint64_t startTime = 0;
    bool target = false;
    bool elevated = false;
    std::string game;
  };
  const Known& remember(std::uint32_t pid, const platform::ProcessIdentity& identity);
  bool isTargetPath(const std::string& imagePath) const;
  bool ownOrShell(platform::WindowId window);

  platform::Desktop& desktop_;
  std::set<std::string> lowerNames_;
  bool allWindows_ = false;
  platform::WindowId mainWindow_ = 0;
  platform::WindowId picker_ = 0;
  std::map<std::uint32_t, Known> known_;
  int processQueries_ = 0;
  std::set<std::pair<std::uint32_t, std::uint64_t>> elevatedNoticed_;  // kept across rule changes
  std::optional<std::string> elevatedTarget_;
};

}  // namespace quorvane::targets
