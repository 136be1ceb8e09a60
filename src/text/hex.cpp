#include "text/hex.h"

#include <array>
#include <charconv>

namespace quorvane::text {

std::string UpperHex(std::uint32_t value) {
  std::array<char, 8> digits{};
  auto* const end = std::to_chars(digits.data(), digits.data() + digits.size(), value, 16).ptr;
  std::string out(digits.data(), end);
  for (char& c : out) c = (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
  return out;
}

}  // namespace quorvane::text
