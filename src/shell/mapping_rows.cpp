#include "shell/mapping_rows.h"

#include <utility>

#include "engine/key_names.h"
#include "text/case_fold.h"

namespace quorvane::shell {

namespace {

std::size_t At(int row) { return static_cast<std::size_t>(row); }

struct Modifier {
  std::uint8_t bit;
  std::string_view name;
  std::int32_t codes[3];  // the key codes that are this modifier
};

// In the order they go down.
constexpr Modifier Modifiers[] = {
    {engine::ModCtrl, "Ctrl", {0x11, 0xA2, 0xA3}},
    {engine::ModShift, "Shift", {0x10, 0xA0, 0xA1}},
    {engine::ModAlt, "Alt", {0x12, 0xA4, 0xA5}},
    {engine::ModWin, "Win", {0x5B, 0x5C, 0x5C}},
};

bool IsModifierKey(const Modifier& modifier, std::int32_t code) {
  for (const std::int32_t c : modifier.codes)
    if (c == code) return true;
  return false;
}

engine::PressMode EngineMode(settings::PressMode mode) { return static_cast<engine::PressMode>(mode); }
settings::PressMode SavedMode(engine::PressMode mode) { return static_cast<settings::PressMode>(mode); }

}  // namespace

void NameKey(RowKey& key, const std::string& name) {
  if (name == key.name) return;
  key.name = name;
  key.code = key_names::KeyNameToCode(name);
}

void LoadKey(RowKey& key, std::int16_t code) { NameKey(key, key_names::KeyCodeToName(code)); }

bool ActionListTakes(std::int32_t index) { return index >= -1 && index <= engine::ActionDoubleLeft; }

double DelayInRange(double delay) {
  // A number that is none (NaN) compares with nothing: the least delay, as the spin control takes it.
  if (!(delay >= LeastDelayMs)) return LeastDelayMs;
  return delay > MostDelayMs ? MostDelayMs : delay;
}

engine::PressMode EffectiveMode(const Rows& rows, int row) {
  if (row < 0 || row >= engine::RowCount || row == engine::WheelUpRow || row == engine::WheelDownRow)
    return engine::PressMode::Tap;
  return rows.modes[At(row)];
}

std::string KeyCaption(const Rows& rows, int row) {
  if (row < 0 || row >= engine::RowCount) return {};
  const RowKey& key = rows.keys[At(row)];
  std::string caption;
  for (const Modifier& modifier : Modifiers) {
    if ((rows.mods[At(row)] & modifier.bit) == 0 || IsModifierKey(modifier, key.code)) continue;
    caption.append(modifier.name).append("+");
  }
  return caption + key.name;
}

engine::RowSet EngineRows(const Rows& rows) {
  engine::RowSet set;
  for (int i = 0; i < engine::RowCount; ++i) {
    set.keyCodes[At(i)] = rows.keys[At(i)].code;
    set.actions[At(i)] = rows.actions[At(i)];
    set.modes[At(i)] = rows.modes[At(i)];
    set.mods[At(i)] = static_cast<std::uint8_t>(rows.mods[At(i)] & engine::AllMods);
  }
  set.wheelLatch = rows.wheelLatch;
  set.delayClick = rows.delayClick;
  set.delayMs = DelayInRange(rows.delay);
  set.realScanCodes = rows.realScanCodes;
  return set;
}

settings::GameRows SavedRows(const Rows& rows, std::string process) {
  settings::GameRows saved(std::move(process));
  for (int i = 0; i < engine::RowCount; ++i) {
    // The code of the name shown, as for the main rows: an empty field is -1.
    saved.keyCodes[At(i)] = key_names::KeyNameToCode(rows.keys[At(i)].name);
    saved.actions[At(i)] = rows.actions[At(i)];
    saved.modes[At(i)] = SavedMode(rows.modes[At(i)]);
    saved.mods[At(i)] = static_cast<std::uint8_t>(rows.mods[At(i)] & engine::AllMods);
  }
  saved.delayClick = rows.delayClick;
  saved.delay = DelayInRange(rows.delay);
  saved.wheelReset = rows.wheelLatch;
  saved.realScanCodes = rows.realScanCodes;
  return saved;
}

Rows LoadedRows(const settings::GameRows& saved) {
  Rows rows;
  for (int i = 0; i < engine::RowCount; ++i) {
    LoadKey(rows.keys[At(i)], saved.keyCodes[At(i)]);
    // An index no list holds leaves the row without a click, as it does a main row.
    if (ActionListTakes(saved.actions[At(i)])) rows.actions[At(i)] = saved.actions[At(i)];
    rows.modes[At(i)] = EngineMode(saved.modes[At(i)]);
    rows.mods[At(i)] = static_cast<std::uint8_t>(saved.mods[At(i)] & engine::AllMods);
  }
  rows.delayClick = saved.delayClick;
  rows.delay = saved.delay;
  rows.wheelLatch = saved.wheelReset;
  rows.realScanCodes = saved.realScanCodes;
  return rows;
}

Rows* MappingRows::game(std::string_view process) {
  const auto it = games_.find(text::FoldCase(process));
  return it == games_.end() ? nullptr : &it->second;
}

const Rows* MappingRows::game(std::string_view process) const {
  const auto it = games_.find(text::FoldCase(process));
  return it == games_.end() ? nullptr : &it->second;
}

Rows& MappingRows::setGame(std::string_view process, const Rows& rows) {
  Rows& own = games_[text::FoldCase(process)];
  own = rows;
  return own;
}

void MappingRows::dropGame(std::string_view process) { games_.erase(text::FoldCase(process)); }

}  // namespace quorvane::shell
