// Every request the tray control sends, as the Windows backend turns it into
// the shell's record, compared byte for byte: offsets are written out here
// from the 64-bit NOTIFYICONDATAW.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "controls/tray_icon.h"
#include "controls/tray_icon/tray_rig.h"
#include "platform/win32/notify_icon_record.h"

namespace quorvane::controls {
namespace {

using platform::win32::NotifyIconRecord;
using Bytes = std::vector<std::uint8_t>;
struct Patch {
  std::size_t at;
  Bytes bytes;
};

Patch U32(std::size_t at, std::uint32_t v) {
  return {at, {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)}};
}
Patch U64(std::size_t at, std::uint64_t v) {
  Bytes b;
  for (int i = 0; i < 8; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
  return {at, b};
}
// A text field of `units` UTF-16 units: the text, its NUL, then spaces to the
// field's end, each unit little-endian.
Patch Text(std::size_t at, std::size_t units, const std::u16string& text) {
  std::u16string field = text;
  field.push_back(u'\0');
  field.resize(units, u' ');
  Bytes b;
  for (char16_t u : field) {
    b.push_back(std::uint8_t(u));
    b.push_back(std::uint8_t(u >> 8));
  }
  return {at, b};
}

// What every request carries: cbSize 952, our window, uID 0, uTimeout 3.
std::vector<Patch> Common() { return {U32(0, 952), U64(8, testing::TrayWindow), U32(16, 0), U32(816, 3)}; }

NotifyIconRecord Expected(std::vector<Patch> patches) {
  NotifyIconRecord r{};
  for (const auto& p : patches)
    for (std::size_t i = 0; i < p.bytes.size(); ++i) r[p.at + i] = p.bytes[i];
  return r;
}

std::string Diff(const NotifyIconRecord& want, const NotifyIconRecord& got) {
  std::ostringstream out;
  int shown = 0;
  for (std::size_t i = 0; i < want.size() && shown < 12; ++i) {
    if (want[i] == got[i]) continue;
    out << "  offset " << i << ": want " << int(want[i]) << " got " << int(got[i]) << "\n";
    ++shown;
  }
  return out.str();
}

struct RecordCase {
  const char* name;
  std::function<void(TrayIcon&)> act;  // the last request it sends is checked
  std::uint32_t message;
  std::vector<Patch> fields;
};

TEST(TrayRecordBytes, EachRequestMatchesTheShellRecord) {
  const Picture icon{0xABCD, Picture::TypeIcon};
  const RecordCase cases[] = {
      {"add with tip and icon",
       [&](TrayIcon& t) {
         t.setTrayIcon(icon);
         t.setTip("Tip");
         t.setInTray(true);
       },
       platform::NIM_ADD_,
       {U32(20, 0x7), U32(24, 0x200), U64(32, 0xABCD), Text(40, 128, u"Tip")}},
      {"add with neither tip nor icon",
       [](TrayIcon& t) { t.setInTray(true); },
       platform::NIM_ADD_,
       {U32(20, 0x1), U32(24, 0x200)}},
      {"add sends a Chinese tip as UTF-16, whatever the code page",
       [](TrayIcon& t) {
         t.setTip("Quorvane - 游戏");
         t.setInTray(true);
       },
       platform::NIM_ADD_,
       {U32(20, 0x5), U32(24, 0x200), Text(40, 128, u"Quorvane - 游戏")}},
      {"modify tip",
       [](TrayIcon& t) {
         t.setInTray(true);
         t.setTip("New");
       },
       platform::NIM_MODIFY_,
       {U32(20, 0x4), Text(40, 128, u"New")}},
      {"modify to an empty tip clears it",
       [](TrayIcon& t) {
         t.setTip("Old");
         t.setInTray(true);
         t.setTip("");
       },
       platform::NIM_MODIFY_,
       {U32(20, 0x4), Text(40, 128, u"")}},
      {"modify icon",
       [&](TrayIcon& t) {
         t.setInTray(true);
         t.setTrayIcon(icon);
       },
       platform::NIM_MODIFY_,
       {U32(20, 0x2), U64(32, 0xABCD)}},
      {"delete",
       [&](TrayIcon& t) {
         t.setTrayIcon(icon);
         t.setTip("Tip");
         t.setInTray(true);
         t.setInTray(false);
       },
       platform::NIM_DELETE_,
       {}},
      {"balloon",
       [](TrayIcon& t) {
         t.setInTray(true);
         t.showBalloon(1, "提示", "Quorvane - 游戏鼠标助手");
       },
       platform::NIM_MODIFY_,
       {U32(20, 0x10), Text(304, 256, u"Quorvane - 游戏鼠标助手"), Text(820, 64, u"提示"), U32(948, 1)}},
      {"balloon icon code passes through unchanged",
       [](TrayIcon& t) { t.showBalloon(0x24, "T", "B"); },
       platform::NIM_MODIFY_,
       {U32(20, 0x10), Text(304, 256, u"B"), Text(820, 64, u"T"), U32(948, 0x24)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TrayRig<> rig;
    c.act(rig.tray);
    ASSERT_FALSE(rig.shell.requests.empty());
    const auto& got = rig.shell.requests.back();
    EXPECT_EQ(got.message, c.message);
    const NotifyIconRecord record = platform::win32::BuildNotifyIconRecord(got.request);
    auto patches = Common();
    patches.insert(patches.end(), c.fields.begin(), c.fields.end());
    const auto want = Expected(patches);
    EXPECT_TRUE(record == want) << Diff(want, record);
  }
}

}  // namespace
}  // namespace quorvane::controls
