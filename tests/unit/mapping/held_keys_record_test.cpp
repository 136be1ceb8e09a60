// The held keys' file as the next start reads it: the keys a file of the
// program's names come back as they went in, and a damaged or foreign file
// names only what is plainly a key (it is never a reason to press one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/held_keys_record.h"

namespace quorvane::mapping {
namespace {

TEST(HeldKeysRecord, WhatIsWrittenIsReadBack) {
  const std::vector<RecordedKey> keys = {{0xA2, false}, {0xA0, false}, {'C', true}};
  const std::string text = FormatHeldKeys(keys);
  EXPECT_EQ(ParseHeldKeys(text), keys);
  EXPECT_LT(text.size(), MaxHeldKeysFileBytes);
}

TEST(HeldKeysRecord, ADamagedOrForeignFileNamesOnlyPlainKeys) {
  const struct {
    const char* name;
    std::string text;
    std::vector<RecordedKey> keys;
  } cases[] = {
      {"empty", "", {}},
      {"lines without CR", "162\n160 scan\n", {{162, false}, {160, true}}},
      {"the last line unended", "162\r\n67", {{162, false}, {67, false}}},
      {"a key named twice counts once", "67\r\n67 scan\r\n", {{67, false}}},
      {"0 and 255 are no keys", "0\r\n255\r\n254\r\n", {{254, false}}},
      {"too large", "1000\r\n4294967363\r\n", {}},
      {"signs, spaces and hex", "+67\r\n-67\r\n 67\r\n67 \r\n0x43\r\n", {}},
      {"another mark", "67 down\r\n67scan\r\n", {}},
      {"a line cut short by a NUL",
       std::string("6\0"
                   "7\r\n68\r\n",
                   9),
       {{68, false}}},
      {"text of another kind", "[Quorvane]\r\nTxtHotKey1=67\r\n", {}},
      {"binary", std::string("\xff\xfe\x00\x36\x00\x37\r\n", 8), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseHeldKeys(c.text), c.keys);
  }
}

TEST(HeldKeysRecord, EveryKeyOfAFullFileIsNamedOnceAtMost) {
  std::string text;
  for (int round = 0; round < 3; ++round)
    for (int vk = 0; vk < 300; ++vk) text += std::to_string(vk) + "\r\n";
  const std::vector<RecordedKey> keys = ParseHeldKeys(text);
  ASSERT_EQ(keys.size(), 254u);
  EXPECT_EQ(keys.front().vk, 1);
  EXPECT_EQ(keys.back().vk, 254);
}

}  // namespace
}  // namespace quorvane::mapping
