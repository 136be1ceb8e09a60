// The tables of fields: every key of the settings file, where its value
// lives, the rule that reads and writes its text, and its default.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// Any 16-bit code is taken as it is: the key field shows "Err" for a code
// without a name, and -1 as an empty field.
struct KeyCodeRule {
  static ReadOutcome read(std::string_view text, std::int16_t& field) {
    const auto v = ToInt16(text);
    if (!v) return NotTaken(text);
    field = *v;
    return ReadOutcome::Taken;
  }
  static std::string write(std::int16_t field) { return std::to_string(field); }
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

struct RepeatMsRule {
  static ReadOutcome read(std::string_view text, std::int32_t& field) {
    const auto v = InRange<20, 1000>(text);
    if (!v) return NotTaken(text);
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

// --- where a value lives: a member, or one element of an array member

inline constexpr std::size_t Whole = static_cast<std::size_t>(-1);

template <class M>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
  using Record = C;
};

template <auto Member, std::size_t Index, class R>
decltype(auto) FieldOf(R& record) {
  if constexpr (Index == Whole) return (record.*Member);
  else return ((record.*Member)[Index]);
}

template <class Rule, auto Member, std::size_t Index = Whole, class Id>
constexpr FieldInfo<typename MemberOf<decltype(Member)>::Record, Id> Row(Id id, std::string_view section,
                                                                         std::string_view key,
                                                                         std::string_view defaultText) {
  using Record = typename MemberOf<decltype(Member)>::Record;
  return {id,
          section,
          key,
          [](std::string_view text, Record& into) { return Rule::read(text, FieldOf<Member, Index>(into)); },
          [](const Record& from) { return Rule::write(FieldOf<Member, Index>(from)); },
          defaultText,
          WholeValueOf<Rule>()};
}

// "WindowsUtf8": read after "Windows", it gives back the true names of the
// entries the code page spoiled; a value that does not decode is ignored.
constexpr Field TargetSpellingsRow() {
  return {Key::TargetSpellings,
          ini::SettingsSection,
          "WindowsUtf8",
          [](std::string_view text, Settings& into) {
            if (text.empty()) return ReadOutcome::Missing;
            const std::optional<std::vector<std::string>> spellings = ParseSpellings(text);
            if (!spellings) return ReadOutcome::Malformed;
            RestoreSpellings(into.targets, *spellings);
            return ReadOutcome::Taken;
          },
          [](const Settings& from) { return SpellingsValue(from.targets); },
          "",
          true};
}

constexpr std::string_view Q = ini::SettingsSection;

using S = Settings;

constexpr Field MainTable[] = {
    Row<Int32Rule, &S::sideKeyMessage, 0>(Key::SideKeyMessage0, Q, "CustomMKA0", "0"),
    Row<Int32Rule, &S::sideKeyButton, 0>(Key::SideKeyButton0, Q, "CustomMKB0", "0"),
    Row<Int32Rule, &S::sideKeyMessage, 1>(Key::SideKeyMessage1, Q, "CustomMKA1", "0"),
    Row<Int32Rule, &S::sideKeyButton, 1>(Key::SideKeyButton1, Q, "CustomMKB1", "0"),
    Row<Int32Rule, &S::sideKeyMessage, 2>(Key::SideKeyMessage2, Q, "CustomMKA2", "0"),
    Row<Int32Rule, &S::sideKeyButton, 2>(Key::SideKeyButton2, Q, "CustomMKB2", "0"),
    Row<Int32Rule, &S::sideKeyMessage, 3>(Key::SideKeyMessage3, Q, "CustomMKA3", "0"),
    Row<Int32Rule, &S::sideKeyButton, 3>(Key::SideKeyButton3, Q, "CustomMKB3", "0"),
    Row<DelayRule, &S::delay>(Key::Delay, Q, "svWaitTime", "10"),
    Row<SwitchRule, &S::delayClick>(Key::DelayClick, Q, "IsWaitTime", "0"),
    Row<SwitchRule, &S::wheelReset>(Key::WheelReset, Q, "WheelReset", "0"),
    Row<SwitchRule, &S::allWindows>(Key::AllWindows, Q, "AllWindHook", "0"),
    Row<KeyCodeRule, &S::keyCodes, 0>(Key::KeyCode0, Q, "TxtHotKey0", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 1>(Key::KeyCode1, Q, "TxtHotKey1", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 2>(Key::KeyCode2, Q, "TxtHotKey2", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 3>(Key::KeyCode3, Q, "TxtHotKey3", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 4>(Key::KeyCode4, Q, "TxtHotKey4", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 5>(Key::KeyCode5, Q, "TxtHotKey5", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 6>(Key::KeyCode6, Q, "TxtHotKey6", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 7>(Key::KeyCode7, Q, "TxtHotKey7", "-1"),
    Row<KeyCodeRule, &S::keyCodes, 8>(Key::KeyCode8, Q, "TxtHotKey8", "-1"),
    Row<ActionRule, &S::actions, 0>(Key::Action0, Q, "cb0", "0"),
    Row<ActionRule, &S::actions, 1>(Key::Action1, Q, "cb1", "0"),
    Row<ActionRule, &S::actions, 2>(Key::Action2, Q, "cb2", "0"),
    Row<ActionRule, &S::actions, 3>(Key::Action3, Q, "cb3", "0"),
    Row<ActionRule, &S::actions, 4>(Key::Action4, Q, "cb4", "0"),
    Row<ActionRule, &S::actions, 5>(Key::Action5, Q, "cb5", "0"),
    Row<ActionRule, &S::actions, 6>(Key::Action6, Q, "cb6", "0"),
    Row<ActionRule, &S::actions, 7>(Key::Action7, Q, "cb7", "0"),
    Row<ActionRule, &S::actions, 8>(Key::Action8, Q, "cb8", "0"),
    Row<StartedRule, &S::started>(Key::Started, Q, "StartBool", "0"),
    Row<TargetsRule, &S::targets>(Key::Targets, Q, "Windows", "war3.exe|"),
    TargetSpellingsRow(),
    Row<SwitchRule, &S::realScanCodes>(Key::RealScanCodes, Q, "RealScanCodes", "0"),
    Row<LanguageRule, &S::language>(Key::Language, Q, "Language", ""),
    Row<ModeRule, &S::modes, 0>(Key::Mode0, Q, "Mode0", "0"),
    Row<ModeRule, &S::modes, 1>(Key::Mode1, Q, "Mode1", "0"),
    Row<ModeRule, &S::modes, 2>(Key::Mode2, Q, "Mode2", "0"),
    Row<ModeRule, &S::modes, 3>(Key::Mode3, Q, "Mode3", "0"),
    Row<ModeRule, &S::modes, 4>(Key::Mode4, Q, "Mode4", "0"),
    Row<ModeRule, &S::modes, 5>(Key::Mode5, Q, "Mode5", "0"),
    Row<ModeRule, &S::modes, 6>(Key::Mode6, Q, "Mode6", "0"),
    Row<ModeRule, &S::modes, 7>(Key::Mode7, Q, "Mode7", "0"),
    Row<ModeRule, &S::modes, 8>(Key::Mode8, Q, "Mode8", "0"),
    Row<ModsRule, &S::mods, 0>(Key::Mods0, Q, "Mods0", "0"),
    Row<ModsRule, &S::mods, 1>(Key::Mods1, Q, "Mods1", "0"),
    Row<ModsRule, &S::mods, 2>(Key::Mods2, Q, "Mods2", "0"),
    Row<ModsRule, &S::mods, 3>(Key::Mods3, Q, "Mods3", "0"),
    Row<ModsRule, &S::mods, 4>(Key::Mods4, Q, "Mods4", "0"),
    Row<ModsRule, &S::mods, 5>(Key::Mods5, Q, "Mods5", "0"),
    Row<ModsRule, &S::mods, 6>(Key::Mods6, Q, "Mods6", "0"),
    Row<ModsRule, &S::mods, 7>(Key::Mods7, Q, "Mods7", "0"),
    Row<ModsRule, &S::mods, 8>(Key::Mods8, Q, "Mods8", "0"),
    Row<RepeatMsRule, &S::repeatMs>(Key::RepeatMs, Q, "RepeatMs", "50"),
    Row<SwitchRule, &S::traceLog>(Key::TraceLog, Q, "Log", "0"),
    Row<HotKeyRule, &S::toggleHotKey>(Key::ToggleHotKey, Q, "ToggleHotKey", "0"),
    Row<ModsRule, &S::toggleHotKeyMods>(Key::ToggleHotKeyMods, Q, "ToggleHotKeyMods", "0"),
    Row<TextRule, &S::launchStamp>(Key::LaunchStamp, MainSection, "Launch", ""),
};

using G = GameRows;

constexpr GameField GameTable[] = {
    Row<KeyCodeRule, &G::keyCodes, 0>(GameKey::KeyCode0, "", "TxtHotKey0", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 1>(GameKey::KeyCode1, "", "TxtHotKey1", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 2>(GameKey::KeyCode2, "", "TxtHotKey2", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 3>(GameKey::KeyCode3, "", "TxtHotKey3", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 4>(GameKey::KeyCode4, "", "TxtHotKey4", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 5>(GameKey::KeyCode5, "", "TxtHotKey5", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 6>(GameKey::KeyCode6, "", "TxtHotKey6", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 7>(GameKey::KeyCode7, "", "TxtHotKey7", "-1"),
    Row<KeyCodeRule, &G::keyCodes, 8>(GameKey::KeyCode8, "", "TxtHotKey8", "-1"),
    Row<ActionRule, &G::actions, 0>(GameKey::Action0, "", "cb0", "0"),
    Row<ActionRule, &G::actions, 1>(GameKey::Action1, "", "cb1", "0"),
    Row<ActionRule, &G::actions, 2>(GameKey::Action2, "", "cb2", "0"),
    Row<ActionRule, &G::actions, 3>(GameKey::Action3, "", "cb3", "0"),
    Row<ActionRule, &G::actions, 4>(GameKey::Action4, "", "cb4", "0"),
    Row<ActionRule, &G::actions, 5>(GameKey::Action5, "", "cb5", "0"),
    Row<ActionRule, &G::actions, 6>(GameKey::Action6, "", "cb6", "0"),
    Row<ActionRule, &G::actions, 7>(GameKey::Action7, "", "cb7", "0"),
    Row<ActionRule, &G::actions, 8>(GameKey::Action8, "", "cb8", "0"),
    Row<ModeRule, &G::modes, 0>(GameKey::Mode0, "", "Mode0", "0"),
    Row<ModeRule, &G::modes, 1>(GameKey::Mode1, "", "Mode1", "0"),
    Row<ModeRule, &G::modes, 2>(GameKey::Mode2, "", "Mode2", "0"),
    Row<ModeRule, &G::modes, 3>(GameKey::Mode3, "", "Mode3", "0"),
    Row<ModeRule, &G::modes, 4>(GameKey::Mode4, "", "Mode4", "0"),
    Row<ModeRule, &G::modes, 5>(GameKey::Mode5, "", "Mode5", "0"),
    Row<ModeRule, &G::modes, 6>(GameKey::Mode6, "", "Mode6", "0"),
    Row<ModeRule, &G::modes, 7>(GameKey::Mode7, "", "Mode7", "0"),
    Row<ModeRule, &G::modes, 8>(GameKey::Mode8, "", "Mode8", "0"),
    Row<ModsRule, &G::mods, 0>(GameKey::Mods0, "", "Mods0", "0"),
    Row<ModsRule, &G::mods, 1>(GameKey::Mods1, "", "Mods1", "0"),
    Row<ModsRule, &G::mods, 2>(GameKey::Mods2, "", "Mods2", "0"),
    Row<ModsRule, &G::mods, 3>(GameKey::Mods3, "", "Mods3", "0"),
    Row<ModsRule, &G::mods, 4>(GameKey::Mods4, "", "Mods4", "0"),
    Row<ModsRule, &G::mods, 5>(GameKey::Mods5, "", "Mods5", "0"),
    Row<ModsRule, &G::mods, 6>(GameKey::Mods6, "", "Mods6", "0"),
    Row<ModsRule, &G::mods, 7>(GameKey::Mods7, "", "Mods7", "0"),
    Row<ModsRule, &G::mods, 8>(GameKey::Mods8, "", "Mods8", "0"),
    Row<SwitchRule, &G::delayClick>(GameKey::DelayClick, "", "IsWaitTime", "0"),
    Row<DelayRule, &G::delay>(GameKey::Delay, "", "svWaitTime", "10"),
    Row<SwitchRule, &G::wheelReset>(GameKey::WheelReset, "", "WheelReset", "0"),
    Row<SwitchRule, &G::realScanCodes>(GameKey::RealScanCodes, "", "RealScanCodes", "0"),
};

// A field's place in its table is its id: reports and lookups rely on it.
template <class Table>
constexpr bool InIdOrder(const Table& table) {
  std::size_t i = 0;
  for (const auto& field : table)
    if (static_cast<std::size_t>(field.id) != i++) return false;
  return true;
}
static_assert(std::size(MainTable) == KeyCount && InIdOrder(MainTable));
static_assert(std::size(GameTable) == GameKeyCount && InIdOrder(GameTable));

template <class Record, class Table>
void ApplyDefaults(Record& record, const Table& table) {
  for (const auto& field : table)
    if (!field.defaultText.empty()) field.read(field.defaultText, record);
}

}  // namespace

std::span<const Field> Fields() { return MainTable; }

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
std::span<const GameField> GameFields() { return GameTable; }

// Every field starts value-initialised (a field whose default is "no value",
// the language or the stamp, stays so); then every default through its rule.
Settings::Settings() { ApplyDefaults(*this, MainTable); }

GameRows::GameRows() { ApplyDefaults(*this, GameTable); }

}  // namespace quorvane::settings
