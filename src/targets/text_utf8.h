#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// Character-level helpers over the program's UTF-8 texts. A byte that does not
// start a well-formed sequence counts as one character of its own, so damaged
// text from another process is measured and cut without ever failing.
namespace quorvane::targets {

std::size_t CountChars(std::string_view text);
// The first `count` characters (all of the text if it is shorter).
std::string_view FirstChars(std::string_view text, std::size_t count);
// Lower case as Windows folds file names: ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic and full-width Latin letters; everything else unchanged.
std::string LowerText(std::string_view text);
// Removes spaces (only the space character) at both ends.
std::string_view TrimSpaces(std::string_view text);

}  // namespace quorvane::targets
