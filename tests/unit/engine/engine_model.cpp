#include "engine/engine_model.h"

#include <algorithm>
#include <cmath>

#include "platform/input_codes.h"

namespace quorvane::testing {

using namespace platform;
using engine::Micros;
using engine::MicrosPerMs;

namespace {

constexpr Micros Second = 1000 * MicrosPerMs;
constexpr std::size_t LedgerSize = 32;

std::size_t Index(Holder h) { return static_cast<std::size_t>(h); }

// What learning captures and the side-key slots match: every message but
// the three buttons', the wheel's and a side button's release.
bool SideInput(std::uint32_t message) {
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

std::optional<Holder> SideButton(std::int32_t data) {
  switch (static_cast<std::uint32_t>(data) >> 16) {
    case 1: return Holder::Side1;
    case 2: return Holder::Side2;
    default: return std::nullopt;
  }
}

// The modifiers a row adds, in the order they go down, as the left-hand key,
// with every name the row's own key may give the same modifier.
struct Modifier {
  std::uint8_t bit;
  std::uint8_t vk;
  std::array<std::uint8_t, 3> names;
};
constexpr Modifier Modifiers[] = {
    {engine::ModCtrl, 0xA2, {0x11, 0xA2, 0xA3}},
    {engine::ModShift, 0xA0, {0x10, 0xA0, 0xA1}},
    {engine::ModAlt, 0xA4, {0x12, 0xA4, 0xA5}},
    {engine::ModWin, 0x5B, {0x5B, 0x5C, 0x5C}},
};

}  // namespace

bool PassesFirst(std::uint32_t message) {
  return message == WM_MOUSEMOVE_ || message == WM_LBUTTONDBLCLK_ || message == WM_RBUTTONDBLCLK_ ||
         message == WM_MBUTTONDBLCLK_ || message == 33;
}

std::optional<Holder> PressOf(std::uint32_t message, std::int32_t data) {
  switch (message) {
    case WM_LBUTTONDOWN_: return Holder::Left;
    case WM_RBUTTONDOWN_: return Holder::Right;
    case WM_MBUTTONDOWN_: return Holder::Middle;
    case WM_XBUTTONDOWN_: return SideButton(data);
    default: return std::nullopt;
  }
}

std::optional<Holder> ReleaseOf(std::uint32_t message, std::int32_t data) {
  switch (message) {
    case WM_LBUTTONUP_: return Holder::Left;
    case WM_RBUTTONUP_: return Holder::Right;
    case WM_MBUTTONUP_: return Holder::Middle;
    case WM_XBUTTONUP_: return SideButton(data);
    default: return std::nullopt;
  }
}

// --- configuration

void EngineModel::configure(const engine::EngineConfig& config) {
  config_ = config;
  config_.repeatMs = std::clamp(config_.repeatMs, engine::MinRepeatMs, engine::MaxRepeatMs);
  rows_ = &rowsOf(foreground_.game);
}

const engine::RowSet& EngineModel::rowsOf(const std::string& game) const {
  if (game.empty()) return config_;
  const auto own = config_.games.find(game);
  return own == config_.games.end() ? config_ : own->second;
}

std::optional<Micros> EngineModel::delay() const {
  const double ms = rows().delay;
  if (!std::isfinite(ms) || ms < 0 || ms > 2147483647.0) return std::nullopt;
  return static_cast<Micros>(std::nearbyint(ms)) * MicrosPerMs;  // halves to even
}

bool EngineModel::rowBound(int row) const {
  const auto index = static_cast<std::size_t>(row);
  const std::int32_t key = rows().rows[index].key.code;
  const std::int32_t action = rows().rows[index].action;
  return (key >= 1 && key <= 255) || (action >= engine::ActionLeftClick && action <= engine::ActionDoubleLeft);
}

void EngineModel::setSideKeys(const engine::SideKeys& keys) {
  if (!learning_) {
    slots_ = keys;
    return;
  }
  for (std::size_t k = 0; k < engine::SlotCount; ++k)
    if (k != static_cast<std::size_t>(learningSlot_)) aside_[k] = keys[k];
}

engine::SideKeys EngineModel::keptSideKeys() const {
  if (!learning_) return slots_;
  engine::SideKeys kept = aside_;
  kept[static_cast<std::size_t>(learningSlot_)] = slots_[static_cast<std::size_t>(learningSlot_)];
  return kept;
}

// --- arming, the gate, the ledger

void EngineModel::stop() {
  started_ = false;
  releaseAll();
  dropClicks();
}

void EngineModel::setForeground(const engine::ForegroundState& state) {
  if (state.window != foreground_.window || !state.target || state.game != foreground_.game) {
    releaseAll();
    dropClicks();
  }
  foreground_ = state;
  rows_ = &rowsOf(foreground_.game);
}

bool EngineModel::holds(std::uint8_t vk) const {
  return std::any_of(ledger_.begin(), ledger_.end(), [vk](const Held& h) { return h.vk == vk; });
}

void EngineModel::emitKey(std::uint8_t vk, bool down, bool realScanCode) {
  out.push_back({true, vk, down, realScanCode, clockMs});
  keys_[vk] = down;
}

void EngineModel::press(std::uint8_t vk, Holder holder, bool realScanCode) {
  if (ledger_.size() == LedgerSize) return;
  // A key already down goes up, whoever lets go last, as it went down.
  const auto down = std::find_if(ledger_.begin(), ledger_.end(), [vk](const Held& h) { return h.vk == vk; });
  if (down != ledger_.end()) {
    ledger_.push_back({vk, holder, down->realScanCode});
    return;
  }
  ledger_.push_back({vk, holder, realScanCode});
  emitKey(vk, true, realScanCode);
}

void EngineModel::release(Holder holder) {
  for (std::size_t i = ledger_.size(); i-- > 0;) {
    if (ledger_[i].holder != holder) continue;
    const Held key = ledger_[i];
    ledger_.erase(ledger_.begin() + static_cast<std::ptrdiff_t>(i));
    if (!holds(key.vk)) emitKey(key.vk, false, key.realScanCode);
  }
  if (holder != Holder::Tap) repeats_[Index(holder)].reset();
}

void EngineModel::releaseAll() {
  while (!ledger_.empty()) {
    const Held key = ledger_.back();
    ledger_.pop_back();
    if (!holds(key.vk)) emitKey(key.vk, false, key.realScanCode);
  }
  repeats_ = {};
}

void EngineModel::forgetPresses() {
  swallowed_ = {};
  releaseAll();
}

std::vector<std::uint8_t> EngineModel::heldKeys() const {
  std::vector<std::uint8_t> keys;
  for (const Held& h : ledger_)
    if (std::find(keys.begin(), keys.end(), h.vk) == keys.end()) keys.push_back(h.vk);
  return keys;
}

std::vector<std::uint8_t> EngineModel::keysHeldFor(Holder button) const {
  std::vector<std::uint8_t> keys;
  for (const Held& h : ledger_)
    if (h.holder == button) keys.push_back(h.vk);
  return keys;
}

bool EngineModel::holdsPresses() const {
  return std::any_of(swallowed_.begin(), swallowed_.end(), [](bool b) { return b; });
}

bool EngineModel::bypassHeld() const {
  for (const int vk : {VK_LCONTROL_, VK_LMENU_, VK_LSHIFT_})
    if (keys_[static_cast<std::size_t>(vk)] && !holds(static_cast<std::uint8_t>(vk))) return true;
  return false;
}

bool EngineModel::takeRecheck() {
  const bool wanted = recheck_;
  recheck_ = false;
  return wanted;
}

// --- time

std::optional<Micros> EngineModel::nextDeadline() const {
  std::optional<Micros> next;
  const auto earliest = [&next](std::optional<Micros> t) {
    if (t && (!next || *t < *next)) next = t;
  };
  earliest(latchUp_);
  earliest(latchDown_);
  if (learning_) earliest(learningSince_ + (learningTicks_ + 1) * Second);
  for (const auto& click : pending_)
    if (click) earliest(click->due);
  for (const auto& repeat : repeats_)
    if (repeat) earliest(repeat->next);
  return next;
}

void EngineModel::advance(Micros now) {
  if (latchUp_ && now >= *latchUp_) latchUp_.reset();
  if (latchDown_ && now >= *latchDown_) latchDown_.reset();
  while (learning_ && now >= learningSince_ + (learningTicks_ + 1) * Second)
    if (++learningTicks_ >= engine::LearningSeconds) finishLearning();
  // One stroke per repeat however late the wake-up; the next counts from the
  // one missed, or from now when that too is past, and never comes within
  // half an interval of the one sent.
  const Micros every = config_.repeatMs * MicrosPerMs;
  for (auto& repeat : repeats_) {
    if (!repeat || repeat->next > now) continue;
    press(repeat->vk, Holder::Tap, repeat->realScanCode);
    release(Holder::Tap);
    const Micros onGrid = repeat->next + every;
    repeat->next = onGrid > now ? std::max(onGrid, now + every / 2) : now + every;
  }
  // Clicks in the order they fell due; the lower row first on a tie.
  for (;;) {
    std::optional<std::size_t> next;
    for (std::size_t row = 0; row < engine::RowCount; ++row)
      if (pending_[row] && pending_[row]->due <= now && (!next || pending_[row]->due < pending_[*next]->due))
        next = row;
    if (!next) break;
    const Waiting waiting = *pending_[*next];
    pending_[*next].reset();
    if (started_ && foreground_.target && foreground_.window == waiting.window) click(static_cast<int>(*next));
  }
}

// --- learning

bool EngineModel::beginLearning(int slot, Micros now) {
  if (learning_ || slot < 0 || slot >= engine::SlotCount) return false;
  releaseAll();
  for (std::size_t k = 0; k < engine::SlotCount; ++k) {
    if (k != static_cast<std::size_t>(slot)) aside_[k] = slots_[k];
    slots_[k] = {};
  }
  learning_ = true;
  learningSlot_ = slot;
  learningTicks_ = 0;
  learningSince_ = now;
  return true;
}

void EngineModel::endLearning() {
  if (learning_) finishLearning();
}

void EngineModel::finishLearning() {
  for (std::size_t k = 0; k < engine::SlotCount; ++k) {
    if (k == static_cast<std::size_t>(learningSlot_)) continue;
    slots_[k] = aside_[k];
    aside_[k] = {};
  }
  learning_ = false;
}

// --- the hook

bool EngineModel::rowCouldTake(const ModelEvent& event) const {
  switch (event.message) {
    case WM_LBUTTONDOWN_: return rowBound(0);
    case WM_RBUTTONDOWN_: return rowBound(1);
    case WM_MBUTTONDOWN_: return rowBound(2);
    case WM_LBUTTONUP_:
    case WM_RBUTTONUP_:
    case WM_MBUTTONUP_:
    case WM_XBUTTONUP_: return false;
    case WM_MOUSEWHEEL_: {
      if (event.data == 0) return false;
      const bool up = event.data > 0;
      return rowBound(up ? engine::WheelUpRow : engine::WheelDownRow) || (rows().wheelLatch && wheelLatched(up));
    }
    default:
      return std::any_of(slots_.begin(), slots_.end(), [&event](const engine::SideKey& k) {
        return k.learned() && k.message == static_cast<std::int32_t>(event.message);
      });
  }
}

void EngineModel::passPress(const ModelEvent& event) {
  // A press that reaches the applications owes nothing to its release.
  if (const auto button = PressOf(event.message, event.data)) swallowed_[Index(*button)] = false;
}

bool EngineModel::userEvent(const ModelEvent& event) {
  if (!event.injected) lastUserEventTime_ = event.time;
  if (PassesFirst(event.message)) return false;
  advance(event.at);
  if (const auto button = ReleaseOf(event.message, event.data)) {
    const bool swallowed = swallowed_[Index(*button)];
    swallowed_[Index(*button)] = false;
    release(*button);
    return swallowed;
  }
  if (learning_ && SideInput(event.message)) {
    engine::SideKey& slot = slots_[static_cast<std::size_t>(learningSlot_)];
    slot.message = static_cast<std::int32_t>(event.message);
    if (event.data > 0) slot.button = event.data;
    finishLearning();
    return false;
  }
  const bool passes = !rowCouldTake(event) || !started_ || inFront != foreground_.window || !foreground_.target ||
                      !foreground_.bounds.contains(event.x, event.y) || bypassHeld();
  if (passes) {
    if (rowCouldTake(event) && started_ && inFront != foreground_.window) recheck_ = true;
    passPress(event);
    return false;
  }
  switch (event.message) {
    case WM_LBUTTONDOWN_:
    case WM_RBUTTONDOWN_:
    case WM_MBUTTONDOWN_: {
      const Holder button = *PressOf(event.message, event.data);
      const bool fired = dispatch(static_cast<int>(button), event.at, button);
      swallowed_[Index(button)] = fired;
      return fired;
    }
    case WM_MOUSEWHEEL_: {
      const bool up = event.data > 0;
      const int row = up ? engine::WheelUpRow : engine::WheelDownRow;
      std::optional<Micros>& latch = up ? latchUp_ : latchDown_;
      if (!rows().wheelLatch) return dispatch(row, event.at, std::nullopt);
      if (latch) return true;
      if (!dispatch(row, event.at, std::nullopt)) return false;
      latch = event.at + Second;
      return true;
    }
    default: break;
  }
  // A side input: the first slot with its message; a slot with a button
  // value gives way to the first slot holding the event's own value.
  const auto message = static_cast<std::int32_t>(event.message);
  const auto slot = std::find_if(slots_.begin(), slots_.end(),
                                 [message](const engine::SideKey& k) { return k.learned() && k.message == message; });
  int row = -1;
  if (slot->button < 1) {
    row = engine::FirstSideKeyRow + static_cast<int>(slot - slots_.begin());
  } else {
    for (std::size_t j = 0; j < engine::SlotCount && row < 0; ++j)
      if (slots_[j].learned() && slots_[j].button == event.data) row = engine::FirstSideKeyRow + static_cast<int>(j);
  }
  const std::optional<Holder> button = event.message == WM_XBUTTONDOWN_ ? PressOf(event.message, event.data)
                                                                        : std::nullopt;
  const bool fired = row >= 0 && dispatch(row, event.at, button);
  if (button) swallowed_[Index(*button)] = fired;
  return fired;
}

bool EngineModel::dispatch(int row, Micros now, std::optional<Holder> button) {
  if (!rowBound(row)) return false;
  const auto index = static_cast<std::size_t>(row);
  const engine::RowSet& set = rows();
  // A press again without its release starts afresh.
  if (button) release(*button);
  const std::int32_t key = set.rows[index].key.code;
  if (key >= 1 && key <= 255) {
    const auto vk = static_cast<std::uint8_t>(key);
    const Holder holder = button.value_or(Holder::Tap);
    const engine::PressMode mode = button ? set.rows[index].mode : engine::PressMode::Tap;
    for (const Modifier& m : Modifiers) {
      const bool sameKey = std::find(m.names.begin(), m.names.end(), vk) != m.names.end();
      if ((set.rows[index].mods & m.bit) != 0 && !sameKey) press(m.vk, holder, set.realScanCodes);
    }
    if (mode == engine::PressMode::Hold) {
      press(vk, holder, set.realScanCodes);
    } else if (mode == engine::PressMode::Repeat) {
      press(vk, Holder::Tap, set.realScanCodes);
      release(Holder::Tap);
      repeats_[Index(*button)] = Repeat{now + config_.repeatMs * MicrosPerMs, vk, set.realScanCodes};
    } else {
      press(vk, holder, set.realScanCodes);
      release(holder);
    }
  }
  if (!set.delayClick) {
    click(row);
    return true;
  }
  const std::optional<Micros> wait = delay();
  if (!wait) {
    // A delay no clock can wait: the event passes, so nothing may stay held.
    if (button) release(*button);
    return false;
  }
  if (set.rows[index].action != engine::ActionNone) pending_[index] = Waiting{now + *wait, foreground_.window};
  return true;
}

void EngineModel::click(int row) {
  // Clicks that come back at once pass the engine untouched; held back,
  // they come through it later.
  const auto send = [this](std::uint32_t message) {
    out.push_back({false, message, false, false, clockMs});
    if (deferredDelivery) deferred_.push_back({message, clockMs * MicrosPerMs, cursorX, cursorY});
  };
  switch (rows().rows[static_cast<std::size_t>(row)].action) {
    case engine::ActionLeftClick:
      send(WM_LBUTTONDOWN_);
      send(WM_LBUTTONUP_);
      break;
    case engine::ActionRightClick:
      send(WM_RBUTTONDOWN_);
      send(WM_RBUTTONUP_);
      break;
    case engine::ActionDoubleLeft:
      for (int i = 0; i < 2; ++i) {
        send(WM_LBUTTONDOWN_);
        send(WM_LBUTTONUP_);
      }
      break;
    default: break;
  }
}

void EngineModel::ownClicksDelivered(bool engineHooked) {
  while (!deferred_.empty()) {
    const OwnClick click = deferred_.front();
    deferred_.pop_front();
    if (engineHooked) ownEvent(click);
  }
}

void EngineModel::ownEvent(const OwnClick& click) {
  // The program's own click is never mapped, but it may be the one to find
  // that another window came in front.
  advance(click.at);
  const ModelEvent event{click.message, 0, click.at, click.x, click.y, true, 0};
  if (rowCouldTake(event) && started_ && inFront != foreground_.window) recheck_ = true;
}

}  // namespace quorvane::testing
