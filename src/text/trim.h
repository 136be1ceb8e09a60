#pragma once
#include <string_view>

// Cutting blanks off both ends. Which characters count as blanks differs by
// where the text comes from, so the caller names them; all are ASCII, so a
// cut never falls inside a UTF-8 sequence.
namespace quorvane::text {

// What the system's profile functions strip around names and values.
inline constexpr std::string_view ProfileBlanks = " \t\v\f";

std::string_view Trim(std::string_view text, std::string_view blanks);
// Only the space character: what fixed-width fields and system buffers pad with.
inline std::string_view TrimSpaces(std::string_view text) { return Trim(text, " "); }

}  // namespace quorvane::text
