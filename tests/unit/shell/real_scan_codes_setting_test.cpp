// The "RealScanCodes" key: off unless the file says exactly 1, saved after
// the target list, and back on at the next start.
#include <algorithm>
#include <string>
#include <vector>

#include "settings_window_fixture.h"

namespace {

using settings_test::SettingsWindow;
using RealScanCodesSetting = SettingsWindow;

TEST_F(RealScanCodesSetting, LoadsOnOnlyForOne) {
  struct Case {
    const char* name;
    std::string lines;
    bool on;
  };
  const Case cases[] = {
      {"a file from before the setting", "Windows=war3.exe|\r\n", false},
      {"1", "RealScanCodes=1\r\n", true},
      {"0", "RealScanCodes=0\r\n", false},
      {"blanks around 1, as any number", "RealScanCodes= 1 \r\n", true},
      {"2", "RealScanCodes=2\r\n", false},
      {"-1", "RealScanCodes=-1\r\n", false},
      {"empty", "RealScanCodes=\r\n", false},
      {"not a number", "RealScanCodes=yes\r\n", false},
      {"out of range", "RealScanCodes=99999999999\r\n", false},
      {"in another section", "[Main]\r\nRealScanCodes=1\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    settingsFile(c.lines);
    load();
    EXPECT_EQ(mainWindow->realScanCodes(), c.on);
    EXPECT_EQ(ui->realScanCodesItem->checked, c.on) << "the check mark shows what was loaded";
  }
}

TEST_F(RealScanCodesSetting, AFirstStartSendsRealScanCodesAndSavesThem) {
  // No file at all: a new player's keys go out with the scan codes games read.
  sim.profile.removeFile(mainWindow->settingsPath());
  load();
  EXPECT_EQ(mainWindow->settingsFileAtStart(), quorvane::platform::FileState::Missing);
  EXPECT_TRUE(mainWindow->realScanCodes());
  EXPECT_TRUE(ui->realScanCodesItem->checked);
  EXPECT_TRUE(mainWindow->engine().config().realScanCodes) << "the engine was told";
  save();
  EXPECT_EQ(saved("RealScanCodes"), "1");
  // The file the first start wrote keeps it, as any file with the key does.
  restart();
  load();
  EXPECT_TRUE(mainWindow->realScanCodes());
}

TEST_F(RealScanCodesSetting, SavedLastAndLoadedBack) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    restart();
    load();
    // The second round starts from the file the first one saved with it on.
    if (mainWindow->realScanCodes() != on) ui->realScanCodesItem->click();
    save();
    // After the target list, so files of older versions simply lack it.
    const std::string file = sim.profile.file(mainWindow->settingsPath()).value_or("");
    ASSERT_NE(file.find("\r\nRealScanCodes="), std::string::npos);
    EXPECT_GT(file.find("\r\nRealScanCodes="), file.find("\r\nWindows="));
    EXPECT_EQ(saved("RealScanCodes"), on ? "1" : "0");
    restart();
    load();
    EXPECT_EQ(mainWindow->realScanCodes(), on);
    EXPECT_EQ(ui->realScanCodesItem->checked, on);
  }
}

}  // namespace
