#pragma once
#include <cstdint>
#include <string>

namespace quorvane::text {

// Upper-case hexadecimal digits, no leading zeros ("0" for zero). A negative
// 32-bit value is shown as its two's complement, as "%X" shows it.
std::string UpperHex(std::uint32_t value);

}  // namespace quorvane::text
