// The row model: how a row's key is bound from a settings file's code and
// kept, how a row presses, and which rows have a release.
#include <gtest/gtest.h>

#include "bindings/rows.h"

namespace quorvane::bindings {
namespace {

TEST(Rows, AKeyFromTheFileIsBoundAsItsNameAndKeptAsTheCodeOfItsName) {
  const struct {
    std::int16_t code;
    std::int32_t bound;
    const char* name;
    std::int16_t kept;
  } cases[] = {
      {65, 65, "A", 65},     {-1, 0, "", -1},
      {0, 0, "Empty", 0},    {226, -1, "Err", -1},  // a code without a name binds nothing and is not kept
      {112, 112, "F1", 112},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const RowKey key = KeyOfCode(c.code);
    EXPECT_EQ(key.code, c.bound);
    EXPECT_EQ(key.name, c.name);
    EXPECT_EQ(KeptCode(key), c.kept);
  }
}

TEST(Rows, AKeyTypedWithoutANameIsSentButNotKept) {
  const RowKey typed{226, "Err"};
  EXPECT_EQ(KeptCode(typed), -1);
  RowKey key = typed;
  NameKey(key, "Err");
  EXPECT_EQ(key.code, 226) << "the same name again changes nothing";
  NameKey(key, "Q");
  EXPECT_EQ(key, (RowKey{'Q', "Q"}));
}

TEST(Rows, WheelRowsAlwaysTapAndHaveNoLongOrDoublePress) {
  RowSet set;
  for (Row& row : set.rows) row.mode = PressMode::Hold;
  for (int row = 0; row < RowCount; ++row) {
    SCOPED_TRACE(row);
    const bool wheel = row == WheelUpRow || row == WheelDownRow;
    EXPECT_EQ(IsButtonRow(row), !wheel);
    EXPECT_EQ(EffectiveMode(set, row), wheel ? PressMode::Tap : PressMode::Hold);
  }
  EXPECT_FALSE(IsButtonRow(-1));
  EXPECT_FALSE(IsButtonRow(RowCount));
  EXPECT_EQ(EffectiveMode(set, RowCount), PressMode::Tap);
}

TEST(Rows, OnlyASendableKeyMakesALongOrDoublePress) {
  Row row;
  EXPECT_FALSE(HasLongOrDouble(row));
  row.longKey = 256;
  EXPECT_FALSE(HasLongOrDouble(row));
  row.longKey = 'L';
  EXPECT_TRUE(HasLongOrDouble(row));
  row = {};
  row.doubleKey = 1;
  EXPECT_TRUE(HasLongOrDouble(row));
}

}  // namespace
}  // namespace quorvane::bindings
