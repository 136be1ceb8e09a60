#pragma once

// The program's own web addresses and launch arguments, in one place. The
// banner pages, one pair per language (ui_text), are built into the
// executable, so the title band never loads anything from a third party.
namespace quorvane::shell {

// The update link: the shell opens the program's site in the user's browser.
inline constexpr const char* UpdateLinkFile = "explorer";
inline constexpr const char* UpdateLinkParameters = "https://quorvane.io";

}  // namespace quorvane::shell
