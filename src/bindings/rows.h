#pragma once
// The rows of bindings: what each mouse input does. One row type and one
// row-set type for the whole program: the window edits them as values, the
// engine acts on them, the settings file keeps them (the main rows, a
// game's own rows and the rows of a layer are the same record in sections
// of different names).
#include <array>
#include <cstdint>
#include <string>

namespace quorvane::bindings {

// Rows: 0 left, 1 right, 2 middle button, 3 wheel up, 4 wheel down, 5..8 the
// side-key slots 0..3.
inline constexpr int RowCount = 9;
inline constexpr int SlotCount = 4;
inline constexpr int FirstSideKeyRow = 5;
inline constexpr int WheelUpRow = 3;
inline constexpr int WheelDownRow = 4;

// Whether a row's input is a button, with a release (not a wheel direction).
constexpr bool IsButtonRow(int row) { return row >= 0 && row < RowCount && row != WheelUpRow && row != WheelDownRow; }

// The click a row performs after its key; the index of the action list's item.
enum MouseAction : std::int32_t { ActionNone = 0, ActionLeftClick = 1, ActionRightClick = 2, ActionDoubleLeft = 3 };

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

// Press time: how long a tap's key stays down (milliseconds).
inline constexpr int MinTapMs = 0;
inline constexpr int MaxTapMs = 200;

// A row's key as its key field binds it: the code sent and the name shown.
// The code is the name's, except for a key typed that has no name of its
// own (shown "Err"): it is sent by its code, but the file keeps the code of
// the name, so it is not kept.
struct RowKey {
  std::int32_t code = 0;
  std::string name;
  bool operator==(const RowKey&) const = default;
};

// The field's text becomes `name`: the row binds the code of the name, and
// nothing changes when the key has that name already.
void NameKey(RowKey& key, const std::string& name);
// The key a settings file's code stands for, bound as its name would be.
void LoadKey(RowKey& key, std::int16_t code);
// The key a fresh row binds for a settings file's code.
RowKey KeyOfCode(std::int16_t code);
// The code the settings file keeps for the key: the code of its name, -1 for none.
std::int16_t KeptCode(const RowKey& key);

// A key sent by code alone (a long or double press): 0 for none, 1..255 a key.
constexpr bool IsSendableKey(std::int32_t code) { return code >= 1 && code <= 255; }

// One binding: what one mouse input does.
struct Row {
  RowKey key;
  std::int32_t action = ActionNone;  // MouseAction; -1: a list without a selection
  PressMode mode = PressMode::Tap;
  std::uint8_t mods = 0;  // ModCtrl | ModShift | ModAlt | ModWin
  // Button rows only: the key sent while the button stays down past the
  // long-press time, and the one sent for a second press within the
  // double-press time, each with its own modifiers; 0 for none.
  std::int32_t longKey = 0;
  std::uint8_t longMods = 0;
  std::int32_t doubleKey = 0;
  std::uint8_t doubleMods = 0;
  bool operator==(const Row&) const = default;
};

// One set of rows with what goes with them: the main rows, a game's own,
// or a layer's.
struct RowSet {
  std::array<Row, RowCount> rows{};
  bool delayClick = false;  // the click follows the key after delay
  // Milliseconds, as the spin control reported it (the engine gets it within range).
  double delay = 10;
  bool wheelLatch = false;     // a bound wheel direction fires once a second at most
  bool realScanCodes = false;  // keys go out with their own scan codes
  std::int32_t tapMs = 0;      // how long a tap's key stays down
  bool operator==(const RowSet&) const = default;
};

// How a row presses: wheel rows have no release, so they always tap.
PressMode EffectiveMode(const RowSet& set, int row);

// Whether a row acts by its tap, long and double actions: a button row with
// a long or a double key waits to tell them apart.
bool HasLongOrDouble(const Row& row);

}  // namespace quorvane::bindings
