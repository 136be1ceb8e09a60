#include "targets/target_gate.h"

#include "targets/window_list.h"
#include "text/case_fold.h"

namespace quorvane::targets {

using platform::WindowId;

void TargetGate::setTargets(const std::vector<std::string>& names) {
  std::set<std::string> lower;
  for (const std::string& name : names) lower.insert(text::FoldCase(name));
  if (lower == lowerNames_) return;
  lowerNames_ = std::move(lower);
  forget();
}

void TargetGate::setAllWindows(bool all) {
  if (all == allWindows_) return;
  allWindows_ = all;
  forget();
}

void TargetGate::setOwnWindows(WindowId mainWindow, WindowId picker) {
  if (mainWindow == mainWindow_ && picker == picker_) return;
  mainWindow_ = mainWindow;
  picker_ = picker;
  forget();
}

void TargetGate::forget() {
  known_.clear();
  haveDecision_ = false;
  confirmed_ = false;
}

std::optional<bool> TargetGate::ruleWithoutProcess(WindowId window) const {
  // An id of 0 is "no window", never one of ours: no focus at all is not our window.
  if (window != 0 && (window == mainWindow_ || window == picker_)) return false;
  if (window == 0) return allWindows_;
  return std::nullopt;
}

bool TargetGate::isTargetPath(const std::string& imagePath) const {
  if (imagePath.empty()) return false;
  return lowerNames_.count(text::FoldCase(window_list::BaseName(imagePath))) != 0;
}

bool TargetGate::judge(std::uint32_t pid, const platform::ProcessIdentity& identity) {
  bool target = allWindows_ || isTargetPath(identity.imagePath);
  if (target && identity.elevated) {
    target = false;
    if (elevatedNoticed_.insert({pid, identity.startTime}).second)
      elevatedTarget_ = window_list::BaseName(identity.imagePath);
  }
  known_[pid] = {identity.startTime, target};
  return target;
}

std::optional<std::string> TargetGate::takeElevatedTarget() {
  std::optional<std::string> name = std::move(elevatedTarget_);
  elevatedTarget_.reset();
  return name;
}

bool TargetGate::decide() {
  const WindowId window = desktop_.foregroundWindow();
  if (confirmed_ && window == confirmedFor_) return lastDecision_;
  bool decision = false;
  bool settled = true;
  std::uint32_t pidRead = 0;
  if (const std::optional<bool> rule = ruleWithoutProcess(window)) {
    decision = *rule;
  } else if (const std::uint32_t pid = desktop_.windowProcessId(window); pid != 0) {
    ++processQueries_;
    pidRead = pid;
    if (const std::optional<platform::ProcessIdentity> identity = desktop_.processIdentity(
            pid, platform::ProcessAccess::Full)) {
      const auto known = known_.find(pid);
      // The same process as before keeps its verdict; a new one under a reused id gets its own.
      if (known != known_.end() && known->second.startTime == identity->startTime) {
        decision = known->second.target;
      } else {
        decision = judge(pid, *identity);
      }
    } else {
      known_.erase(pid);
      decision = allWindows_;
      // A target test asks again at the next tick: the process may be readable then.
      settled = allWindows_;
    }
  } else {
    decision = allWindows_;
  }
  decision_ = {window, 0, 0, decision};
  if (const auto known = known_.find(pidRead); known != known_.end())
    decision_ = {window, pidRead, known->second.startTime, known->second.target};
  confirmedFor_ = decidedFor_ = window;
  confirmed_ = settled;
  haveDecision_ = true;
  lastDecision_ = decision;
  return decision;
}

void TargetGate::adoptDecision(const Decision& decision) {
  decidedFor_ = decision.window;
  haveDecision_ = true;
  if (decision.pid != 0) known_[decision.pid] = {decision.startTime, decision.target};
}

std::optional<bool> TargetGate::decisionIfForegroundMoved() {
  const WindowId window = desktop_.foregroundWindow();
  if (haveDecision_ && window == decidedFor_) return std::nullopt;
  bool decision = false;
  if (const std::optional<bool> rule = ruleWithoutProcess(window)) {
    decision = *rule;
  } else if (const std::uint32_t pid = desktop_.windowProcessId(window); pid != 0) {
    if (const auto known = known_.find(pid); known != known_.end()) {
      decision = known->second.target;
    } else {
      ++processQueries_;
      if (const std::optional<platform::ProcessIdentity> identity = desktop_.processIdentity(
              pid, platform::ProcessAccess::Limited))
        decision = judge(pid, *identity);
      else decision = allWindows_;
    }
  } else {
    decision = allWindows_;
  }
  decidedFor_ = window;
  haveDecision_ = true;
  return decision;
}

}  // namespace quorvane::targets
