// The tables of fields: every key of the settings file, where its value
// lives, the rule that reads and writes its text, and its default.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bindings/rows.h"
#include "settings/ini_file.h"
#include "settings/process_names.h"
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

std::string Flag(bool on) { return on ? "1" : "0"; }

// --- the rules: how one value's text becomes its field and back

// Any 32-bit number (the side keys).
struct Int32Rule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    const auto v = ToInt32(text);
    if (!v) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(std::int32_t field) { return std::to_string(field); }
};

// The delay: a 32-bit number, kept as the spin control's number.
struct DelayRule {
  static ReadOutcome read(std::string_view text, double& field) {
    const auto v = ToInt32(text);
    if (!v) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(double field) { return ShortestDecimal(field); }
};

// A check box, and any other 0/1 switch: on only from exactly 1 (1.4 rounds
// to it); any other 16-bit number, the greyed 2 included, reads as off.
struct SwitchRule {
  static ReadOutcome read(std::string_view text, bool& field) {
    const auto v = ToInt16(text);
    if (!v) return NotTaken(text);
    field = *v == 1;
    return ReadOutcome::Taken;
  }
  static std::string write(bool field) { return Flag(field); }
};

// "StartBool": on from 1 up.
struct StartedRule {
  static ReadOutcome read(std::string_view text, bool& field) {
    const auto v = ToInt16(text);
    if (!v) return NotTaken(text);
    field = *v >= 1;
    return ReadOutcome::Taken;
  }
  static std::string write(bool field) { return Flag(field); }
};

// Any 16-bit code binds the key its name names, as the key field would:
// "Err" for a code without a name, -1 an empty field. The file keeps the
// code of the name.
struct KeyCodeRule {
  static ReadOutcome read(std::string_view text, bindings::RowKey& field) {
    const auto v = ToInt16(text);
    if (!v) return NotTaken(text);
    bindings::LoadKey(field, *v);
    return ReadOutcome::Taken;
  }
  static std::string write(const bindings::RowKey& field) { return std::to_string(bindings::KeptCode(field)); }
};

// A missing or non-numeric index selects "无操作" (0). A number the list
// cannot hold as an index at all leaves it without a selection (-1), as a
// list left alone stands at start; an index in 16 bits is kept raw for the
// list to take or refuse.
struct ActionRule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    if (!IsNumeric(text)) {
      field = 0;
      return NotTaken(text);
    }
    const auto v = ToInt16(text);
    field = v ? *v : -1;
    return v ? ReadOutcome::Taken : ReadOutcome::Malformed;
  }
  static std::string write(std::int32_t field) { return std::to_string(field); }
};

// A whole number within [Low, High]; anything else counts as missing.
template <std::int32_t Low, std::int32_t High>
std::optional<std::int32_t> InRange(std::string_view text) {
  const auto v = ToInt32(text);
  if (!v || *v < Low || *v > High) return std::nullopt;
  return v;
}

struct ModeRule {
  static ReadOutcome read(std::string_view text, PressMode& field) {
    const auto v = InRange<0, 2>(text);
    if (!v) return NotTaken(text);
    field = static_cast<PressMode>(*v);
    return ReadOutcome::Taken;
  }
  static std::string write(PressMode field) { return std::to_string(static_cast<int>(field)); }
};

struct ModsRule {
  static ReadOutcome read(std::string_view text, std::uint8_t& field) {
    const auto v = InRange<0, AllMods>(text);
    if (!v) return NotTaken(text);
    field = static_cast<std::uint8_t>(*v);
    return ReadOutcome::Taken;
  }
  static std::string write(std::uint8_t field) { return std::to_string(field); }
};

template <std::int32_t Low, std::int32_t High>
struct RangeRule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    const auto v = InRange<Low, High>(text);
    if (!v) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(std::int32_t field) { return std::to_string(field); }
};
using RepeatMsRule = RangeRule<20, 1000>;
// A long or double key: 0 for none, or a key code a stroke can send.
using SendKeyRule = RangeRule<0, 255>;
using TapMsRule = RangeRule<bindings::MinTapMs, bindings::MaxTapMs>;
using LongMsRule = RangeRule<MinLongMs, MaxLongMs>;
using DoubleMsRule = RangeRule<MinDoubleMs, MaxDoubleMs>;

// NoLayerRow, or a button row.
struct LayerRowRule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    const auto v = InRange<NoLayerRow, bindings::RowCount - 1>(text);
    if (!v || (*v != NoLayerRow && !bindings::IsButtonRow(*v))) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(std::int32_t field) { return std::to_string(field); }
};

