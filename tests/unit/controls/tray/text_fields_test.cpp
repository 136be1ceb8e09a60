// The tray record's text fields: narrowed, cut to the field, always ended by a
// NUL, the rest spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tray/narrow_notify_icon.h"
#include "controls/tray_icon.h"
#include "platform/sim/sim_notify_icon.h"
#include "platform/win32/notify_icon_record.h"

namespace quorvane::controls {
namespace {

using platform::win32::BuildNotifyIconRecord;
using platform::win32::ReadNotifyIconRecord;
using platform::win32::WriteNotifyIconText;
namespace notify_icon_layout = platform::win32::notify_icon_layout;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct FieldCase {
  const char* name;
  std::size_t size;
  std::string utf8;
  std::string wantText;  // narrow bytes before the NUL
};

TEST(TrayTextFields, CutToTheFieldOnWholeCharactersWithRoomForTheNul) {
  const std::string wide = "\xA3\xBF";  // one CJK character once narrowed
  const FieldCase cases[] = {
      {"empty", 128, "", ""},
      {"short tip", 128, "abc", "abc"},
      {"tip of 127 fits with its NUL", 128, std::string(127, 'a'), std::string(127, 'a')},
      {"tip of 128 loses its last byte", 128, std::string(128, 'a'), std::string(127, 'a')},
      {"long tip", 128, std::string(300, 'a'), std::string(127, 'a')},
      {"long balloon title", 64, std::string(100, 't'), std::string(63, 't')},
      {"long balloon text", 256, std::string(1000, 'x'), std::string(255, 'x')},
      // 64 CJK characters narrow to 128 bytes: the 64th would split at the NUL.
      {"double-byte tip cut before a split character", 128, Repeat("游", 64), Repeat(wide, 63)},
      {"double-byte title", 64, "a" + Repeat("戏", 40), "a" + Repeat(wide, 31)},
      // Measured after narrowing: 50 CJK characters are 150 bytes of UTF-8 but fit as 100.
      {"narrowed length decides", 128, Repeat("鼠", 50), Repeat(wide, 50)},
      {"embedded NUL ends the text", 128, std::string("ab\0cd", 5), "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> field(c.size + 2, 0xEE);  // guard bytes on both sides
    WriteNotifyIconText(field.data() + 1, c.size, c.utf8, testing::NarrowStandIn);
    EXPECT_EQ(field.front(), 0xEE);
    EXPECT_EQ(field.back(), 0xEE);
    std::string want = c.wantText;
    want.push_back('\0');
    want.resize(c.size, ' ');
    EXPECT_EQ(std::string(field.begin() + 1, field.end() - 1), want);
  }
}

TEST(TrayTextFields, AnUnsetFieldStaysZero) {
  // Only the tip is set on a tip change; the balloon fields keep the zero record's bytes.
  platform::NotifyIconRequest r;
  r.tip = "x";
  const auto rec = BuildNotifyIconRecord(r, {});
  for (std::size_t i = notify_icon_layout::szInfo; i < notify_icon_layout::uTimeout; ++i) ASSERT_EQ(rec[i], 0) << i;
  for (std::size_t i = notify_icon_layout::szInfoTitle; i < notify_icon_layout::dwInfoFlags; ++i)
    ASSERT_EQ(rec[i], 0) << i;
}

TEST(TrayTextFields, LongTextsThroughTheControlReachTheShellCut) {
  sim::SimNotifyIcon shell;
  TrayIcon tray("FlySysTray", shell);
  tray.setTrayTip(std::string(200, 'p'));
  tray.setInTray(true);
  tray.ShowTipMessage(1, std::string(80, 't'), std::string(400, 'b'));
  ASSERT_EQ(shell.requests.size(), 2u);
  const auto add = ReadNotifyIconRecord(BuildNotifyIconRecord(shell.requests[0].request, testing::NarrowStandIn));
  const auto balloon = ReadNotifyIconRecord(BuildNotifyIconRecord(shell.requests[1].request, testing::NarrowStandIn));
  EXPECT_EQ(add.tip, std::string(127, 'p'));
  EXPECT_EQ(balloon.infoTitle, std::string(63, 't'));
  EXPECT_EQ(balloon.info, std::string(255, 'b'));
  // The stored property keeps the whole text; only the record is cut.
  EXPECT_EQ(tray.TrayTip(), std::string(200, 'p'));
}

}  // namespace
}  // namespace quorvane::controls
