#pragma once
// Every user setting as one plain struct, described once as a constant table
// of fields in the file's order: key, where the value lives, how its text is
// read and written, and its default. Loading and saving walk the table, so
// they always agree on keys, order, notation and defaults. The store reads
// and writes the file only; what a value does to the main window is the
// window's own apply step.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile.h"
#include "ui_text/language.h"

namespace quorvane::settings {

inline constexpr int SideKeySlots = 4;
inline constexpr int MappingRows = 9;
inline constexpr std::string_view DefaultTarget = "war3.exe";

// How a row presses its key while its button is down.
enum class PressMode : std::uint8_t {
  Tap = 0,     // one stroke at the press
  Hold = 1,    // down at the press, up at the release
  Repeat = 2,  // a stroke at the press, then one every repeatMs while held
};

// The modifiers a row adds to its key, as bits of one mask.
inline constexpr std::uint8_t ModCtrl = 1;
inline constexpr std::uint8_t ModShift = 2;
inline constexpr std::uint8_t ModAlt = 4;
inline constexpr std::uint8_t ModWin = 8;
inline constexpr std::uint8_t AllMods = ModCtrl | ModShift | ModAlt | ModWin;

// Whether a virtual-key code can be the key of a system-wide hotkey: any
// code but the mouse buttons' and the modifier keys' own.
bool IsHotKeyCode(std::int32_t code);

// The rows of a game that has rows of its own, kept in the section
// "Game:<process name>". A new one is a fresh row set: every field at its
// default, whatever the main rows hold.
struct GameRows {
  GameRows();
  explicit GameRows(std::string processName) : GameRows() { process = std::move(processName); }

  std::string process;  // as the target list holds it
  std::array<std::int16_t, MappingRows> keyCodes{};
  std::array<std::int32_t, MappingRows> actions{};
  std::array<PressMode, MappingRows> modes{};
  std::array<std::uint8_t, MappingRows> mods{};
  bool delayClick{};
  double delay{};
  bool wheelReset{};
  bool realScanCodes{};

  bool operator==(const GameRows&) const = default;
};

// A fresh Settings holds every field's default: what a first start without
// a settings file shows.
struct Settings {
  Settings();

  // --- section "Quorvane"
  // "CustomMKA0".."CustomMKA3": the learned side key's message, 0 for none.
  std::array<std::int32_t, SideKeySlots> sideKeyMessage{};
  // "CustomMKB0".."CustomMKB3": its button value (mouseData), 0 for none.
  std::array<std::int32_t, SideKeySlots> sideKeyButton{};
  // "svWaitTime": the click delay in milliseconds as the file gives it; the
  // spin control clamps and rounds it when it is applied.
  double delay{};
  // "IsWaitTime", "WheelReset", "AllWindHook": the three check boxes, ticked
  // or not. The file holds 0 or 1; a box loads ticked only from exactly 1.
  bool delayClick{};
  bool wheelReset{};
  bool allWindows{};
  // "TxtHotKey0".."TxtHotKey8": key codes, -1 for an empty key field.
  std::array<std::int16_t, MappingRows> keyCodes{};
  // "cb0".."cb8": the action lists' indexes, kept raw: a list refuses one
  // outside its items when it is applied.
  std::array<std::int32_t, MappingRows> actions{};
  // "StartBool": the mapping was on.
  bool started{};
  // "Windows" (and "WindowsUtf8" for the names the file's code page cannot
  // hold): the target list in order.
  std::vector<std::string> targets;
  // "RealScanCodes": keys go out with their own scan codes instead of 255.
  bool realScanCodes{};
  // "Language": the interface language the user chose; none when the file
  // names none (or names another), and then the system's language decides.
  std::optional<ui_text::Language> language;
  // "Mode0".."Mode8": how each row presses.
  std::array<PressMode, MappingRows> modes{};
  // "Mods0".."Mods8": the modifiers each row adds, ModCtrl..ModWin.
  std::array<std::uint8_t, MappingRows> mods{};
  // "RepeatMs": the interval of a repeating row, 20..1000 ms.
  std::int32_t repeatMs{};
  // "Log": the diagnostic log is written.
  bool traceLog{};
  // "ToggleHotKey": the virtual-key code of the hotkey that starts and stops
  // the mapping from anywhere, 0 for none; "ToggleHotKeyMods": its
  // modifiers, ModCtrl..ModWin.
  std::int32_t toggleHotKey{};
  std::uint8_t toggleHotKeyMods{};

