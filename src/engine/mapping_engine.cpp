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

const RowSet& MappingEngine::rowsFor(const std::string& game) const {
  if (game.empty()) return config_;
  const auto own = config_.games.find(game);
  return own != config_.games.end() ? own->second : config_;
}

void MappingEngine::configure(const EngineConfig& config) {
  config_ = config;
  config_.repeatMs = std::clamp(config_.repeatMs, MinRepeatMs, MaxRepeatMs);
  config_.longMs = std::clamp(config_.longMs, MinLongMs, MaxLongMs);
  config_.doubleMs = std::clamp(config_.doubleMs, MinDoubleMs, MaxDoubleMs);
  rows_ = &rowsFor(foreground_.game);
  delay_ = DelayOf(rows_->delay);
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
  // A key or click the player asked for in a mapping that is now off is not theirs any more.
  releaseAll();
  dropPendingClicks();
}

void MappingEngine::setForeground(const ForegroundState& state) {
  // Held keys and a delayed click belong to the game they were made in, and
  // only while it is in front.
  if (state.window != foreground_.window || !state.target || state.game != foreground_.game) {
    releaseAll();
    dropPendingClicks();
  }
  foreground_ = state;
  rows_ = &rowsFor(foreground_.game);
  delay_ = DelayOf(rows_->delay);
}

void MappingEngine::forgetPresses() {
  pressSwallowed_ = {};
  releaseAll();
}

// --- the ledger

void MappingEngine::press(std::uint8_t vk, std::uint8_t owner, bool realScanCode) {
  const KeyLedger::Press pressed = ledger_.press(vk, owner, realScanCode);
  if (pressed.goesDown) sink_.sendKey(vk, true, pressed.realScanCode);
}

void MappingEngine::release(std::uint8_t owner) {
  // Another owner may still hold the same key: it goes up with the last one.
  ledger_.release(owner, [this](std::uint8_t vk, bool realScanCode) { sink_.sendKey(vk, false, realScanCode); });
  if (owner < PressRecordCount) repeats_[owner].reset();
}

void MappingEngine::releaseAll() {
  ledger_.releaseAll([this](std::uint8_t vk, bool realScanCode) { sink_.sendKey(vk, false, realScanCode); });
  repeats_ = {};
  // A tap held for its press time went up with the rest: its click is not
  // sent into whatever comes next. A press still telling tap from long or
  // double gives nothing.
  timedTaps_ = {};
  multi_ = {};
}

std::vector<std::uint8_t> MappingEngine::heldKeys() const { return ledger_.keys(); }

namespace {
// The modifiers in the order they go down, as left-hand keys.
constexpr std::pair<std::uint8_t, std::uint8_t> Modifiers[] = {
    {ModCtrl, 0xA2}, {ModShift, 0xA0}, {ModAlt, 0xA4}, {ModWin, 0x5B}};

// Whether `vk` is the modifier key `modifierVk` under any of its names.
bool SameModifier(std::uint8_t vk, std::uint8_t modifierVk) {
  switch (modifierVk) {
    case 0xA2: return vk == 0x11 || vk == 0xA2 || vk == 0xA3;
    case 0xA0: return vk == 0x10 || vk == 0xA0 || vk == 0xA1;
    case 0xA4: return vk == 0x12 || vk == 0xA4 || vk == 0xA5;
    default: return vk == 0x5B || vk == 0x5C;
  }
}
}  // namespace

void MappingEngine::pressModifiers(std::uint8_t vk, std::uint8_t mods, std::uint8_t owner, bool realScanCode) {
  // A row whose key is itself one of its modifiers presses it once.
  for (const auto& [bit, modifierVk] : Modifiers)
    if ((mods & bit) != 0 && !SameModifier(vk, modifierVk)) press(modifierVk, owner, realScanCode);
}

void MappingEngine::stroke(std::uint8_t vk, bool realScanCode) {
  press(vk, TapOwner, realScanCode);
  release(TapOwner);
}

