#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The short key names shown in the key fields, and back.
namespace quorvane::key_names {

std::string KeyCodeToName(std::int16_t code);
std::int16_t KeyNameToCode(std::string_view name);

}  // namespace quorvane::key_names
