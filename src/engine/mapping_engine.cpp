#include "engine/mapping_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/input_codes.h"

namespace quorvane::engine {

using platform::HookVerdict;
using platform::MouseEvent;
using namespace platform;  // message numbers and key codes

namespace {

constexpr Micros LearningSecond = 1000 * MicrosPerMs;

HookVerdict Verdict(bool swallow) { return swallow ? HookVerdict::Swallow : HookVerdict::Pass; }

// A delay the engine can wait: finite, 0..INT32_MAX milliseconds, halves to even.
std::optional<Micros> DelayOf(double ms) {
  if (!std::isfinite(ms) || ms < 0 || ms > 2147483647.0) return std::nullopt;
  return static_cast<Micros>(std::nearbyint(ms)) * MicrosPerMs;
}

void Earliest(std::optional<Micros>& best, std::optional<Micros> candidate) {
  if (candidate && (!best || *candidate < *best)) best = candidate;
}

}  // namespace

MappingEngine::MappingEngine(InputSink& sink, KeyboardState& keyboard) : sink_(sink), keyboard_(keyboard) {}

void MappingEngine::configure(const EngineConfig& config) {
  config_ = config;
  delay_ = DelayOf(config.delayMs);
}

void MappingEngine::setSideKeys(const SideKeys& keys) {
  // Learning holds the other slots aside; a new set replaces those instead.
  if (learning_.active) {
    for (std::size_t k = 0; k < SlotCount; ++k)
      if (k != static_cast<std::size_t>(learning_.slot)) heldAside_[k] = keys[k];
    return;
  }
  slots_ = keys;
}

SideKeys MappingEngine::keptSideKeys() const {
  if (!learning_.active) return slots_;
  SideKeys kept = heldAside_;
  kept[static_cast<std::size_t>(learning_.slot)] = slots_[static_cast<std::size_t>(learning_.slot)];
  return kept;
}

void MappingEngine::start() { started_ = true; }

void MappingEngine::stop() {
  started_ = false;
  // A click the player asked for in a mapping that is now off is not theirs any more.
  dropPendingClicks();
}

void MappingEngine::setForeground(const ForegroundState& state) {
  // A delayed click belongs to the game it was made in, and only while it is in front.
  if (state.window != foreground_.window || !state.target) dropPendingClicks();
  foreground_ = state;
}

bool MappingEngine::takeForegroundRecheck() {
  const bool wanted = recheckForeground_;
  recheckForeground_ = false;
  return wanted;
}

bool MappingEngine::holdsPresses() const {
  return std::any_of(pressSwallowed_.begin(), pressSwallowed_.end(), [](bool b) { return b; });
}

bool MappingEngine::rowBound(int row) const {
  if (row < 0 || row >= RowCount) return false;
  const auto index = static_cast<std::size_t>(row);
  const std::int32_t key = config_.keyCodes[index];
  const std::int32_t action = config_.actions[index];
  return (key >= 1 && key <= 255) || (action >= ActionLeftClick && action <= ActionDoubleLeft);
}

std::int32_t MappingEngine::rowAction(int row) const {
  return row >= 0 && row < RowCount ? config_.actions[static_cast<std::size_t>(row)] : 0;
}

bool MappingEngine::clickPending(int row) const {
  return row >= 0 && row < RowCount && pending_[static_cast<std::size_t>(row)].has_value();
}

// --- time

void MappingEngine::advance(Micros now) {
  if (wheelUpUntil_ && now >= *wheelUpUntil_) wheelUpUntil_.reset();
  if (wheelDownUntil_ && now >= *wheelDownUntil_) wheelDownUntil_.reset();
  while (learning_.active && now >= learningSince_ + (learning_.ticks + 1) * LearningSecond) {
    if (++learning_.ticks >= LearningSeconds) finishLearning();
  }
  // Clicks in the order they fell due.
  for (;;) {
    std::size_t next = RowCount;
    for (std::size_t row = 0; row < RowCount; ++row) {
      if (pending_[row] && pending_[row]->due <= now && (next == RowCount || pending_[row]->due < pending_[next]->due))
        next = row;
    }
    if (next == RowCount) break;
    const PendingClick click = *pending_[next];
    pending_[next].reset();
    if (started_ && foreground_.target && foreground_.window == click.window) performAction(static_cast<int>(next));
  }
}

std::optional<Micros> MappingEngine::nextDeadline() const {
  std::optional<Micros> next;
  Earliest(next, wheelUpUntil_);
  Earliest(next, wheelDownUntil_);
  if (learning_.active) Earliest(next, learningSince_ + (learning_.ticks + 1) * LearningSecond);
  for (const auto& click : pending_)
    if (click) Earliest(next, click->due);
  return next;
}

// --- the hook

HookVerdict MappingEngine::onMouseEvent(const MouseEvent& event) {
  // Proof of life for the watchdog: the system still calls the hook.
  if (!event.injected) lastUserEventTime_ = event.time;
  // Moves and double clicks pass whatever the gate, the flags and the bypass
  // keys say: deciding them first spares every move the key-state queries.
  switch (event.message) {
    case WM_MOUSEMOVE_:
    case WM_LBUTTONDBLCLK_:
    case WM_RBUTTONDBLCLK_:
    case WM_MBUTTONDBLCLK_:
    case 33: return HookVerdict::Pass;
    default: break;
  }
  advance(event.at);
  // The release of a press that was swallowed goes with it, whatever the
  // gate, the flags or the window in front say now: no window may see a
  // release without its press.
  if (releaseRecord(event) && !event.ownInput) return releaseOfSwallowedPress(event);
  // A side input is learned in any window, mapped or not; it still reaches
  // the applications.
  if (learning_.active && !event.ownInput && isSideInput(event.message)) {
    capture(event);
    return HookVerdict::Pass;
  }
  // An event no row could take passes whatever the gate and the bypass keys
  // say; deciding that first spares it the foreground and key-state queries.
  if (!couldBeMapped(event) || !armed()) return passUnmapped(event);
  // The window in front moved on before the gate heard of it: this event is
  // not judged by the old window's verdict, and the gate looks again.
  if (foregroundMoved()) return passUnmapped(event);
  if (!foreground_.target || !foreground_.bounds.contains(event.x, event.y)) return passUnmapped(event);
  if (bypassKeyHeld()) return passUnmapped(event);
  if (event.ownInput) return HookVerdict::Pass;

  switch (event.message) {
    case WM_LBUTTONDOWN_: return buttonDown(0, LeftPress, event.at);
    case WM_RBUTTONDOWN_: return buttonDown(1, RightPress, event.at);
    case WM_MBUTTONDOWN_: return buttonDown(2, MiddlePress, event.at);
    case WM_MOUSEWHEEL_: return wheel(event);
    default: return sideKey(event);
  }
}

bool MappingEngine::bypassKeyHeld() {
  // All three are asked, in this order, as the bypass has always been read.
  return keyboard_.anyKeyDown({VK_LCONTROL_, VK_LMENU_, VK_LSHIFT_});
}

bool MappingEngine::foregroundMoved() {
  if (!probe_ || probe_->foregroundWindow() == foreground_.window) return false;
  recheckForeground_ = true;
  return true;
}

std::optional<MappingEngine::PressRecord> MappingEngine::sideButtonRecord(std::int32_t mouseData) {
  // The side button's number stands in the high word.
  switch (static_cast<std::uint32_t>(mouseData) >> 16) {
    case 1: return Side1Press;
    case 2: return Side2Press;
    default: return std::nullopt;
  }
}

std::optional<MappingEngine::PressRecord> MappingEngine::releaseRecord(const MouseEvent& event) {
  switch (event.message) {
    case WM_LBUTTONUP_: return LeftPress;
    case WM_RBUTTONUP_: return RightPress;
    case WM_MBUTTONUP_: return MiddlePress;
    case WM_XBUTTONUP_: return sideButtonRecord(event.mouseData);
    default: return std::nullopt;
  }
}

bool MappingEngine::isSideInput(std::uint32_t message) const {
  switch (message) {
    case WM_LBUTTONDOWN_:
    case WM_LBUTTONUP_:
    case WM_RBUTTONDOWN_:
    case WM_RBUTTONUP_:
    case WM_MBUTTONDOWN_:
    case WM_MBUTTONUP_:
    case WM_MOUSEWHEEL_:
    case WM_XBUTTONUP_: return false;
    default: return true;
  }
}

bool MappingEngine::couldBeMapped(const MouseEvent& event) const {
  switch (event.message) {
    case WM_LBUTTONDOWN_: return rowBound(0);
    case WM_RBUTTONDOWN_: return rowBound(1);
    case WM_MBUTTONDOWN_: return rowBound(2);
    case WM_LBUTTONUP_:
    case WM_RBUTTONUP_:
    case WM_MBUTTONUP_:
    case WM_XBUTTONUP_: return false;  // a release is swallowed only with its press
    case WM_MOUSEWHEEL_: {
      if (event.mouseData == 0) return false;
      const bool up = event.mouseData > 0;
      return rowBound(up ? WheelUpRow : WheelDownRow) || (config_.wheelLatch && wheelLatched(up));
    }
    default: break;
  }
  for (const SideKey& slot : slots_)
    if (slot.learned() && slot.message == static_cast<std::int32_t>(event.message)) return true;
  return false;
}

HookVerdict MappingEngine::passUnmapped(const MouseEvent& event) {
  // A press that reaches the applications ends whatever was remembered
  // about its button: otherwise its release could later be swallowed and
  // leave the button stuck down in the game. The program's own clicks are
  // not the user's buttons.
  if (!event.ownInput) {
    switch (event.message) {
      case WM_LBUTTONDOWN_: pressSwallowed_[LeftPress] = false; break;
      case WM_RBUTTONDOWN_: pressSwallowed_[RightPress] = false; break;
      case WM_MBUTTONDOWN_: pressSwallowed_[MiddlePress] = false; break;
      case WM_XBUTTONDOWN_:
        if (const auto record = sideButtonRecord(event.mouseData)) pressSwallowed_[*record] = false;
        break;
      default: break;
    }
  }
  return HookVerdict::Pass;
}

HookVerdict MappingEngine::releaseOfSwallowedPress(const MouseEvent& event) {
  const std::optional<PressRecord> record = releaseRecord(event);
  if (!record) return HookVerdict::Pass;
  const bool swallowed = pressSwallowed_[*record];
  pressSwallowed_[*record] = false;
  return Verdict(swallowed);
}

HookVerdict MappingEngine::buttonDown(int row, PressRecord record, Micros now) {
  const bool fired = dispatchRow(row, now);
  pressSwallowed_[record] = fired;
  return Verdict(fired);
}

HookVerdict MappingEngine::wheel(const MouseEvent& event) {
  if (event.mouseData == 0) return HookVerdict::Pass;
  const bool up = event.mouseData > 0;
  const int row = up ? WheelUpRow : WheelDownRow;
  std::optional<Micros>& latch = up ? wheelUpUntil_ : wheelDownUntil_;
  if (!config_.wheelLatch) return Verdict(dispatchRow(row, event.at));
  if (latch) return HookVerdict::Swallow;
  if (!dispatchRow(row, event.at)) return HookVerdict::Pass;
  latch = event.at + WheelLatchTime;
  return HookVerdict::Swallow;
}

HookVerdict MappingEngine::sideKey(const MouseEvent& event) {
  const auto message = static_cast<std::int32_t>(event.message);
  std::size_t slot = SlotCount;
  for (std::size_t k = 0; k < SlotCount; ++k)
    if (slots_[k].learned() && slots_[k].message == message) {
      slot = k;
      break;
    }
  if (slot == SlotCount) return passUnmapped(event);
  int row = -1;
  if (slots_[slot].button < 1) {
    row = FirstSideKeyRow + static_cast<int>(slot);
  } else {
    // Chosen by the button value alone: two slots sharing 523 differ here.
    for (std::size_t j = 0; j < SlotCount; ++j)
      if (slots_[j].learned() && slots_[j].button == event.mouseData) {
        row = FirstSideKeyRow + static_cast<int>(j);
        break;
      }
  }
  const bool fired = row >= 0 && dispatchRow(row, event.at);
  if (event.message == WM_XBUTTONDOWN_) {
    if (const auto record = sideButtonRecord(event.mouseData)) pressSwallowed_[*record] = fired;
  }
  return Verdict(fired);
}

void MappingEngine::capture(const MouseEvent& event) {
  SideKey& slot = slots_[static_cast<std::size_t>(learning_.slot)];
  slot.message = static_cast<std::int32_t>(event.message);
  // A zero or negative value leaves the button value 0, which accepts any.
  if (event.mouseData > 0) slot.button = event.mouseData;
  finishLearning();
}

bool MappingEngine::dispatchRow(int row, Micros now) {
  if (!rowBound(row)) return false;
  const auto index = static_cast<std::size_t>(row);
  const std::int32_t key = config_.keyCodes[index];
  // The key always goes first; the delay is the gap between key and click.
  if (key >= 1 && key <= 255) sink_.sendKeyStroke(static_cast<std::uint8_t>(key));
  if (config_.delayClick) {
    if (!delay_) return false;  // a delay no clock can wait: the event passes, the key stays sent
    // Pressing again within the delay starts it afresh: one click.
    if (config_.actions[index] != ActionNone) pending_[index] = PendingClick{now + *delay_, foreground_.window};
  } else {
    performAction(row);
  }
  return true;
}

void MappingEngine::performAction(int row) {
  if (row < 0 || row >= RowCount) return;
  // The clicks come back into the hook at once on Windows: they must pass.
  const bool wasInjecting = injecting_;
  injecting_ = true;
  switch (config_.actions[static_cast<std::size_t>(row)]) {
    case ActionLeftClick: sink_.sendClick(ClickButton::Left); break;
    case ActionRightClick: sink_.sendClick(ClickButton::Right); break;
    case ActionDoubleLeft:
      sink_.sendClick(ClickButton::Left);
      sink_.sendClick(ClickButton::Left);
      break;
    default: break;
  }
  injecting_ = wasInjecting;
}

// --- learning

bool MappingEngine::beginLearning(int slot, Micros now) {
  if (learning_.active || slot < 0 || slot >= SlotCount) return false;
  const auto learned = static_cast<std::size_t>(slot);
  slots_[learned] = {};
  for (std::size_t k = 0; k < SlotCount; ++k) {
    if (k == learned) continue;
    heldAside_[k] = slots_[k];
    slots_[k] = {};
  }
  learning_ = {true, slot, 0};
  learningSince_ = now;
  return true;
}

void MappingEngine::endLearning() {
  if (learning_.active) finishLearning();
}

void MappingEngine::finishLearning() {
  for (std::size_t k = 0; k < SlotCount; ++k) {
    if (k == static_cast<std::size_t>(learning_.slot)) continue;
    slots_[k] = heldAside_[k];
    heldAside_[k] = {};
  }
  learning_.active = false;
}

}  // namespace quorvane::engine