void MappingEngine::fireRepeats(Micros now) {
  const Micros every = static_cast<Micros>(config_.repeatMs) * MicrosPerMs;
  for (auto& repeat : repeats_) {
    if (!repeat || repeat->next > now) continue;
    stroke(repeat->vk, repeat->realScanCode);
    // A late wake-up gives one stroke, not a burst of the ones it missed, and
    // the next one keeps half an interval off it: two strokes closer than
    // that read to a game as one press or as a double.
    const Micros onGrid = repeat->next + every;
    repeat->next = onGrid > now ? std::max(onGrid, now + every / 2) : now + every;
  }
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
  const std::int32_t key = rows_->rows[index].key.code;
  const std::int32_t action = rows_->rows[index].action;
  return (key >= 1 && key <= 255) || (action >= ActionLeftClick && action <= ActionDoubleLeft) ||
         (bindings::IsButtonRow(row) && bindings::HasLongOrDouble(rows_->rows[index]));
}

std::int32_t MappingEngine::rowAction(int row) const {
  return row >= 0 && row < RowCount ? rows_->rows[static_cast<std::size_t>(row)].action : 0;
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
  fireTimedTaps(now);
  fireMultiPresses(now);
  fireRepeats(now);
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
  for (const auto& repeat : repeats_)
    if (repeat) Earliest(next, repeat->next);
  for (const auto& tap : timedTaps_)
    if (tap) Earliest(next, tap->until);
  for (const MultiPress& multi : multi_) Earliest(next, multi.due);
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
  // What comes back into the hook while the engine injects runs no clock,
  // which would send the next waiting click between this one's down and up.
  // The engine's own clicks pass below; the user's events the system had
  // queued come in meanwhile too (it runs the hook for them while the click
  // goes out), and a release among them still goes with its press.
  if (!injecting_) advance(event.at);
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
  // The key state counts the program's own modifiers too: one it holds for
  // a combination is not the player's bypass.
  const bool ownCtrl = ledger_.holds(VK_LCONTROL_);
  const bool ownAlt = ledger_.holds(VK_LMENU_);
  const bool ownShift = ledger_.holds(VK_LSHIFT_);
  // All three are asked, in this order, as the bypass has always been read.
  if (!ownCtrl && !ownAlt && !ownShift) return keyboard_.anyKeyDown({VK_LCONTROL_, VK_LMENU_, VK_LSHIFT_});
  bool down = false;
  if (!ownCtrl) down = keyboard_.isKeyDown(VK_LCONTROL_) || down;
  if (!ownAlt) down = keyboard_.isKeyDown(VK_LMENU_) || down;
  if (!ownShift) down = keyboard_.isKeyDown(VK_LSHIFT_) || down;
  return down;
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
      return rowBound(up ? WheelUpRow : WheelDownRow) || (rows_->wheelLatch && wheelLatched(up));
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
  // What the press held goes up with its release.
  release(static_cast<std::uint8_t>(*record));
  if (swallowed) multiPressUp(*record, event.at);
  return Verdict(swallowed);
}

HookVerdict MappingEngine::buttonDown(int row, PressRecord record, Micros now) {
  const bool fired = multiPressDown(row, record, now) || dispatchRow(row, now, record);
  pressSwallowed_[record] = fired;
  return Verdict(fired);
}

HookVerdict MappingEngine::wheel(const MouseEvent& event) {
  if (event.mouseData == 0) return HookVerdict::Pass;
  const bool up = event.mouseData > 0;
  const int row = up ? WheelUpRow : WheelDownRow;
  std::optional<Micros>& latch = up ? wheelUpUntil_ : wheelDownUntil_;
  // A wheel notch has no release: it taps whatever its row's mode.
  if (!rows_->wheelLatch) return Verdict(dispatchRow(row, event.at, std::nullopt));
  if (latch) return HookVerdict::Swallow;
  if (!dispatchRow(row, event.at, std::nullopt)) return HookVerdict::Pass;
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
  // A side button holds until the release paired with its press; another
  // side input has no release and taps.
  const std::optional<PressRecord> record = event.message == WM_XBUTTONDOWN_ ? sideButtonRecord(event.mouseData)
                                                                             : std::nullopt;
  const bool fired = row >= 0 &&
                     ((record && multiPressDown(row, *record, event.at)) || dispatchRow(row, event.at, record));
  if (record) pressSwallowed_[*record] = fired;
  return Verdict(fired);
}

