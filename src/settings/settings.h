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

#include "bindings/rows.h"
#include "platform/profile.h"
#include "ui_text/language.h"

namespace quorvane::settings {

inline constexpr int SideKeySlots = 4;
inline constexpr int MappingRows = bindings::RowCount;
inline constexpr std::string_view DefaultTarget = "war3.exe";

// The modifier bits of a row and of the start/stop hotkey are the bindings' own.
using bindings::AllMods;
using bindings::ModAlt;
using bindings::ModCtrl;
using bindings::ModShift;
using bindings::ModWin;
using bindings::PressMode;
using bindings::RowSet;

// Whether a virtual-key code can be the key of a system-wide hotkey: any
// code but the mouse buttons' and the modifier keys' own.
bool IsHotKeyCode(std::int32_t code);

// The long-press and double-press times, and the layer button (milliseconds; a row).
inline constexpr std::int32_t DefaultLongMs = 400;
inline constexpr std::int32_t MinLongMs = 150;
inline constexpr std::int32_t MaxLongMs = 2000;
inline constexpr std::int32_t DefaultDoubleMs = 250;
inline constexpr std::int32_t MinDoubleMs = 100;
inline constexpr std::int32_t MaxDoubleMs = 600;
inline constexpr std::int32_t NoLayerRow = -1;

// A game that has rows of its own, kept in the section "Game:<process
// name>", and the rows of its own layer, in "Layer:<process name>". A new
// one is a fresh row set: every field at its default, whatever the main
// rows hold.
struct GameRows {
  GameRows() = default;
  explicit GameRows(std::string processName) : process(std::move(processName)) {}
  GameRows(std::string processName, const RowSet& own) : process(std::move(processName)), rows(own) {}

  std::string process;  // as the target list holds it
  RowSet rows;
  std::optional<RowSet> layer;  // none: the file has no layer section for it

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
  // "AllWindHook": every window is mapped, not only the games of the list.
  // The file holds 0 or 1; a box loads ticked only from exactly 1.
  bool allWindows{};
  // The main rows, in the row-set keys of this section (see RowSetFields):
  // key codes ("TxtHotKey<n>", -1 for an empty field), the action lists'
  // indexes kept raw ("cb<n>": a list refuses one outside its items when it
  // is applied), press modes, modifiers, the delay as the file gives it, the
  // check boxes, long and double keys and the press time.
  RowSet rows;
  // "StartBool": the mapping was on.
  bool started{};
  // "Windows" (and "WindowsUtf8" for the names the file's code page cannot
  // hold): the target list in order.
  std::vector<std::string> targets;
  // "Language": the interface language the user chose; none when the file
  // names none (or names another), and then the system's language decides.
  std::optional<ui_text::Language> language;
  // "RepeatMs": the interval of a repeating row, 20..1000 ms.
  std::int32_t repeatMs{};
  // "Log": the diagnostic log is written.
  bool traceLog{};
  // "ToggleHotKey": the virtual-key code of the hotkey that starts and stops
  // the mapping from anywhere, 0 for none; "ToggleHotKeyMods": its
  // modifiers, ModCtrl..ModWin.
  std::int32_t toggleHotKey{};
  std::uint8_t toggleHotKeyMods{};

  // "LongMs", "DoubleMs": when a held button becomes a long press, and how
  // soon a second press makes a double press. "LayerRow": the row whose
  // button shifts to the layer's rows, NoLayerRow for none.
  std::int32_t longMs{};
  std::int32_t doubleMs{};
  std::int32_t layerRow{};

  // --- section "Layer": the layer's rows for the main rows; none when the
  // file has no such section and the player made none.
  std::optional<RowSet> layer;

  // --- section "Main"
  // "Launch": when the program was last started, "YYYY-MM-DD HH:NN".
  std::string launchStamp;

  // --- sections "Game:<process name>"
  // The games of the target list that have rows of their own, in list order.
  std::vector<GameRows> games;

  bool operator==(const Settings&) const = default;
};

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
inline constexpr std::string_view LayerSection = "Layer";
inline constexpr std::string_view GameLayerSectionPrefix = "Layer:";

// One key of a section as load and save walk it: its section (empty in a
// row-set section's list: that section), its key, how the text of the file
// goes into the record and how the record's value becomes that text, and
// the default as the file would hold it (read into a fresh record through
// the same rule). The lists are made from the tables in settings_fields.cpp:
// a row-set section's table names each row key once, and the main section
// nests that table among its own keys.
template <class Record>
struct FieldInfo {
  std::string_view section;
  std::string key;
  ReadOutcome (*reader)(std::string_view text, Record& into, int row) = nullptr;
  std::string (*writer)(const Record& from, int row) = nullptr;
  int row = -1;  // the row a per-row key stands for
  std::string_view defaultText;
  // Read past the 254-unit cut of a plain read (the target list).
  bool wholeValue = false;
  // A key newer than the files players have: written only once it is set
  // (or the file has it already), so that saving an older file adds only
  // what the player changed.
  bool onlyWhenSet = false;

  ReadOutcome read(std::string_view text, Record& into) const { return reader(text, into, row); }
  std::string write(const Record& from) const { return writer(from, row); }
};

using Field = FieldInfo<Settings>;
using RowSetField = FieldInfo<RowSet>;

// Every key in the file's order: the main section's, and a row-set
// section's (a game's own rows, a layer's).
std::span<const Field> Fields();
std::span<const RowSetField> RowSetFields();

// An outcome for every key of the main list, looked up by key.
template <class Outcome>
class Report {
 public:
  Report() : outcomes_(Fields().size()) {}
  Outcome operator[](std::string_view key) const { return outcomes_.at(IndexOf(key)); }
  Outcome& operator[](std::string_view key) { return outcomes_.at(IndexOf(key)); }
  Outcome at(std::size_t field) const { return outcomes_[field]; }
  Outcome& at(std::size_t field) { return outcomes_[field]; }
  const std::vector<Outcome>& all() const { return outcomes_; }
  std::vector<Outcome>& all() { return outcomes_; }

 private:
  static std::size_t IndexOf(std::string_view key) {
    const std::span<const Field> fields = Fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i].key == key) return i;
    return fields.size();  // no such key: at() refuses it
  }
  std::vector<Outcome> outcomes_;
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
