#include "targets/target_gate.h"

#include "targets/window_list.h"
#include "text/case_fold.h"

namespace quorvane::targets {

using platform::WindowId;

bool TargetGate::setTargets(const std::vector<std::string>& names) {
  std::set<std::string> lower;
  for (const std::string& name : names) lower.insert(text::FoldCase(name));
  if (lower == lowerNames_) return false;
  lowerNames_ = std::move(lower);
  known_.clear();
  return true;
}

bool TargetGate::setAllWindows(bool all) {
  if (all == allWindows_) return false;
  allWindows_ = all;
  known_.clear();
  return true;
}

bool TargetGate::setOwnWindows(WindowId mainWindow, WindowId picker) {
  if (mainWindow == mainWindow_ && picker == picker_) return false;
  mainWindow_ = mainWindow;
  picker_ = picker;
  return true;
}

bool TargetGate::isTargetPath(const std::string& imagePath) const {
  if (imagePath.empty()) return false;
  return lowerNames_.contains(text::FoldCase(window_list::BaseName(imagePath)));
}

bool TargetGate::ownOrShell(WindowId window) {
  return window == mainWindow_ || window == picker_ || desktop_.isTaskbar(window);
}

const TargetGate::Known& TargetGate::remember(std::uint32_t pid, const platform::ProcessIdentity& identity) {
  Known known{identity.startTime, allWindows_ || isTargetPath(identity.imagePath), false,
              window_list::BaseName(identity.imagePath)};
  if (known.target && identity.elevated) {
    known.target = false;
    known.elevated = true;
    if (elevatedNoticed_.insert({pid, identity.startTime}).second) elevatedTarget_ = known.game;
  }
  return known_[pid] = std::move(known);
}

TargetGate::Verdict TargetGate::judge(WindowId window) {
  Verdict verdict;
  verdict.window = window;
  // No window in front is no game; the program's own windows and the shell's
  // taskbar never are, whatever the list says.
  if (window == 0 || ownOrShell(window)) return verdict;
  const std::uint32_t pid = desktop_.windowProcessId(window);
  if (pid == 0) return verdict;  // gone already
  ++processQueries_;
  const std::optional<platform::ProcessIdentity> identity = desktop_.processIdentity(pid,
                                                                                     platform::ProcessAccess::Full);
  if (!identity) {
    // A process that cannot be read is no listed game; in "all windows" it
    // is a window like any other.
    known_.erase(pid);
    verdict.target = allWindows_;
    return verdict;
  }
  const auto found = known_.find(pid);
  const Known& known = found != known_.end() && found->second.startTime == identity->startTime
                           ? found->second
                           : remember(pid, *identity);
  verdict.pid = pid;
  verdict.target = known.target;
  verdict.elevated = known.elevated;
  verdict.game = known.game;
  return verdict;
}

std::optional<std::string> TargetGate::takeElevatedTarget() {
  std::optional<std::string> name = std::move(elevatedTarget_);
  elevatedTarget_.reset();
  return name;
}

}  // namespace quorvane::targets