void MappingEngine::capture(const MouseEvent& event) {
  SideKey& slot = slots_[static_cast<std::size_t>(learning_.slot)];
  slot.message = static_cast<std::int32_t>(event.message);
  // A zero or negative value leaves the button value 0, which accepts any.
  if (event.mouseData > 0) slot.button = event.mouseData;
  finishLearning();
}

bool MappingEngine::dispatchRow(int row, Micros now, std::optional<PressRecord> record) {
  if (!rowBound(row)) return false;
  const auto index = static_cast<std::size_t>(row);
  const RowSet& rows = *rows_;
  const std::int32_t key = rows.rows[index].key.code;
  // A button pressed again before its release let go (a lost release) starts afresh.
  if (record) release(static_cast<std::uint8_t>(*record));
  const PressMode mode = record ? rows.rows[index].mode : PressMode::Tap;
  // A tap held for the press time: its key and modifiers go up when it is
  // over, and the click follows the up. (A delay no clock can wait sends
  // the key alone, at once, as before.)
  const bool timed = key >= 1 && key <= 255 && mode == PressMode::Tap && rows.tapMs > 0 && (!rows.delayClick || delay_);
  if (timed) {
    // The row's earlier tap, still down, ends now: one key cannot go down twice.
    if (timedTaps_[index]) finishTimedTap(row, now);
    const auto vk = static_cast<std::uint8_t>(key);
    const auto mods = static_cast<std::uint8_t>(rows.rows[index].mods & AllMods);
    pressModifiers(vk, mods, TimedTapOwner(row), rows.realScanCodes);
    press(vk, TimedTapOwner(row), rows.realScanCodes);
    timedTaps_[index] = TimedTap{now + static_cast<Micros>(rows.tapMs) * MicrosPerMs, foreground_.window,
                                 rows.rows[index].action != ActionNone};
    return true;
  }
  // The key always goes first; the delay is the gap between key and click.
  if (key >= 1 && key <= 255) {
    const auto vk = static_cast<std::uint8_t>(key);
    const auto mods = static_cast<std::uint8_t>(rows.rows[index].mods & AllMods);
    const std::uint8_t owner = record ? static_cast<std::uint8_t>(*record) : TapOwner;
    pressModifiers(vk, mods, owner, rows.realScanCodes);
    switch (mode) {
      case PressMode::Hold: press(vk, owner, rows.realScanCodes); break;
      case PressMode::Repeat:
        // The modifiers stay down while the key repeats, as on a keyboard.
        stroke(vk, rows.realScanCodes);
        repeats_[*record] = Repeat{now + static_cast<Micros>(config_.repeatMs) * MicrosPerMs, vk, rows.realScanCodes};
        break;
      default:
        press(vk, owner, rows.realScanCodes);
        release(owner);
        break;
    }
  }
  if (rows.delayClick) {
    if (!delay_) {
      // A delay no clock can wait: the event passes and so will its release,
      // so nothing stays held; the key stays sent.
      if (record) release(static_cast<std::uint8_t>(*record));
      return false;
    }
    scheduleClick(row, now);
  } else {
    performAction(row);
  }
  return true;
}

void MappingEngine::scheduleClick(int row, Micros now) {
  // The delay is the gap between the key and the click; pressing again
  // within it starts it afresh: one click.
  const auto index = static_cast<std::size_t>(row);
  const Micros keySent = clock_ ? std::max(now, clock_->now()) : now;
  if (delay_ && rows_->rows[index].action != ActionNone)
    pending_[index] = PendingClick{keySent + *delay_, foreground_.window};
}

// --- the press time

void MappingEngine::finishTimedTap(int row, Micros now) {
  const auto index = static_cast<std::size_t>(row);
  const TimedTap tap = *timedTaps_[index];
  timedTaps_[index].reset();
  release(TimedTapOwner(row));
  // The click follows the up, in the window the key went to.
  if (!tap.click || !started_ || !foreground_.target || foreground_.window != tap.window) return;
  if (rows_->delayClick) scheduleClick(row, now);
  else performAction(row);
}

void MappingEngine::fireTimedTaps(Micros now) {
  for (int row = 0; row < RowCount; ++row) {
    const auto& tap = timedTaps_[static_cast<std::size_t>(row)];
    if (tap && tap->until <= now) finishTimedTap(row, tap->until);
  }
}

// --- long and double presses

