#pragma once
#include <cstdint>

namespace quorvane::engine {

// How a key's own stroke reads on a PC keyboard (scan code set 1), for
// sending it with its real scan code.
enum class ScanCodeForm {
  Plain,     // one make code
  Extended,  // the make code follows an E0 prefix: sent with the extended flag
  None,      // no single make code (Pause is E1 1D 45): sent as the program always sent keys
};

ScanCodeForm ScanCodeFormOf(std::uint8_t virtualKey);

}  // namespace quorvane::engine
