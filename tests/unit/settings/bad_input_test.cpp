// Settings files that were damaged, edited by hand or written by something
// else: loading goes through, each bad value leaves its setting as the rules
// say, and the good values around it still load.
#include <random>
#include <string>
#include <vector>

#include "settings_fixture.h"

namespace {

using settings_test::SettingsWindow;
using Strings = std::vector<std::string>;
using namespace std::string_literals;

using BadSettingsFile = SettingsWindow;

// Good values the cases surround with bad ones; what they must load as.
const std::string GoodLines = "svWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n";

void ExpectGoodValuesLoaded(const quorvane::shell::FrmMain& f) {
  EXPECT_EQ(f.svWaitTime.Value(), 250);
  EXPECT_EQ(f.cbMana[1]->listIndex(), 2);
  EXPECT_EQ(f.TxtHotKey[2]->text(), "A");
  EXPECT_EQ(f.rowKeys()[2], 65);
  EXPECT_EQ(f.lstWindows.items(), Strings{"good.exe"});
}

TEST_F(BadSettingsFile, BadValuesStayOutAndGoodOnesStillLoad) {
  const struct {
    const char* name;
    std::string lines;  // placed before the good lines
  } cases[] = {
      {"numbers past every range",
       "CustomMKA0=99999999999\r\nIsWaitTime=-40000\r\nTxtHotKey0=99999999999\r\ncb0=-40000\r\nStartBool=1e400\r\n"},
      {"notations that are not plain decimals",
       "CustomMKB0=1.5e3\r\nIsWaitTime=0x1\r\nTxtHotKey0=&H41\r\ncb0=1,0\r\nStartBool=$1\r\n"},
      {"unknown keys", "Foo=bar\r\nsvWaitTime2=999\r\ncb9=3\r\nTxtHotKey9=66\r\n"},
      {"a line without an equals sign", "IsWaitTime\r\nStartBool\r\n"},
      {"random bytes on a line", "\x01\x02\xFE\xFF[\x80=\x7F\r\n"},
      {"NULs on a line", "\0\0\0=\0\r\n\0\r\n"s},
      {"a megabyte line", "Junk=" + std::string(1 << 20, '9') + "\r\n"},
      {"a megabyte line without an equals sign", std::string(1 << 20, 'x') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    settingsFile(c.lines + GoodLines);
    load();
    ExpectGoodValuesLoaded(*frm);
    EXPECT_EQ(slot(0).message, 0);
    EXPECT_EQ(slot(0).button, 0);
    EXPECT_EQ(frm->cmdCustom[0]->text(), "扩展键1");
    EXPECT_EQ(frm->chkWaitTime.value(), 0);
    EXPECT_EQ(frm->TxtHotKey[0]->text(), "");
    EXPECT_EQ(frm->cmdStart.text(), "开始(&S)");
  }
}

TEST_F(BadSettingsFile, LineEndsAndDuplicatesOfEveryKind) {
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"CR-only line ends", "[Quorvane]\rsvWaitTime=250\rcb1=2\rTxtHotKey2=65\rWindows=good.exe|\r"},
      {"LF-only line ends", "[Quorvane]\nsvWaitTime=250\ncb1=2\nTxtHotKey2=65\nWindows=good.exe|\n"},
      {"no line end at the end", "[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|"},
      {"a duplicated key: the first counts",
       "[Quorvane]\r\nsvWaitTime=250\r\nsvWaitTime=500\r\ncb1=2\r\ncb1=3\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n"
       "Windows=bad.exe|\r\n"},
      {"a repeated section: only its first copy counts",
       "[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n[Main]\r\nX=1\r\n"
       "[Quorvane]\r\nsvWaitTime=500\r\nIsWaitTime=1\r\n"},
      {"random bytes before the section",
       "\xEF\xBB\xBF\x00\x13\x88garbage\r\n\r\n[Quorvane]\r\nsvWaitTime=250\r\ncb1=2\r\nTxtHotKey2=65\r\nWindows=good.exe|\r\n"s},
      {"names in other letter case",
       "[QUORVANE]\r\nSVWAITTIME=250\r\nCB1=2\r\ntxthotkey2=65\r\nwindows=good.exe|\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    sim.profile.setFile(frm->IniPath, c.file);
    load();
    ExpectGoodValuesLoaded(*frm);
    EXPECT_EQ(frm->chkWaitTime.value(), 0);
  }
}

TEST_F(BadSettingsFile, RandomFilesNeverStopLoadingOrSaving) {
  std::mt19937 random(20121201);
  const std::string alphabet = "[]=|\r\n\t -.0123456789QuorvaneWindowscbTxtHotKeyStartBool\0\xFF\xE9"s;
  for (int round = 0; round < 60; ++round) {
    std::string bytes;
    const int length = static_cast<int>(random() % 600);
    for (int i = 0; i < length; ++i)
      bytes += random() % 4 == 0 ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    restart();
    sim.profile.setFile(frm->IniPath, "[Quorvane]\r\n" + bytes);
    load();
    // Whatever came in, the window holds only states its controls allow.
    EXPECT_GE(frm->svWaitTime.Value(), 10);
    EXPECT_LE(frm->svWaitTime.Value(), 1000);
    for (const auto& c : frm->cbMana) EXPECT_TRUE(c->listIndex() >= -1 && c->listIndex() <= 3);
    for (const auto& t : frm->lstWindows.items()) {
      EXPECT_FALSE(t.empty());
      EXPECT_EQ(t.find('|'), std::string::npos);
    }
    save();
    restart();
    load();  // and what was saved from it loads again
  }
}

TEST_F(BadSettingsFile, AReadOnlyFileStillLoadsAndIsNotTouched) {
  settingsFile(GoodLines);
  const std::string before = *sim.profile.file(frm->IniPath);
  sim.profile.readOnlyFiles.insert(frm->IniPath);
  load();
  ExpectGoodValuesLoaded(*frm);
  save();
  EXPECT_EQ(sim.profile.file(frm->IniPath), before);
}

TEST_F(BadSettingsFile, AnUnreadableFileLoadsTheDefaults) {
  settingsFile(GoodLines + "StartBool=1\r\n");
  sim.profile.unreadableFiles.insert(frm->IniPath);
  load();
  EXPECT_EQ(frm->svWaitTime.Value(), 10);
  EXPECT_EQ(frm->lstWindows.items(), Strings{"war3.exe"});
  EXPECT_EQ(frm->cmdStart.text(), "开始(&S)");
}

}  // namespace
