#include "mapping/held_keys_record.h"

#include <array>

namespace quorvane::mapping {

namespace {

constexpr std::string_view Heading = "; Keys Quorvane holds down. Its next start lets them go.";
constexpr std::string_view ScanMark = " scan";

// A decimal key code from 1 to 254 and nothing else; 0 for anything else.
std::uint8_t KeyCode(std::string_view digits) {
  if (digits.empty() || digits.size() > 3) return 0;
  int value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 254 ? static_cast<std::uint8_t>(value) : 0;
}

}  // namespace

std::string FormatHeldKeys(const std::vector<RecordedKey>& keys) {
  std::string text(Heading);
  text += "\r\n";
  for (const RecordedKey& key : keys) {
    text += std::to_string(key.vk);
    if (key.realScanCode) text += ScanMark;
    text += "\r\n";
  }
  return text;
}

std::vector<RecordedKey> ParseHeldKeys(std::string_view text) {
  std::vector<RecordedKey> keys;
  std::array<bool, 256> named{};
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    bool scan = false;
    if (line.size() > ScanMark.size() && line.substr(line.size() - ScanMark.size()) == ScanMark) {
      scan = true;
      line.remove_suffix(ScanMark.size());
    }
    const std::uint8_t vk = KeyCode(line);
    if (vk == 0 || named[vk]) continue;
    named[vk] = true;
    keys.push_back({vk, scan});
  }
  return keys;
}

}  // namespace quorvane::mapping
