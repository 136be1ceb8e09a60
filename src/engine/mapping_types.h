#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "platform/screen_rect.h"

namespace quorvane::engine {

// Rows: 0 left, 1 right, 2 middle button, 3 wheel up, 4 wheel down, 5..8 the
// side-key slots 0..3.
inline constexpr int RowCount = 9;
inline constexpr int SlotCount = 4;
inline constexpr int FirstSideKeyRow = 5;
inline constexpr int WheelUpRow = 3;
inline constexpr int WheelDownRow = 4;

// The click a row performs after its key; the index of the action list's item.
enum MouseAction : std::int32_t { ActionNone = 0, ActionLeftClick = 1, ActionRightClick = 2, ActionDoubleLeft = 3 };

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

// How a row presses its key: once per press (tap), down for as long as the
// button is (hold), or again and again while the button is held (repeat).
// Wheel rows have no release: they always tap.
enum class PressMode : std::uint8_t { Tap = 0, Hold = 1, Repeat = 2 };

// The modifiers a row adds to its key, as a mask.
inline constexpr std::uint8_t ModCtrl = 1;
inline constexpr std::uint8_t ModShift = 2;
inline constexpr std::uint8_t ModAlt = 4;
inline constexpr std::uint8_t ModWin = 8;
inline constexpr std::uint8_t AllMods = ModCtrl | ModShift | ModAlt | ModWin;

// A stroke repeats this often while a repeat row's button is held, unless
// the user sets otherwise (milliseconds).
inline constexpr int DefaultRepeatMs = 50;
inline constexpr int MinRepeatMs = 20;
inline constexpr int MaxRepeatMs = 1000;

// One set of rows with what goes with them: the main rows, or a game's own.
struct RowSet {
  std::array<std::int32_t, RowCount> keyCodes{};  // virtual-key codes; 1..255 can be sent
  std::array<std::int32_t, RowCount> actions{};   // MouseAction values
  std::array<PressMode, RowCount> modes{};
  std::array<std::uint8_t, RowCount> mods{};  // ModCtrl | ModShift | ModAlt | ModWin
  bool wheelLatch = false;                    // a bound wheel direction fires once a second at most
  bool delayClick = false;                    // the click follows the key after delayMs
  double delayMs = 0;
  bool realScanCodes = false;  // keys go out with their own scan codes
  bool operator==(const RowSet&) const = default;
};

// Everything the user sets that the engine acts on, pushed in as a whole
// whenever it changes; in force from the next event. The main rows, and the
// rows of games that have their own, by the executable's name in lower case.
struct EngineConfig : RowSet {
  int repeatMs = DefaultRepeatMs;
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