  // --- section "Main"
  // "Launch": when the program was last started, "YYYY-MM-DD HH:NN".
  std::string launchStamp;

  // --- sections "Game:<process name>"
  // The games of the target list that have rows of their own, in list order.
  std::vector<GameRows> games;

  bool operator==(const Settings&) const = default;
};

// Every key of the table, in the file's order.
enum class Key : std::uint8_t {
  SideKeyMessage0,
  SideKeyButton0,
  SideKeyMessage1,
  SideKeyButton1,
  SideKeyMessage2,
  SideKeyButton2,
  SideKeyMessage3,
  SideKeyButton3,
  Delay,
  DelayClick,
  WheelReset,
  AllWindows,
  KeyCode0,
  KeyCode1,
  KeyCode2,
  KeyCode3,
  KeyCode4,
  KeyCode5,
  KeyCode6,
  KeyCode7,
  KeyCode8,
  Action0,
  Action1,
  Action2,
  Action3,
  Action4,
  Action5,
  Action6,
  Action7,
  Action8,
  Started,
  Targets,
  TargetSpellings,
  RealScanCodes,
  Language,
  Mode0,
  Mode1,
  Mode2,
  Mode3,
  Mode4,
  Mode5,
  Mode6,
  Mode7,
  Mode8,
  Mods0,
  Mods1,
  Mods2,
  Mods3,
  Mods4,
  Mods5,
  Mods6,
  Mods7,
  Mods8,
  RepeatMs,
  TraceLog,
  ToggleHotKey,
  ToggleHotKeyMods,
  LaunchStamp,
  Count
};
inline constexpr std::size_t KeyCount = static_cast<std::size_t>(Key::Count);

// Every key of a game's own section, in the file's order.
enum class GameKey : std::uint8_t {
  KeyCode0,
  KeyCode1,
  KeyCode2,
  KeyCode3,
  KeyCode4,
  KeyCode5,
  KeyCode6,
  KeyCode7,
  KeyCode8,
  Action0,
  Action1,
  Action2,
  Action3,
  Action4,
  Action5,
  Action6,
  Action7,
  Action8,
  Mode0,
  Mode1,
  Mode2,
  Mode3,
  Mode4,
  Mode5,
  Mode6,
  Mode7,
  Mode8,
  Mods0,
  Mods1,
  Mods2,
  Mods3,
  Mods4,
  Mods5,
  Mods6,
  Mods7,
  Mods8,
  DelayClick,
  Delay,
  WheelReset,
  RealScanCodes,
  Count
};
inline constexpr std::size_t GameKeyCount = static_cast<std::size_t>(GameKey::Count);

enum class ReadOutcome : std::uint8_t {
  Missing,    // no value (missing key, empty value, no file): the field keeps its default
  Taken,      // the value was read into its field
  Malformed,  // a value the key's rule does not take: the field keeps its default
};

enum class WriteOutcome : std::uint8_t {
  Unchanged,  // the file holds this value already: not written again
  Written,
  Failed,   // the value did not reach the file: the save as a whole failed
  TooLong,  // longer than a profile value can be: not written, the file keeps its previous value
};

inline constexpr std::string_view MainSection = "Main";
inline constexpr std::string_view GameSectionPrefix = "Game:";

// One field of the table: its key and section, how the text of the file
// goes into the record and how the record's value becomes that text, and
// the default as the file would hold it (read into a fresh record through
// the same rule).
template <class Record, class Id>
struct FieldInfo {
  Id id;
  std::string_view section;  // empty in a game's table: the game's own section
  std::string_view key;
  ReadOutcome (*read)(std::string_view text, Record& into);
  std::string (*write)(const Record& from);
  std::string_view defaultText;
  // Read past the 254-unit cut of a plain read (the target list).
  bool wholeValue = false;
};

using Field = FieldInfo<Settings, Key>;
using GameField = FieldInfo<GameRows, GameKey>;

// The tables, in the file's order; a field's place is its id.
std::span<const Field> Fields();
std::span<const GameField> GameFields();

// An outcome for every key of the table, looked up by key.
template <class Outcome>
class Report {
 public:
  Outcome operator[](Key key) const { return outcomes_[static_cast<std::size_t>(key)]; }
  Outcome& operator[](Key key) { return outcomes_[static_cast<std::size_t>(key)]; }
  const std::array<Outcome, KeyCount>& all() const { return outcomes_; }

