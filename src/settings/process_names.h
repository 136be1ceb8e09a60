#pragma once
// Process names in the settings file beyond its code page. The system keeps
// the file in the ANSI code page, where a name such as "游戏probe.exe" turns
// into "??probe.exe" (and then stands for any game of that pattern). Every
// name with a character outside ASCII is therefore also kept in a form made
// of ASCII alone: its UTF-8 bytes, with each byte that is not a plain
// printable character written as %XX. ASCII names stay readable as they are.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::settings {

// The name with every byte outside printable ASCII, and '%', '|', '[', ']'
// and a leading blank, as %XX (upper-case hexadecimal).
std::string EncodeName(std::string_view name);
// The name back; nullopt for a '%' without two hexadecimal digits or bytes
// that are not UTF-8.
std::optional<std::string> DecodeName(std::string_view encoded);

// "WindowsUtf8": every target that is not all ASCII, encoded, each followed
// by the separator; "" when there is none.
std::string SpellingsValue(const std::vector<std::string>& targets);
// The names of such a value, each piece decoded on its own: those that
// decode; nullopt when none does.
std::optional<std::vector<std::string>> ParseSpellings(std::string_view value);
// The list as "Windows" gave it keeps its entries, order and count (an older
// copy of the program may have changed it since); an entry the code page
// spoiled takes back its true name from `spellings`, when one of them could
// have become exactly that entry, each used once.
void RestoreSpellings(std::vector<std::string>& targets, const std::vector<std::string>& spellings);

// "Game:" and the encoded process name; the game of such a section name
// (taken as it stands when it does not decode), or nullopt for another section.
std::string GameSection(std::string_view process);
std::optional<std::string> GameOfSection(std::string_view section);
// The same for the section of a game's own layer, "Layer:<name>".
std::string LayerSectionOf(std::string_view process);
std::optional<std::string> GameOfLayerSection(std::string_view section);

}  // namespace quorvane::settings
