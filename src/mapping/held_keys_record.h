#pragma once
// What the held keys' file says: one key a line, as its virtual-key code,
// with " scan" when it went down with its own scan code. Read back by the
// next start of the program, which lets go of the keys it names; a file
// that is damaged or was never the program's only ever names fewer keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::mapping {

inline constexpr std::string_view HeldKeysFileName = "Quorvane.heldkeys";
// More than any file of the program's (a few dozen keys at most) holds: the
// rest of a larger file is never read.
inline constexpr std::size_t MaxHeldKeysFileBytes = 4096;

struct RecordedKey {
  std::uint8_t vk = 0;
  bool realScanCode = false;
  bool operator==(const RecordedKey&) const = default;
};

std::string FormatHeldKeys(const std::vector<RecordedKey>& keys);

// The keys a file names, each once, in its order: a line that is not a key
// code from 1 to 254, alone or with " scan", names nothing.
std::vector<RecordedKey> ParseHeldKeys(std::string_view text);

}  // namespace quorvane::mapping
