#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "platform/desktop.h"

namespace quorvane::targets {

// Whether the window in front belongs to a target: never the program's own
// two windows; every other window when "all windows" is chosen; otherwise a
// window whose process runs an executable named in the target list (letter
// case ignored).
//
// Processes are remembered by id and start time, so a game's process is
// opened once while it stays in front, and an id the system hands to a new
// process is not mistaken for the old one. The list's owner pushes a copy of
// the names in; any change forgets what was remembered.
class TargetGate final : public engine::ForegroundGate {
 public:
  explicit TargetGate(platform::Desktop& desktop) : desktop_(desktop) {}

  void setTargets(const std::vector<std::string>& names);
  void setAllWindows(bool all);
  // The program's own windows; 0 for one that does not exist.
  void setOwnWindows(platform::WindowId mainWindow, platform::WindowId picker);

  // On the user-interface thread (tick, foreground change, start): the
  // decision for the window in front now. A process is opened only when the
  // window in front is not the one last confirmed.
  bool decide();

  // Inside the mouse hook: nothing unless the window in front moved since the
  // last decision; then the decision from what is remembered, or from one
  // least-access query for a process never seen.
  std::optional<bool> decisionIfForegroundMoved() override;
  // The last decision made by decide(): the window it was for and, when a
  // process was read, its verdict.
  struct Decision {
    platform::WindowId window = 0;
    std::uint32_t pid = 0;  // 0: no process was read
    std::uint64_t startTime = 0;
    bool target = false;
  };
  const Decision& lastDecision() const { return decision_; }
  // A gate that only takes the quick look (the one on the hook's thread)
  // adopts the decisions made elsewhere: that window needs no second look,
  // and that process no query of its own.
  void adoptDecision(const Decision& decision);

  // A target that runs above this program (as administrator) is never
  // mapped: the input it would get instead of the mouse could not reach it,
  // so the player keeps their buttons. The executable's name is handed out
  // once per such process, for the window to explain.
  std::optional<std::string> takeElevatedTarget();

  // How many process queries the gate has made (for tests and benchmarks).
  int processQueries() const { return processQueries_; }

 private:
  struct Known {
    std::uint64_t startTime = 0;
    bool target = false;
  };
  // The verdict for a process just queried, remembered; notes an elevated target.
  bool judge(std::uint32_t pid, const platform::ProcessIdentity& identity);
  std::optional<bool> ruleWithoutProcess(platform::WindowId window) const;
  bool isTargetPath(const std::string& imagePath) const;
  void forget();

  platform::Desktop& desktop_;
  std::set<std::string> lowerNames_;
  bool allWindows_ = false;
  platform::WindowId mainWindow_ = 0;
  platform::WindowId picker_ = 0;
  std::map<std::uint32_t, Known> known_;
  platform::WindowId decidedFor_ = 0;  // the window the current decision is for
  bool haveDecision_ = false;
  platform::WindowId confirmedFor_ = 0;  // the window the user-interface thread last looked at
  bool confirmed_ = false;
  bool lastDecision_ = false;
  int processQueries_ = 0;
  Decision decision_;
  std::set<std::pair<std::uint32_t, std::uint64_t>> elevatedNoticed_;  // kept across list changes
  std::optional<std::string> elevatedTarget_;
};

}  // namespace quorvane::targets
