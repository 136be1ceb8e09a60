#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "bindings/rows.h"
#include "platform/screen_rect.h"

namespace quorvane::engine {

// The rows and their vocabulary are the bindings' own; the engine acts on them.
using bindings::ActionDoubleLeft;
using bindings::ActionLeftClick;
using bindings::ActionNone;
using bindings::ActionRightClick;
using bindings::AllMods;
using bindings::FirstSideKeyRow;
using bindings::ModAlt;
using bindings::ModCtrl;
using bindings::ModShift;
using bindings::ModWin;
using bindings::MouseAction;
using bindings::PressMode;
using bindings::Row;
using bindings::RowCount;
using bindings::RowSet;
using bindings::SlotCount;
using bindings::WheelDownRow;
using bindings::WheelUpRow;

// A learned side input: the hook message and the whole mouseData value. A
// message of 0 is a slot never learned; a button value below 1 accepts any.
struct SideKey {
  std::int32_t message = 0;
  std::int32_t button = 0;
  bool learned() const { return message != 0; }
  bool operator==(const SideKey&) const = default;
};
using SideKeys = std::array<SideKey, SlotCount>;

// Microseconds on the hook thread's monotonic clock: every event carries its
// moment, and the engine's timings are deadlines on this clock.
using Micros = std::int64_t;
inline constexpr Micros MicrosPerMs = 1000;
// A bound wheel direction fires once, then stays latched this long.
inline constexpr Micros WheelLatchTime = 1000 * MicrosPerMs;
// Learning a side key counts down these seconds.
inline constexpr int LearningSeconds = 6;

// A stroke repeats this often while a repeat row's button is held, unless
// the user sets otherwise (milliseconds).
inline constexpr int DefaultRepeatMs = 50;
inline constexpr int MinRepeatMs = 20;
inline constexpr int MaxRepeatMs = 1000;

// The long-press and double-press times (milliseconds), unless the user sets otherwise.
inline constexpr int DefaultLongMs = 400;
inline constexpr int MinLongMs = 150;
inline constexpr int MaxLongMs = 2000;
inline constexpr int DefaultDoubleMs = 250;
inline constexpr int MinDoubleMs = 100;
inline constexpr int MaxDoubleMs = 600;

// Everything the user sets that the engine acts on, pushed in as a whole
// whenever it changes; in force from the next event. The main rows, and the
// rows of games that have their own, by the executable's name in lower case.
struct EngineConfig : RowSet {
  int repeatMs = DefaultRepeatMs;
  // A button still down this long after its press gives its row's long key;
  // a second press within doubleMs of the release gives its double key.
  int longMs = DefaultLongMs;
  int doubleMs = DefaultDoubleMs;
  std::map<std::string, RowSet> games;
  bool operator==(const EngineConfig&) const = default;
};

// Learning a side-key slot: the countdown the window shows.
struct LearningState {
  bool active = false;
  int slot = 0;
  int ticks = 0;  // seconds elapsed, 0..5
  bool operator==(const LearningState&) const = default;
};

// The window in front as the gate judged it: whether rows act there and
// where it lies. Events outside its rectangle are not the game's (the
// taskbar, the tray, a second monitor) and pass.
struct ForegroundState {
  std::uintptr_t window = 0;  // 0: no window
  bool target = false;
  platform::Rect bounds;
  // Its executable's name in lower case: a game with rows of its own uses them.
  std::string game;
  bool operator==(const ForegroundState&) const = default;
};

}  // namespace quorvane::engine
