#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"

// The start stamp "YYYY-MM-DD HH:NN" the banner keeps in the settings file.
namespace quorvane::shell {

// "2012-08-01 09:05": seconds are dropped.
std::string FormatStamp(const platform::LocalTime& t);

// The stamp as minutes since a fixed epoch, or nullopt when it is not a
// usable stamp: at least 10 characters, its first "-" the 5th character, its
// last "-" the 8th, and a real date (optionally followed by a time
// "H:NN" or "H:NN:SS"). Seconds, if any, are ignored.
std::optional<std::int64_t> ParseStamp(std::string_view stamp);

// Minutes since the same epoch for a local time, seconds dropped.
std::int64_t StampMinutes(const platform::LocalTime& t);

}  // namespace quorvane::shell