// 0 (none) or a key a hotkey can be made of.
struct HotKeyRule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    const auto v = InRange<0, 254>(text);
    if (!v || (*v != 0 && !IsHotKeyCode(*v))) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(std::int32_t field) { return std::to_string(field); }
};

// An empty value, as an emptied list is saved, keeps "war3.exe";
// separators alone give an empty list.
struct TargetsRule {
  static constexpr bool WholeValue = true;
  static ReadOutcome read(std::string_view text, std::vector<std::string>& field) {
    if (text.empty()) return ReadOutcome::Missing;
    field = targets::TargetList::Split(text);
    return ReadOutcome::Taken;
  }
  static std::string write(const std::vector<std::string>& field) { return targets::TargetList::Join(field); }
};

// Anything but a language's own value reads as no choice; no choice is
// saved as an empty value.
struct LanguageRule {
  static ReadOutcome read(std::string_view text, std::optional<ui_text::Language>& field) {
    const std::optional<ui_text::Language> language = ui_text::ParseLanguage(text);
    if (!language) return NotTaken(text);
    field = language;
    return ReadOutcome::Taken;
  }
  static std::string write(const std::optional<ui_text::Language>& field) {
    return field ? std::string(ui_text::LanguageValue(*field)) : std::string();
  }
};

// The start stamp, as it stands; the banner judges it.
struct TextRule {
  static ReadOutcome read(std::string_view text, std::string& field) {
    if (text.empty()) return ReadOutcome::Missing;
    field = std::string(text);
    return ReadOutcome::Taken;
  }
  static std::string write(const std::string& field) { return field; }
};

template <class Rule>
constexpr bool WholeValueOf() {
  if constexpr (requires { Rule::WholeValue; }) return Rule::WholeValue;
  return false;
}

// --- a row-set section: each of its keys once, a per-row key as its stem

// Which rows a per-row key exists for.
enum class Rows : std::uint8_t { None, All, Buttons };

template <class R>
struct Item {
  std::string_view key;  // the key, or the stem a row's number follows
  Rows rows;
  ReadOutcome (*reader)(std::string_view text, R& into, int row);
  std::string (*writer)(const R& from, int row);
  std::string_view defaultText;
  bool onlyWhenSet;
};
using RowSetItem = Item<RowSet>;

template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using Record = C;
};

// A value of the row set as a whole, or of each row.
template <class Rule, auto Member>
constexpr RowSetItem Of(std::string_view key, std::string_view defaultText, bool onlyWhenSet = false) {
  if constexpr (std::is_same_v<typename MemberOf<decltype(Member)>::Record, RowSet>) {
    return {key,
            Rows::None,
            [](std::string_view text, RowSet& into, int) { return Rule::read(text, into.*Member); },
            [](const RowSet& from, int) { return Rule::write(from.*Member); },
            defaultText,
            onlyWhenSet};
  } else {
    return {key,
            Rows::None,
            [](std::string_view text, RowSet& into, int row) {
              return Rule::read(text, into.rows[static_cast<std::size_t>(row)].*Member);
            },
            [](const RowSet& from, int row) { return Rule::write(from.rows[static_cast<std::size_t>(row)].*Member); },
            defaultText,
            onlyWhenSet};
  }
}
template <class Rule, auto Member>
constexpr RowSetItem PerRow(std::string_view stem, Rows rows, std::string_view defaultText, bool onlyWhenSet = false) {
  RowSetItem item = Of<Rule, Member>(stem, defaultText, onlyWhenSet);
  item.rows = rows;
  return item;
}

// A row-set section's keys, in the file's order. The main section nests
// them among its own (MainTable), each by its part.
enum class Part : std::uint8_t {
  Keys,
  Actions,
  Modes,
  Mods,
  DelayClick,
  Delay,
  WheelLatch,
  RealScanCodes,
  LongKeys,
  LongMods,
  DoubleKeys,
  DoubleMods,
  TapMs,
  Count
};

using R = bindings::Row;
using RS = RowSet;
constexpr RowSetItem RowSetTable[] = {
    PerRow<KeyCodeRule, &R::key>("TxtHotKey", Rows::All, "-1"),
    PerRow<ActionRule, &R::action>("cb", Rows::All, "0"),
    PerRow<ModeRule, &R::mode>("Mode", Rows::All, "0"),
    PerRow<ModsRule, &R::mods>("Mods", Rows::All, "0"),
    Of<SwitchRule, &RS::delayClick>("IsWaitTime", "0"),
    Of<DelayRule, &RS::delay>("svWaitTime", "10"),
    Of<SwitchRule, &RS::wheelLatch>("WheelReset", "0"),
    Of<SwitchRule, &RS::realScanCodes>("RealScanCodes", "0"),
    PerRow<SendKeyRule, &R::longKey>("LongKey", Rows::Buttons, "0", true),
    PerRow<ModsRule, &R::longMods>("LongMods", Rows::Buttons, "0", true),
    PerRow<SendKeyRule, &R::doubleKey>("DoubleKey", Rows::Buttons, "0", true),
    PerRow<ModsRule, &R::doubleMods>("DoubleMods", Rows::Buttons, "0", true),
    Of<TapMsRule, &RS::tapMs>("TapMs", "0", true),
};
static_assert(std::size(RowSetTable) == static_cast<std::size_t>(Part::Count));

