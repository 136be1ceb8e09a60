#include "bindings/key_names.h"

#include <array>

namespace quorvane::key_names {

namespace {

struct KeyName {
  std::int16_t code;
  std::string_view name;
  std::string_view extra;  // a further name accepted on the way back, or empty
};

// Codes with a name of their own; digits, letters, keypad digits and F-keys
// are worked out in KeyCodeToName/KeyNameToCode.
constexpr std::array<KeyName, 49> Named{{
    {0, "Empty", ""},   {3, "Cancel", ""},  {8, "Backsp", ""},  {9, "Tab", ""},
    {12, "Clear", ""},  {13, "Enter", ""},  {16, "Shift", ""},  {17, "Ctrl", ""},
    {18, "Alt", ""},    {19, "Pause", ""},  {20, "CapsLk", ""}, {27, "Esc", ""},
    {32, "Space", ""},  {33, "PgUp", ""},   {34, "PgDn", ""},   {35, "END", ""},
    {36, "HOME", ""},   {37, "Left", ""},   {38, "Up", ""},     {39, "Right", ""},
    {40, "Down", ""},   {41, "Select", ""}, {42, "Print", ""},  {43, "Execu", ""},
    {44, "PntScr", ""}, {45, "Insert", ""}, {46, "Delete", ""}, {47, "Help", ""},
    {91, "Win", ""},    {106, "*", ""},     {107, "+", ""},     {108, "Separa", "Separate"},
    {109, "-", ""},     {110, ".", ""},     {111, "/", ""},     {144, "NumLk", ""},
    {145, "ScrLk", ""}, {186, ";", ":"},    {187, "=", ""},     {188, "<", ","},
    {189, "_", ""},     {190, ">", ""},     {191, "?", ""},     {192, "~", "`"},
    {219, "[", "{"},    {220, "\\", "|"},   {221, "]", "}"},    {222, "'", "\""},
    {-1, "", ""},
}};

bool IsAsciiDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string KeyCodeToName(std::int16_t code) {
  if (code >= 48 && code <= 57) return std::string(1, static_cast<char>(code));
  if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
  if (code >= 96 && code <= 105) return "Num" + std::to_string(code - 96);
  // Appended rather than "F" + ...: GCC 12 at -O3 warns falsely about the
  // overlapping copy inside that operator+ (-Wrestrict).
  if (code >= 112 && code <= 127) return std::string("F").append(std::to_string(code - 111));
  for (const auto& k : Named)
    if (k.code == code) return std::string(k.name);
  return "Err";
}

std::int16_t KeyNameToCode(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c >= '0' && c <= '9') return c;
    if (c >= 'A' && c <= 'Z') return c;
  }
  if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9')
    return static_cast<std::int16_t>(96 + (name[3] - '0'));
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F' && IsAsciiDigits(name.substr(1)) && name[1] != '0') {
    const int n = std::stoi(std::string(name.substr(1)));
    if (n >= 1 && n <= 16) return static_cast<std::int16_t>(111 + n);
  }
  if (name.empty()) return -1;
  for (const auto& k : Named) {
    if (k.code < 0) continue;
    if (k.name == name || (!k.extra.empty() && k.extra == name)) return k.code;
  }
  return -1;
}

}  // namespace quorvane::key_names
