#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ini_file.h"
#include "settings/ini_read.h"
#include "settings/settings.h"
#include "targets/target_list.h"

namespace quorvane::settings {

namespace {

using ini::IsNumeric;
using ini::ToInt16;
using ini::ToInt32;

ReadOutcome NotTaken(std::string_view text) { return text.empty() ? ReadOutcome::Missing : ReadOutcome::Malformed; }

// Shortest decimal form, never an exponent, so that loading reads it back.
std::string ShortestDecimal(double value) {
  char text[400];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return r.ec == std::errc{} ? std::string(text, r.ptr) : std::string();
}

// `field` picks the row's member out of a Settings, const or not.
template <typename Field>
Row SignedRow(std::string key, Field field) {
  return {std::move(key),
          [field](std::string_view text, Settings& s) {
            const auto v = ToInt32(text);
            if (!v) return NotTaken(text);
            field(s) = *v;
            return ReadOutcome::Taken;
          },
          [field](const Settings& s) { return std::to_string(field(s)); }};
}

Row DelayRow() {
  return {"svWaitTime",
          [](std::string_view text, Settings& s) {
            const auto v = ToInt32(text);
            if (!v) return NotTaken(text);
            s.delay = *v;
            return ReadOutcome::Taken;
          },
          [](const Settings& s) { return ShortestDecimal(s.delay); }};
}

// A check box is loaded ticked only from exactly 1 (1.4 rounds to it); any
// other number, a greyed 2 included, loads it clear.
Row BoxRow(std::string key, int Settings::*box) {
  return {std::move(key),
          [box](std::string_view text, Settings& s) {
            const auto v = ToInt16(text);
            if (!v) return NotTaken(text);
            s.*box = *v == 1 ? 1 : 0;
            return ReadOutcome::Taken;
          },
          [box](const Settings& s) { return std::to_string(s.*box); }};
}

// Any 16-bit code is taken as it is: the key field shows "Err" for a code
// without a name, and -1 as an empty field.
Row KeyCodeRow(int row) {
  return {"TxtHotKey" + std::to_string(row),
          [row](std::string_view text, Settings& s) {
            const auto v = ToInt16(text);
            if (!v) return NotTaken(text);
            s.keyCodes[static_cast<std::size_t>(row)] = *v;
            return ReadOutcome::Taken;
          },
          [row](const Settings& s) { return std::to_string(s.keyCodes[static_cast<std::size_t>(row)]); }};
}

// A missing or non-numeric index selects "无操作" (0). A number the list
// cannot hold as an index at all leaves it without a selection (-1), as a
// list left alone stands at start; an index in 16 bits is kept raw for the
// list to take or refuse.
Row ActionRow(int row) {
  return {"cb" + std::to_string(row),
          [row](std::string_view text, Settings& s) {
            auto& action = s.actions[static_cast<std::size_t>(row)];
            if (!IsNumeric(text)) {
              action = 0;
              return NotTaken(text);
            }
            const auto v = ToInt16(text);
            action = v ? *v : -1;
            return v ? ReadOutcome::Taken : ReadOutcome::Malformed;
          },
          [row](const Settings& s) { return std::to_string(s.actions[static_cast<std::size_t>(row)]); }};
}

Row StartedRow() {
  return {"StartBool",
          [](std::string_view text, Settings& s) {
            const auto v = ToInt16(text);
            if (!v) return NotTaken(text);
            s.started = *v >= 1;
            return ReadOutcome::Taken;
          },
          [](const Settings& s) { return std::string(s.started ? "1" : "0"); }};
}

// An empty value, as an emptied list is saved, comes back as "war3.exe";
// separators alone give an empty list.
Row TargetsRow() {
  return {"Windows",
          [](std::string_view text, Settings& s) {
            if (text.empty()) return ReadOutcome::Missing;
            s.targets = targets::TargetList::Split(text);
            return ReadOutcome::Taken;
          },
          [](const Settings& s) { return targets::TargetList::Join(s.targets); },
          /*wholeValue=*/true};
}

// Only exactly 1 switches it on; anything else keeps the usual key strokes.
Row RealScanCodesRow() {
  return {"RealScanCodes",
          [](std::string_view text, Settings& s) {
            const auto v = ToInt16(text);
            if (!v) return NotTaken(text);
            s.realScanCodes = *v == 1;
            return ReadOutcome::Taken;
          },
          [](const Settings& s) { return std::string(s.realScanCodes ? "1" : "0"); }};
}

// Anything but a language's own value reads as no choice, and the window
// then follows the system's language; no choice is saved as an empty value.
Row LanguageRow() {
  return {
      "Language",
      [](std::string_view text, Settings& s) {
        const std::optional<ui_text::Language> language = ui_text::ParseLanguage(text);
        if (!language) return NotTaken(text);
        s.language = language;
        return ReadOutcome::Taken;
      },
      [](const Settings& s) { return s.language ? std::string(ui_text::LanguageValue(*s.language)) : std::string(); }};
}

// Only exactly 1 turns the log on: a stray value writes nothing.
Row LogRow() {
  return {"Log",
          [](std::string_view text, Settings& s) {
            const auto v = ToInt16(text);
            if (!v) return NotTaken(text);
            s.log = *v == 1;
            return ReadOutcome::Taken;
          },
          [](const Settings& s) { return std::string(s.log ? "1" : "0"); }};
}

std::vector<Row> MakeRows() {
  std::vector<Row> rows;
  for (int i = 0; i < SideKeySlots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const std::string n = std::to_string(i);
    rows.push_back(SignedRow(
        "CustomMKA" + n, [slot](auto& s) -> auto& { return s.sideKeyMessage[slot]; }));
    rows.push_back(SignedRow(
        "CustomMKB" + n, [slot](auto& s) -> auto& { return s.sideKeyButton[slot]; }));
  }
  rows.push_back(DelayRow());
  rows.push_back(BoxRow("IsWaitTime", &Settings::delayBox));
  rows.push_back(BoxRow("WheelReset", &Settings::wheelResetBox));
  rows.push_back(BoxRow("AllWindHook", &Settings::allWindowsBox));
  for (int i = 0; i < MappingRows; ++i) rows.push_back(KeyCodeRow(i));
  for (int i = 0; i < MappingRows; ++i) rows.push_back(ActionRow(i));
  rows.push_back(StartedRow());
  rows.push_back(TargetsRow());
  rows.push_back(RealScanCodesRow());
  rows.push_back(LanguageRow());
  rows.push_back(LogRow());
  return rows;
}

}  // namespace

std::span<const Row> Rows() {
  static const std::vector<Row> rows = MakeRows();
  return rows;
}

LoadResult Load(platform::Profile& profile, const std::string& file) {
  LoadResult result;
  for (const Row& row : Rows()) {
    const std::string text = row.wholeValue ? ini::ReadWholeIniValue(profile, file, ini::SettingsSection, row.key)
                                            : ini::ReadIniValue(profile, file, ini::SettingsSection, row.key);
    result.rows.push_back({row.key, row.read(text, result.settings)});
  }
  return result;
}

std::vector<RowReport<WriteOutcome>> Save(platform::Profile& profile, const std::string& file,
                                          const Settings& settings) {
  std::vector<RowReport<WriteOutcome>> report;
  for (const Row& row : Rows()) {
    const std::string value = row.write(settings);
    WriteOutcome outcome = WriteOutcome::TooLong;
    // The profile call would refuse it too; saying why lets the window tell the user.
    if (value.size() <= platform::MaxProfileTextBytes)
      outcome = ini::WriteIniValue(profile, file, ini::SettingsSection, row.key, value) ? WriteOutcome::Written
                                                                                        : WriteOutcome::Failed;
    report.push_back({row.key, outcome});
  }
  return report;
}

}  // namespace quorvane::settings