// --- the main section: its own keys, with the row-set parts nested where
// the file has always had them

struct MainItem {
  std::string_view section;
  std::string_view key;
  ReadOutcome (*reader)(std::string_view text, Settings& into, int);
  std::string (*writer)(const Settings& from, int);
  std::string_view defaultText;
  bool wholeValue = false;
  bool onlyWhenSet = false;
  Part part = Part::Count;  // a nested part of the main rows; Count: a key of its own
};

template <auto Member, std::size_t Index, class Rec>
decltype(auto) FieldOf(Rec& record) {
  if constexpr (Index == static_cast<std::size_t>(-1)) return (record.*Member);
  else return ((record.*Member)[Index]);
}

template <class Rule, auto Member, std::size_t Index = static_cast<std::size_t>(-1)>
constexpr MainItem Own(std::string_view section, std::string_view key, std::string_view defaultText,
                       bool onlyWhenSet = false) {
  return {section,
          key,
          [](std::string_view text, Settings& into, int) { return Rule::read(text, FieldOf<Member, Index>(into)); },
          [](const Settings& from, int) { return Rule::write(FieldOf<Member, Index>(from)); },
          defaultText,
          WholeValueOf<Rule>(),
          onlyWhenSet};
}

constexpr MainItem Nested(Part part) { return {{}, {}, nullptr, nullptr, {}, false, false, part}; }

// "WindowsUtf8": read after "Windows", it gives back the true names of the
// entries the code page spoiled; a value that does not decode is ignored.
constexpr MainItem TargetSpellingsItem() {
  return {ini::SettingsSection,
          "WindowsUtf8",
          [](std::string_view text, Settings& into, int) {
            if (text.empty()) return ReadOutcome::Missing;
            const std::optional<std::vector<std::string>> spellings = ParseSpellings(text);
            if (!spellings) return ReadOutcome::Malformed;
            RestoreSpellings(into.targets, *spellings);
            return ReadOutcome::Taken;
          },
          [](const Settings& from, int) { return SpellingsValue(from.targets); },
          "",
          true};
}

constexpr std::string_view Q = ini::SettingsSection;

using S = Settings;

constexpr MainItem MainTable[] = {
    Own<Int32Rule, &S::sideKeyMessage, 0>(Q, "CustomMKA0", "0"),
    Own<Int32Rule, &S::sideKeyButton, 0>(Q, "CustomMKB0", "0"),
    Own<Int32Rule, &S::sideKeyMessage, 1>(Q, "CustomMKA1", "0"),
    Own<Int32Rule, &S::sideKeyButton, 1>(Q, "CustomMKB1", "0"),
    Own<Int32Rule, &S::sideKeyMessage, 2>(Q, "CustomMKA2", "0"),
    Own<Int32Rule, &S::sideKeyButton, 2>(Q, "CustomMKB2", "0"),
    Own<Int32Rule, &S::sideKeyMessage, 3>(Q, "CustomMKA3", "0"),
    Own<Int32Rule, &S::sideKeyButton, 3>(Q, "CustomMKB3", "0"),
    Nested(Part::Delay),
    Nested(Part::DelayClick),
    Nested(Part::WheelLatch),
    Own<SwitchRule, &S::allWindows>(Q, "AllWindHook", "0"),
    Nested(Part::Keys),
    Nested(Part::Actions),
    Own<StartedRule, &S::started>(Q, "StartBool", "0"),
    Own<TargetsRule, &S::targets>(Q, "Windows", "war3.exe|"),
    TargetSpellingsItem(),
    Nested(Part::RealScanCodes),
    Own<LanguageRule, &S::language>(Q, "Language", ""),
    Nested(Part::Modes),
    Nested(Part::Mods),
    Own<RepeatMsRule, &S::repeatMs>(Q, "RepeatMs", "50"),
    Own<SwitchRule, &S::traceLog>(Q, "Log", "0"),
    Own<HotKeyRule, &S::toggleHotKey>(Q, "ToggleHotKey", "0"),
    Own<ModsRule, &S::toggleHotKeyMods>(Q, "ToggleHotKeyMods", "0"),
    Nested(Part::LongKeys),
    Nested(Part::LongMods),
    Nested(Part::DoubleKeys),
    Nested(Part::DoubleMods),
    Nested(Part::TapMs),
    Own<LongMsRule, &S::longMs>(Q, "LongMs", "400", true),
    Own<DoubleMsRule, &S::doubleMs>(Q, "DoubleMs", "250", true),
    Own<LayerRowRule, &S::layerRow>(Q, "LayerRow", "-1", true),
    Own<TextRule, &S::launchStamp>(MainSection, "Launch", ""),
};

