// The short key names of the key fields, both ways.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "bindings/key_names.h"

namespace quorvane::testing {
namespace {

using key_names::KeyCodeToName;
using key_names::KeyNameToCode;

// The whole vocabulary, written out independently of the lookup code.
std::map<int, std::string> Vocabulary() {
  std::map<int, std::string> v = {
      {-1, ""},      {0, "Empty"},   {3, "Cancel"},  {8, "Backsp"}, {9, "Tab"},      {12, "Clear"},  {13, "Enter"},
      {16, "Shift"}, {17, "Ctrl"},   {18, "Alt"},    {19, "Pause"}, {20, "CapsLk"},  {27, "Esc"},    {32, "Space"},
      {33, "PgUp"},  {34, "PgDn"},   {35, "END"},    {36, "HOME"},  {37, "Left"},    {38, "Up"},     {39, "Right"},
      {40, "Down"},  {41, "Select"}, {42, "Print"},  {43, "Execu"}, {44, "PntScr"},  {45, "Insert"}, {46, "Delete"},
      {47, "Help"},  {91, "Win"},    {106, "*"},     {107, "+"},    {108, "Separa"}, {109, "-"},     {110, "."},
      {111, "/"},    {144, "NumLk"}, {145, "ScrLk"}, {186, ";"},    {187, "="},      {188, "<"},     {189, "_"},
      {190, ">"},    {191, "?"},     {192, "~"},     {219, "["},    {220, "\\"},     {221, "]"},     {222, "'"},
  };
  for (int c = '0'; c <= '9'; ++c) v[c] = std::string(1, static_cast<char>(c));
  for (int c = 'A'; c <= 'Z'; ++c) v[c] = std::string(1, static_cast<char>(c));
  const char* keypad[] = {"Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9"};
  for (int j = 0; j < 10; ++j) v[96 + j] = keypad[j];
  const char* fkeys[] = {"F1", "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",
                         "F9", "F10", "F11", "F12", "F13", "F14", "F15", "F16"};
  for (int j = 0; j < 16; ++j) v[112 + j] = fkeys[j];
  return v;
}

TEST(KeyNames, EveryCodeToNameAndBack) {
  const auto vocabulary = Vocabulary();
  for (int code = -1; code <= 255; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const auto it = vocabulary.find(code);
    const std::string expected = it == vocabulary.end() ? "Err" : it->second;
    EXPECT_EQ(KeyCodeToName(static_cast<std::int16_t>(code)), expected);
    // A named code survives the round trip; "" and "Err" both come back as -1.
    const int back = it == vocabulary.end() ? -1 : code;
    EXPECT_EQ(KeyNameToCode(expected), back);
  }
}

TEST(KeyNames, CodesOutsideTheTableAreErr) {
  for (int code : {-32768, -2, 256, 300, 1000, 32767}) {
    SCOPED_TRACE("code " + std::to_string(code));
    EXPECT_EQ(KeyCodeToName(static_cast<std::int16_t>(code)), "Err");
  }
}

TEST(KeyNames, ExtraNamesAreAcceptedOnTheWayBack) {
  const std::pair<const char*, int> extras[] = {
      {"Separate", 108}, {":", 186}, {",", 188}, {"`", 192}, {"{", 219}, {"|", 220}, {"}", 221}, {"\"", 222},
  };
  for (const auto& [name, code] : extras) {
    SCOPED_TRACE(name);
    EXPECT_EQ(KeyNameToCode(name), code);
    EXPECT_NE(KeyCodeToName(static_cast<std::int16_t>(code)), name) << "extra names are never shown";
  }
}

TEST(KeyNames, UnknownTextsGiveMinusOne) {
  const char* texts[] = {
      "Err",   "",      "a",       "end",    "End",   "home",      "ENTER", "enter", " A",   "A ",    "AA",
      "F0",    "F17",   "F01",     "F1 ",    "f1",    "F100",      "F-1",   "Num",   "num1", "Num10", "Num-1",
      "Num 1", "Separ", "Separat", "Emptyy", "empty", "Backspace", "\\\\",  "0 ",    "10",   "Tab\n", "Win ",
  };
  for (const char* t : texts) {
    SCOPED_TRACE(std::string("\"") + t + "\"");
    EXPECT_EQ(KeyNameToCode(t), -1);
  }
}

TEST(KeyNames, TextWithEmbeddedNulIsNotAName) {
  using namespace std::string_literals;
  EXPECT_EQ(KeyNameToCode("A\0"s), -1);
  EXPECT_EQ(KeyNameToCode("\0"s), -1);
}

}  // namespace
}  // namespace quorvane::testing
