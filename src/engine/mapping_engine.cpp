#include "engine/mapping_engine.h"

#include <cmath>

#include "platform/input_codes.h"

namespace quorvane::engine {

using platform::HookVerdict;
using platform::MouseEvent;
using namespace platform;  // message numbers and key codes

namespace {

constexpr int LearningTicks = 6;  // the countdown ends after the sixth second

HookVerdict Verdict(bool swallow) { return swallow ? HookVerdict::Swallow : HookVerdict::Pass; }

// A delay the row timers can take: finite, 0..INT32_MAX, halves to even.
std::optional<int> WholeMilliseconds(double ms) {
  if (!std::isfinite(ms) || ms < 0 || ms > 2147483647.0) return std::nullopt;
  return static_cast<int>(std::nearbyint(ms));
}

}  // namespace

MappingEngine::MappingEngine(InputSink& sink, KeyboardState& keyboard, DelayScheduler& delays)
    : sink_(sink), keyboard_(keyboard), delays_(delays) {}

void MappingEngine::configure(const EngineConfig& config) {
  config_ = config;
  delayMs_ = WholeMilliseconds(config.delayMs);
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

void MappingEngine::start() {
  started_ = true;
  // Presses and releases made while no hook ran were never seen: a record
  // from before would swallow the release of a press that went through.
  pressSwallowed_ = {};
}

void MappingEngine::stop() { started_ = false; }

void MappingEngine::updateGate(bool foregroundIsTarget) {
  if (learning_.active) gateOpen_ = true;
  else if (started_) gateOpen_ = foregroundIsTarget;
}

bool MappingEngine::rowBound(int row) const {
  if (row < 0 || row >= RowCount) return false;
  const auto index = static_cast<std::size_t>(row);
  const std::int32_t key = config_.keyCodes[index];
  const std::int32_t action = actions_[index];
  return (key >= 1 && key <= 255) || (action >= ActionLeftClick && action <= ActionDoubleLeft);
}

std::int32_t MappingEngine::rowAction(int row) const {
  return row >= 0 && row < RowCount ? actions_[static_cast<std::size_t>(row)] : 0;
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
  // An event no row could take passes whatever the gate and the bypass keys
  // say; deciding that first spares it the foreground and key-state queries.
  if (!couldBeMapped(event)) return passUnmapped(event);
  if (armed() && gate_) {
    // The first click after a window switch is judged by the new window,
    // even where the platform reports the switch late or not at all.
    if (const std::optional<bool> decision = gate_->decisionIfForegroundMoved()) updateGate(*decision);
  }
  if (!gateOpen_) return passUnmapped(event);
  if (!armed() || bypassKeyHeld()) return passUnmapped(event);
  if (event.ownInput) return HookVerdict::Pass;

  switch (event.message) {
    case WM_LBUTTONDOWN_: return buttonDown(0, LeftPress);
    case WM_LBUTTONUP_: return buttonUp(0, LeftPress);
    case WM_RBUTTONDOWN_: return buttonDown(1, RightPress);
    case WM_RBUTTONUP_: return buttonUp(1, RightPress);
    case WM_MBUTTONDOWN_: return buttonDown(2, MiddlePress);
    case WM_MBUTTONUP_: return buttonUp(2, MiddlePress);
    case WM_MOUSEWHEEL_: return wheel(event);
    case WM_XBUTTONUP_: return sideRelease(event);
    default: return sideKey(event);
  }
}

bool MappingEngine::bypassKeyHeld() {
  // All three are asked, in this order, as the bypass has always been read.
  return keyboard_.anyKeyDown({VK_LCONTROL_, VK_LMENU_, VK_LSHIFT_});
}

std::optional<MappingEngine::PressRecord> MappingEngine::sideButtonRecord(std::int32_t mouseData) {
  // The side button's number stands in the high word.
  switch (static_cast<std::uint32_t>(mouseData) >> 16) {
    case 1: return Side1Press;
    case 2: return Side2Press;
    default: return std::nullopt;
  }
}

bool MappingEngine::couldBeMapped(const MouseEvent& event) const {
  switch (event.message) {
    case WM_LBUTTONDOWN_:
    case WM_LBUTTONUP_: return rowBound(0);
    case WM_RBUTTONDOWN_:
    case WM_RBUTTONUP_: return rowBound(1);
    case WM_MBUTTONDOWN_:
    case WM_MBUTTONUP_: return rowBound(2);
    case WM_MOUSEWHEEL_: {
      if (event.mouseData == 0) return false;
      const bool up = event.mouseData > 0;
      return rowBound(up ? WheelUpRow : WheelDownRow) || (config_.wheelLatch && wheelLatched(up));
    }
    case WM_XBUTTONUP_: {
      const auto record = sideButtonRecord(event.mouseData);
      return record && pressSwallowed_[*record];
    }
    default: break;
  }
  if (learning_.active) return true;
  for (const SideKey& slot : slots_)
    if (slot.learned() && slot.message == static_cast<std::int32_t>(event.message)) return true;
  return false;
}

HookVerdict MappingEngine::passUnmapped(const MouseEvent& event) {
  // A press or release that reaches the applications ends whatever was
  // remembered about its button: otherwise a press passed here could later
  // have its release swallowed and leave the button stuck down in the game.
  // The program's own clicks are not the user's buttons.
  if (!event.ownInput) {
    switch (event.message) {
      case WM_LBUTTONDOWN_:
      case WM_LBUTTONUP_: pressSwallowed_[LeftPress] = false; break;
      case WM_RBUTTONDOWN_:
      case WM_RBUTTONUP_: pressSwallowed_[RightPress] = false; break;
      case WM_MBUTTONDOWN_:
      case WM_MBUTTONUP_: pressSwallowed_[MiddlePress] = false; break;
      case WM_XBUTTONDOWN_:
      case WM_XBUTTONUP_:
        if (const auto record = sideButtonRecord(event.mouseData)) pressSwallowed_[*record] = false;
        break;
      default: break;
    }
  }
  return HookVerdict::Pass;
}

HookVerdict MappingEngine::buttonDown(int row, PressRecord record) {
  const bool fired = dispatchRow(row);
  pressSwallowed_[record] = fired;
  return Verdict(fired);
}

HookVerdict MappingEngine::buttonUp(int row, PressRecord record) {
  const bool pressSwallowed = pressSwallowed_[record];
  pressSwallowed_[record] = false;
  return Verdict(rowBound(row) && pressSwallowed);
}

HookVerdict MappingEngine::wheel(const MouseEvent& event) {
  if (event.mouseData == 0) return HookVerdict::Pass;
  const bool up = event.mouseData > 0;
  const int row = up ? WheelUpRow : WheelDownRow;
  Latch& latch = up ? wheelUp_ : wheelDown_;
  if (!config_.wheelLatch) return Verdict(dispatchRow(row));
  if (latch.latched) return HookVerdict::Swallow;
  if (!dispatchRow(row)) return HookVerdict::Pass;
  latch.latched = true;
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
  if (slot == SlotCount) {
    if (learning_.active) capture(event);
    // The captured event itself still reaches the applications.
    return passUnmapped(event);
  }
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
  const bool fired = row >= 0 && dispatchRow(row);
  if (event.message == WM_XBUTTONDOWN_) {
    if (const auto record = sideButtonRecord(event.mouseData)) pressSwallowed_[*record] = fired;
  }
  return Verdict(fired);
}

HookVerdict MappingEngine::sideRelease(const MouseEvent& event) {
  // A side button's release never fires a row and is never learned: it is
  // swallowed exactly when its press was, so the button cannot stick down
  // and the window never sees Back or Forward for a mapped press.
  const auto record = sideButtonRecord(event.mouseData);
  if (!record) return HookVerdict::Pass;
  const bool pressSwallowed = pressSwallowed_[*record];
  pressSwallowed_[*record] = false;
  return Verdict(pressSwallowed);
}

void MappingEngine::capture(const MouseEvent& event) {
  SideKey& slot = slots_[static_cast<std::size_t>(learning_.slot)];
  slot.message = static_cast<std::int32_t>(event.message);
  // A zero or negative value leaves the button value 0, which accepts any.
  if (event.mouseData > 0) slot.button = event.mouseData;
  learning_.ticks = LearningTicks;
  finishLearning();
}

bool MappingEngine::dispatchRow(int row) {
  if (!rowBound(row)) return false;
  const std::int32_t key = config_.keyCodes[static_cast<std::size_t>(row)];
  // The key always goes first; the delay is the gap between key and click.
  if (key >= 1 && key <= 255) sink_.sendKeyStroke(static_cast<std::uint8_t>(key));
  if (config_.delayClick) {
    if (!delayMs_) return false;  // a delay no timer can take: the event passes, the key stays sent
    delays_.startDelay(row, *delayMs_);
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
  switch (actions_[static_cast<std::size_t>(row)]) {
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

void MappingEngine::fireDelayedRow(int row) { performAction(row); }

// --- timers

void MappingEngine::age(Latch& latch) {
  // A latch set between two ticks lives until the third: 0 -> 1 -> 2 -> released.
  if (!latch.latched) {
    latch.ticks = 0;
  } else if (latch.ticks > 1) {
    latch.ticks = 0;
    latch.latched = false;
  } else {
    ++latch.ticks;
  }
}

void MappingEngine::tick() {
  age(wheelUp_);
  age(wheelDown_);
  takeOverActions();
}

// --- learning

bool MappingEngine::beginLearning(int slot) {
  if (learning_.active || slot < 0 || slot >= SlotCount) return false;
  gateOpen_ = true;
  const auto learned = static_cast<std::size_t>(slot);
  slots_[learned] = {};
  for (std::size_t k = 0; k < SlotCount; ++k) {
    if (k == learned) continue;
    heldAside_[k] = slots_[k];
    slots_[k] = {};
  }
  learning_ = {true, slot, 0};
  return true;
}

void MappingEngine::learningTick() {
  if (!learning_.active) return;
  if (++learning_.ticks >= LearningTicks) finishLearning();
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
  if (learningListener_) learningListener_->learningEnded(learning_.slot);
}

}  // namespace quorvane::engine