// Every part is nested in the main section exactly once.
constexpr bool EachPartOnce() {
  for (std::size_t part = 0; part < static_cast<std::size_t>(Part::Count); ++part) {
    int seen = 0;
    for (const MainItem& item : MainTable)
      if (static_cast<std::size_t>(item.part) == part) ++seen;
    if (seen != 1) return false;
  }
  return true;
}
static_assert(EachPartOnce());

// A key of a part, for one row (or for the set): its item and row in one number.
constexpr int Place(std::size_t part, int row) { return static_cast<int>(part) * 16 + row + 1; }
const RowSetItem& ItemAt(int place) { return RowSetTable[static_cast<std::size_t>(place / 16)]; }
int RowAt(int place) { return place % 16 - 1; }

// The keys of a part: one for the set, or one per row it exists for.
template <class Emit>
void EachKey(std::size_t part, Emit emit) {
  const RowSetItem& item = RowSetTable[part];
  if (item.rows == Rows::None) {
    emit(std::string(item.key), Place(part, -1));
    return;
  }
  for (int row = 0; row < bindings::RowCount; ++row)
    if (item.rows == Rows::All || bindings::IsButtonRow(row))
      emit(std::string(item.key) + std::to_string(row), Place(part, row));
}

std::vector<RowSetField> MakeRowSetFields() {
  std::vector<RowSetField> fields;
  for (std::size_t part = 0; part < std::size(RowSetTable); ++part) {
    const RowSetItem& item = RowSetTable[part];
    EachKey(part, [&](std::string key, int place) {
      fields.push_back(
          {{},
           std::move(key),
           [](std::string_view text, RowSet& into, int at) { return ItemAt(at).reader(text, into, RowAt(at)); },
           [](const RowSet& from, int at) { return ItemAt(at).writer(from, RowAt(at)); },
           place,
           item.defaultText,
           false,
           item.onlyWhenSet});
    });
  }
  return fields;
}

std::vector<Field> MakeFields() {
  std::vector<Field> fields;
  for (const MainItem& item : MainTable) {
    if (item.part == Part::Count) {
      fields.push_back({item.section, std::string(item.key), item.reader, item.writer, -1, item.defaultText,
                        item.wholeValue, item.onlyWhenSet});
      continue;
    }
    const auto part = static_cast<std::size_t>(item.part);
    EachKey(part, [&](std::string key, int place) {
      fields.push_back(
          {Q, std::move(key),
           [](std::string_view text, Settings& into, int at) { return ItemAt(at).reader(text, into.rows, RowAt(at)); },
           [](const Settings& from, int at) { return ItemAt(at).writer(from.rows, RowAt(at)); }, place,
           RowSetTable[part].defaultText, false, RowSetTable[part].onlyWhenSet});
    });
  }
  return fields;
}

template <class Record, class List>
void ApplyDefaults(Record& record, const List& fields) {
  for (const auto& field : fields)
    if (!field.defaultText.empty()) field.read(field.defaultText, record);
}

}  // namespace

std::span<const Field> Fields() {
  static const std::vector<Field> fields = MakeFields();
  return fields;
}

std::span<const RowSetField> RowSetFields() {
  static const std::vector<RowSetField> fields = MakeRowSetFields();
  return fields;
}

bool IsHotKeyCode(std::int32_t code) {
  switch (code) {
    case 0x01:  // the mouse buttons
    case 0x02:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x10:  // Shift, Ctrl, Alt and the Windows keys, either side
    case 0x11:
    case 0x12:
    case 0x5B:
    case 0x5C:
    case 0xA0:
    case 0xA1:
    case 0xA2:
    case 0xA3:
    case 0xA4:
    case 0xA5: return false;
    default: return code >= 0x01 && code <= 0xFE;
  }
}

// Every field starts value-initialised (a field whose default is "no value",
// the language or the stamp, stays so); then every default through its rule.
Settings::Settings() { ApplyDefaults(*this, Fields()); }

}  // namespace quorvane::settings
