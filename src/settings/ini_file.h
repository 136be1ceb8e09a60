#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"

// The settings file beside the executable: where it is, the only two
// operations on it, and the notation of its numbers. What is stored under
// which key is settings/settings.h.
namespace quorvane::ini {

inline constexpr const char* SettingsSection = "Quorvane";
inline constexpr const char* IniFileName = "Quorvane.ini";
// The profile read gets a buffer of this many UTF-16 units: at most one
// unit less of a value comes back.
inline constexpr std::uint32_t ValueBufferSize = 255;

// The folder of the running executable, ending in exactly one backslash.
std::string AppFolder(platform::Profile& profile);
// AppFolder() + "Quorvane.ini": what the Load event stores in MainWindow::settingsPath.
std::string IniPathFor(platform::Profile& profile);

// One value, or "" when the file, section or key is missing or the read
// failed. Cut to 254 UTF-16 units (254 characters, fewer only past
// U+FFFF); NULs removed; never trimmed.
std::string ReadIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                         const std::string& key);
// One write; a failure loses that value silently (false tells the caller, who may ignore it).
bool WriteIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                   const std::string& key, const std::string& value);

// Settings numbers: optional blanks, optional sign, decimal digits with an
// optional fraction ("12", "-3", "+4.", ".5", " 1.4 "); no exponent, no
// hexadecimal, no thousands separators. Rounded to the nearest integer, a
// half to the even neighbour; nullopt when not a number or out of range.
bool IsNumeric(std::string_view text);
std::optional<std::int32_t> ToInt32(std::string_view text);
std::optional<std::int16_t> ToInt16(std::string_view text);

}  // namespace quorvane::ini
