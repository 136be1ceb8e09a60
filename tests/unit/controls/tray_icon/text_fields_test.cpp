// The tray record's text fields: UTF-16, cut to the field, always ended by a
// NUL, the rest spaces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/tray_icon.h"
#include "platform/sim/sim_notify_icon.h"
#include "platform/win32/notify_icon_record.h"

namespace quorvane::controls {
namespace {

using platform::win32::BuildNotifyIconRecord;
using platform::win32::ReadNotifyIconRecord;
using platform::win32::WriteNotifyIconText;
namespace notify_icon_layout = platform::win32::notify_icon_layout;

template <typename Text>
Text Repeat(const Text& s, int n) {
  Text out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct FieldCase {
  const char* name;
  std::size_t units;
  std::string utf8;
  std::u16string wantText;  // the units before the NUL
};

TEST(TrayTextFields, CutToTheFieldOnWholeCharactersWithRoomForTheNul) {
  const std::string game = "\xF0\x9F\x8E\xAE";  // U+1F3AE: two UTF-16 units
  const std::u16string gameUnits = u"\xD83C\xDFAE";
  const FieldCase cases[] = {
      {"empty", 128, "", u""},
      {"short tip", 128, "abc", u"abc"},
      {"tip of 127 fits with its NUL", 128, std::string(127, 'a'), std::u16string(127, u'a')},
      {"tip of 128 loses its last unit", 128, std::string(128, 'a'), std::u16string(127, u'a')},
      {"long tip", 128, std::string(300, 'a'), std::u16string(127, u'a')},
      {"long balloon title", 64, std::string(100, 't'), std::u16string(63, u't')},
      {"long balloon text", 256, std::string(1000, 'x'), std::u16string(255, u'x')},
      // 64 two-unit characters fill 128 units: the 64th would be split by the NUL.
      {"a character past U+FFFF is not split at the cut", 128, Repeat(game, 64), Repeat(gameUnits, 63)},
      {"nor in a title", 64, "a" + Repeat(game, 40), u"a" + Repeat(gameUnits, 31)},
      // Measured in UTF-16: 127 CJK characters are 381 bytes of UTF-8 but fit as 127 units.
      {"the UTF-16 length decides", 128, Repeat(std::string("鼠"), 127), Repeat(std::u16string(u"鼠"), 127)},
      {"Cyrillic and Hangul pass as they are", 128, "Привет 한국", u"Привет 한국"},
      {"damaged UTF-8 shows as U+FFFD", 128, "a\x80z", u"a\uFFFDz"},
      {"embedded NUL ends the text", 128, std::string("ab\0cd", 5), u"ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> field(2 * c.units + 2, 0xEE);  // guard bytes on both sides
    WriteNotifyIconText(field.data() + 1, c.units, c.utf8);
    EXPECT_EQ(field.front(), 0xEE);
    EXPECT_EQ(field.back(), 0xEE);
    std::u16string want = c.wantText;
    want.push_back(u'\0');
    want.resize(c.units, u' ');
    std::u16string got;
    for (std::size_t i = 0; i < c.units; ++i)
      got.push_back(static_cast<char16_t>(field[1 + 2 * i] | (field[2 + 2 * i] << 8)));
    EXPECT_EQ(got, want);
  }
}

TEST(TrayTextFields, AnUnsetFieldStaysZero) {
  // Only the tip is set on a tip change; the balloon fields keep the zero record's bytes.
  platform::NotifyIconRequest r;
  r.tip = "x";
  const auto rec = BuildNotifyIconRecord(r);
  for (std::size_t i = notify_icon_layout::szInfo; i < notify_icon_layout::uTimeout; ++i) ASSERT_EQ(rec[i], 0) << i;
  for (std::size_t i = notify_icon_layout::szInfoTitle; i < notify_icon_layout::dwInfoFlags; ++i)
    ASSERT_EQ(rec[i], 0) << i;
}

TEST(TrayTextFields, LongTextsThroughTheControlReachTheShellCut) {
  sim::SimNotifyIcon shell;
  TrayIcon tray("trayIcon", shell);
  tray.setTip(std::string(200, 'p'));
  tray.setInTray(true);
  tray.showBalloon(1, std::string(80, 't'), std::string(400, 'b'));
  ASSERT_EQ(shell.requests.size(), 2u);
  const auto add = ReadNotifyIconRecord(BuildNotifyIconRecord(shell.requests[0].request));
  const auto balloon = ReadNotifyIconRecord(BuildNotifyIconRecord(shell.requests[1].request));
  EXPECT_EQ(add.tip, std::string(127, 'p'));
  EXPECT_EQ(balloon.infoTitle, std::string(63, 't'));
  EXPECT_EQ(balloon.info, std::string(255, 'b'));
  // The stored property keeps the whole text; only the record is cut.
  EXPECT_EQ(tray.tip(), std::string(200, 'p'));
}

}  // namespace
}  // namespace quorvane::controls