 private:
  std::array<Outcome, KeyCount> outcomes_{};
};
using LoadReport = Report<ReadOutcome>;
using SaveReport = Report<WriteOutcome>;

// Why a file that is there was not read.
enum class UnreadableWhy : std::uint8_t {
  Held,      // another program holds it (or it could not be read for another reason)
  Damaged,   // not a settings file: NUL bytes, or content without any section of the program's
  LinkLoop,  // symbolic links that lead round in a circle
};

// A value in the file that its key's rule refused, and what stands in for it.
struct RefusedValue {
  std::string section;
  std::string key;
  std::string value;
  std::string usedInstead;  // as the file would hold it
};

struct LoadResult {
  Settings settings;
  LoadReport report;
  // Readable: read. Missing: a first start. Unreadable: there, but it could
  // not be read in the time loading waits, or is no settings file; the
  // defaults stand in for it and the file must not be written over. Folder:
  // a folder is in the way.
  platform::FileState file = platform::FileState::Missing;
  UnreadableWhy why = UnreadableWhy::Held;  // when Unreadable
  // Every refused value, the games' sections included, in the file's order.
  std::vector<RefusedValue> refused;
};

// How long loading keeps trying a file that is there but cannot be read.
inline constexpr std::uint32_t UnreadableRetryMs = 100;
inline constexpr int UnreadableRetries = 10;

// Reads every key once, in the table's order, then the sections of the
// games in the target list. A file that is there but cannot be read is tried
// again for about a second; so is one that stopped being readable while it
// was read.
LoadResult Load(platform::Profile& profile, const std::string& file);

// What a first start runs with, when there is no settings file at all: the
// defaults, but keys go out with their own scan codes, which every game
// reads. A file without the key keeps the default, so nothing a player set
// changes.
Settings FirstStartSettings();

// The rows the file keeps in a game's own section, whether the game is
// listed or not (a game that left the list keeps its section); none when
// the file has no such section or cannot be read.
std::optional<GameRows> LoadGame(platform::Profile& profile, const std::string& file, std::string_view process);

// Why a save did not reach the file; the file is then as it was.
enum class SaveProblem : std::uint8_t {
  None,
  ReadOnlyFile,    // the file is read-only
  ReadOnlyFolder,  // the folder may not be written to
  Locked,          // another program holds the file
  FolderInTheWay,  // a folder has the file's name
  LinkLoop,        // the file is a symbolic link that leads round in a circle
  Damaged,         // the file has stopped being a settings file since it was read
  Failed,          // anything else: a full disk (the copy did not read back whole), a lost drive
};

struct SaveResult {
  SaveReport report;
  SaveProblem problem = SaveProblem::None;
  bool saved() const { return problem == SaveProblem::None; }
};

// Where a save builds the file before it takes the file's place.
std::string SaveCopyPath(const std::string& file);

// Writes the settings into a copy of the file beside it (unknown sections
// and keys come along) and then puts the copy in the file's place in one
// step, so the file is always either the old one or the new one, whole. The
// file is read once and the copy written once; the copy replaces the file
// only when it reads back exactly as written. A file that is a symbolic
// link keeps its link: the copy goes beside the file the link leads to, and
// replaces that. A game's rows go into the section the file already has for
// that game, under whatever spelling.
// With `since` (what the file is known to hold), only the values that differ
// from it are written, and nothing at all when none does. Game sections are
// written with the main section; the section of a listed game without rows of
// its own goes; sections of games no longer listed stay.
SaveResult Save(platform::Profile& profile, const std::string& file, const Settings& settings,
                const Settings* since = nullptr);

}  // namespace quorvane::settings
