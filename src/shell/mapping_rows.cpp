#include "shell/mapping_rows.h"

#include "bindings/key_names.h"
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

}  // namespace

Rows FreshRows() {
  Rows rows;
  for (bindings::Row& row : rows.rows) row.action = -1;
  return rows;
}

bool ActionListTakes(std::int32_t index) { return index >= -1 && index <= engine::ActionDoubleLeft; }

double DelayInRange(double delay) {
  // A number that is none (NaN) compares with nothing: the least delay, as the spin control takes it.
  if (!(delay >= LeastDelayMs)) return LeastDelayMs;
  return delay > MostDelayMs ? MostDelayMs : delay;
}

namespace {

std::string ModifierNames(std::uint8_t mods, std::int32_t code) {
  std::string names;
  for (const Modifier& modifier : Modifiers) {
    if ((mods & modifier.bit) == 0 || IsModifierKey(modifier, code)) continue;
    names.append(modifier.name).append("+");
  }
  return names;
}

}  // namespace

std::string KeyCaption(const Rows& rows, int row) {
  if (row < 0 || row >= engine::RowCount) return {};
  const bindings::Row& r = rows.rows[At(row)];
  return ModifierNames(r.mods, r.key.code) + r.key.name;
}

std::string SendKeyCaption(std::int32_t code, std::uint8_t mods) {
  if (!bindings::IsSendableKey(code)) return {};
  return ModifierNames(mods, code) + key_names::KeyCodeToName(static_cast<std::int16_t>(code));
}

Rows SettledRows(const Rows& rows) {
  Rows settled = rows;
  settled.delay = DelayInRange(rows.delay);
  for (bindings::Row& row : settled.rows) {
    row.mods = static_cast<std::uint8_t>(row.mods & bindings::AllMods);
    row.longMods = static_cast<std::uint8_t>(row.longMods & bindings::AllMods);
    row.doubleMods = static_cast<std::uint8_t>(row.doubleMods & bindings::AllMods);
  }
  return settled;
}

Rows LoadedRows(const Rows& saved) {
  Rows rows = saved;
  for (bindings::Row& row : rows.rows)
    if (!ActionListTakes(row.action)) row.action = -1;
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