void MappingEngine::pressChord(std::int32_t key, std::uint8_t mods, std::uint8_t owner) {
  if (!bindings::IsSendableKey(key)) return;
  const auto vk = static_cast<std::uint8_t>(key);
  pressModifiers(vk, static_cast<std::uint8_t>(mods & AllMods), owner, rows_->realScanCodes);
  press(vk, owner, rows_->realScanCodes);
}

bool MappingEngine::multiPressDown(int row, PressRecord record, Micros now) {
  if (!bindings::IsButtonRow(row)) return false;
  MultiPress& multi = multi_[record];
  const bindings::Row& r = rows_->rows[static_cast<std::size_t>(row)];
  // A second press within the wait after the first release: the double key,
  // down until this press's release, and no tap.
  if (multi.phase == MultiPress::Phase::Waiting && multi.row == row && multi.due && now < *multi.due &&
      bindings::IsSendableKey(r.doubleKey)) {
    release(static_cast<std::uint8_t>(record));
    pressChord(r.doubleKey, r.doubleMods, static_cast<std::uint8_t>(record));
    multi = {MultiPress::Phase::DoubleHeld, row, std::nullopt};
    return true;
  }
  // A tap still waiting for a second press of another row is sent now.
  if (multi.phase == MultiPress::Phase::Waiting) {
    const int waiting = multi.row;
    multi = {};
    sendTap(waiting, now);
  }
  if (!bindings::HasLongOrDouble(r)) return false;
  release(static_cast<std::uint8_t>(record));
  std::optional<Micros> longAt;
  if (bindings::IsSendableKey(r.longKey)) longAt = now + static_cast<Micros>(config_.longMs) * MicrosPerMs;
  multi = {MultiPress::Phase::Down, row, longAt};
  return true;
}

void MappingEngine::multiPressUp(PressRecord record, Micros now) {
  MultiPress& multi = multi_[record];
  switch (multi.phase) {
    case MultiPress::Phase::Down: {
      // Released before the long press: a tap, at once or after the wait for a second press.
      const bindings::Row& r = rows_->rows[static_cast<std::size_t>(multi.row)];
      if (bindings::IsSendableKey(r.doubleKey)) {
        multi = {MultiPress::Phase::Waiting, multi.row, now + static_cast<Micros>(config_.doubleMs) * MicrosPerMs};
        return;
      }
      const int row = multi.row;
      multi = {};
      sendTap(row, now);
      return;
    }
    case MultiPress::Phase::LongHeld:
    case MultiPress::Phase::DoubleHeld: multi = {}; return;
    default: return;
  }
}

void MappingEngine::fireMultiPresses(Micros now) {
  for (std::size_t record = 0; record < PressRecordCount; ++record) {
    MultiPress& multi = multi_[record];
    if (!multi.due || *multi.due > now) continue;
    const Micros due = *multi.due;
    if (multi.phase == MultiPress::Phase::Down) {
      // Still down at the long press: the long key, until the release.
      const bindings::Row& r = rows_->rows[static_cast<std::size_t>(multi.row)];
      multi = {MultiPress::Phase::LongHeld, multi.row, std::nullopt};
      pressChord(r.longKey, r.longMods, static_cast<std::uint8_t>(record));
    } else if (multi.phase == MultiPress::Phase::Waiting) {
      // No second press in time: the tap.
      const int row = multi.row;
      multi = {};
      sendTap(row, due);
    }
  }
}

void MappingEngine::sendTap(int row, Micros now) {
  // The row's tap action, its mode not used: the key as a tap, then its click.
  if (!armed() || !foreground_.target) return;
  const auto index = static_cast<std::size_t>(row);
  const bindings::Row& r = rows_->rows[index];
  const bool key = r.key.code >= 1 && r.key.code <= 255;
  const bool action = r.action >= ActionLeftClick && r.action <= ActionDoubleLeft;
  if (key || action) dispatchRow(row, now, std::nullopt);
}

void MappingEngine::performAction(int row) {
  if (row < 0 || row >= RowCount) return;
  // The clicks come back into the hook at once on Windows: they must pass.
  const bool wasInjecting = injecting_;
  injecting_ = true;
  switch (rows_->rows[static_cast<std::size_t>(row)].action) {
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
  releaseAll();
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
