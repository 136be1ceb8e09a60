#pragma once
#include <string>
#include <string_view>

// Case-blind comparison, in the two strengths the program needs.
namespace quorvane::text {

// Lower case as Windows folds file names, for process names: ASCII,
// Latin-1, Latin Extended-A, Greek, Cyrillic and full-width Latin letters;
// every other character unchanged, and a stray byte kept exactly as it was.
std::string FoldCase(std::string_view utf8);

// ASCII letters only, byte by byte: section and key names of a settings
// file, paths in the simulated file system, a control's placeholder text.
char AsciiLower(char c);
bool EqualAsciiNoCase(std::string_view a, std::string_view b);
bool LessAsciiNoCase(std::string_view a, std::string_view b);

}  // namespace quorvane::text
