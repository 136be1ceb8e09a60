#include "bindings/rows.h"

#include "bindings/key_names.h"

namespace quorvane::bindings {

void NameKey(RowKey& key, const std::string& name) {
  if (name == key.name) return;
  key.name = name;
  key.code = key_names::KeyNameToCode(name);
}

void LoadKey(RowKey& key, std::int16_t code) { NameKey(key, key_names::KeyCodeToName(code)); }

RowKey KeyOfCode(std::int16_t code) {
  RowKey key;
  LoadKey(key, code);
  return key;
}

std::int16_t KeptCode(const RowKey& key) { return key_names::KeyNameToCode(key.name); }

PressMode EffectiveMode(const RowSet& set, int row) {
  if (!IsButtonRow(row)) return PressMode::Tap;
  return set.rows[static_cast<std::size_t>(row)].mode;
}

bool HasLongOrDouble(const Row& row) { return IsSendableKey(row.longKey) || IsSendableKey(row.doubleKey); }

}  // namespace quorvane::bindings
