#pragma once
// Every user setting of section "Quorvane" as one plain struct, described
// once as a table of rows in the file's order; loading and saving are two
// loops over that table, so they always agree on keys, order and notation.
// The store reads and writes the file only; what a value does to the main
// window is the window's own apply step.
#include <array>
#include <cstdint>
#include <functional>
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

// Defaults are what a first start without a settings file shows.
struct Settings {
  // "CustomMKA0".."CustomMKA3": the learned side key's message, 0 for none.
  std::array<std::int32_t, SideKeySlots> sideKeyMessage{};
  // "CustomMKB0".."CustomMKB3": its button value (mouseData), 0 for none.
  std::array<std::int32_t, SideKeySlots> sideKeyButton{};
  // "delaySpin": the click delay in milliseconds as the file gives it; the
  // spin control clamps and rounds it when it is applied.
  double delay = 10;
  // "IsWaitTime", "WheelReset", "AllWindHook": check box states (0 clear,
  // 1 ticked, 2 greyed). Loaded as 1 only from exactly 1.
  int delayBox = 0;
  int wheelResetBox = 0;
  int allWindowsBox = 0;
  // "TxtHotKey0".."TxtHotKey8": key codes, -1 for an empty key field.
  std::array<std::int16_t, MappingRows> keyCodes = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
  // "cb0".."cb8": the action lists' indexes, kept raw: a list refuses one
  // outside its items when it is applied.
  std::array<std::int32_t, MappingRows> actions{};
  // "StartBool": the mapping was on.
  bool started = false;
  // "Windows": the target list in order.
  std::vector<std::string> targets{std::string(DefaultTarget)};
  // "RealScanCodes": keys go out with their own scan codes (1) instead of
  // 255 (0). After the list, so older files simply lack it.
  bool realScanCodes = false;
  // "Language": the interface language the user chose; none when the file
  // names none (or names another), and then the system's language decides.
  std::optional<ui_text::Language> language;
  // "Log": the diagnostic log is written (1) or not (0).
  bool log = false;

  bool operator==(const Settings&) const = default;
};

enum class ReadOutcome {
  Taken,      // the value was read into its field
  Missing,    // no value (missing key, empty value, unreadable file): the field keeps its default
  Malformed,  // a value the key's rule does not take: the field keeps its default
};

enum class WriteOutcome {
  Written,
  Failed,   // the profile call failed (read-only file, unwritable folder): that value is lost
  TooLong,  // longer than a profile value can be: not written, the file keeps its previous value
};

// One key of the file: its name, how its text goes into the struct and how
// the struct's field becomes its text.
struct Row {
  std::string key;
  std::function<ReadOutcome(std::string_view text, Settings& into)> read;
  std::function<std::string(const Settings& from)> write;
  // Read past the 254-unit cut of a plain read (the target list).
  bool wholeValue = false;
};

// The table, in the file's order.
std::span<const Row> Rows();

template <typename Outcome>
struct RowReport {
  std::string_view key;
  Outcome outcome;
};

struct LoadResult {
  Settings settings;
  std::vector<RowReport<ReadOutcome>> rows;  // one per row, in the table's order
};

// Reads every key of section "Quorvane" once, in the table's order.
LoadResult Load(platform::Profile& profile, const std::string& file);
// Writes every key, in the same order; a failing write loses only its own value.
std::vector<RowReport<WriteOutcome>> Save(platform::Profile& profile, const std::string& file,
                                          const Settings& settings);

// The outcome of one key in a report; nullptr when the report has no such key.
template <typename Outcome>
const Outcome* OutcomeOf(const std::vector<RowReport<Outcome>>& rows, std::string_view key) {
  for (const auto& r : rows)
    if (r.key == key) return &r.outcome;
  return nullptr;
}

}  // namespace quorvane::settings
