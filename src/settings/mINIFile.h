#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/profile.h"

namespace quorvane::forms {
class Button;
class Form;
}  // namespace quorvane::forms
namespace quorvane::shell {
class FrmMain;
}

// The settings file beside the executable: the only two operations on it,
// and the loading and saving of every setting of the main window.
namespace quorvane::mINIFile {

inline constexpr const char* SettingsSection = "Quorvane";
inline constexpr const char* IniFileName = "Quorvane.ini";
// GetPrivateProfileStringA gets a buffer of this many bytes: at most one
// byte less of a value comes back.
inline constexpr std::uint32_t ValueBufferSize = 255;

// The folder of the running executable, ending in exactly one backslash.
std::string AppFolder(platform::Profile& profile);
// AppFolder() + "Quorvane.ini": what the Load event stores in FrmMain::IniPath.
std::string IniPathFor(platform::Profile& profile);

// One value, or "" when the file, section or key is missing or the read
// failed. Cut to 254 bytes; NULs removed; never trimmed.
std::string ReadIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                         const std::string& key);
// One write; a failure loses that value silently (false tells the caller, who may ignore it).
bool WriteIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                   const std::string& key, const std::string& value);

// Every setting of section "Quorvane" into the window, in the file's order;
// may switch the mapping on. Needs frm.IniPath set.
void LoadSettings(shell::FrmMain& frm);
// Every setting from the window into the file, in the same order.
void SaveSettings(shell::FrmMain& frm);

// "宋体" 9 pt on the form and on its text boxes, check boxes and buttons.
void ApplyStandardFont(forms::Form& form);

// "0x" and the upper-case hexadecimal digits of value, no leading zeros.
std::string HexCaption(std::int32_t value);
// The side-key button's caption after one of its slot's values was read:
// "0x…" of that value when it is 1 or more, otherwise left as it is.
void ExtKeyCaption(forms::Button& button, std::int32_t value);

// Settings numbers: optional blanks, optional sign, decimal digits with an
// optional fraction ("12", "-3", "+4.", ".5", " 1.4 "); no exponent, no
// hexadecimal, no thousands separators. Rounded to the nearest integer, a
// half to the even neighbour; nullopt when not a number or out of range.
bool IsNumeric(std::string_view text);
std::optional<std::int32_t> ToInt32(std::string_view text);
std::optional<std::int16_t> ToInt16(std::string_view text);

}  // namespace quorvane::mINIFile
