#include <gtest/gtest.h>

#include "main_window_fixture.h"
#include "shell/start_stamp.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";
constexpr const char* Fresh = "res://Quorvane.exe/fresh.html";
constexpr const char* Quick = "res://Quorvane.exe/quick-restart.html";

class BannerTest : public MainWindowTest {
 protected:
  BannerTest() { s.shell.now = {2026, 12, 13, 9, 5, 42}; }
};

TEST(StartStamp, ValidityRules) {
  struct Case {
    const char* stamp;
    bool valid;
  };
  const Case cases[] = {
      {"2012-08-01 09:05", true},    {"2012-08-01", true},        {"2012-08-01 9:05", true},
      {"2012-08-01 09:05:30", true}, {"2012/08/01 09:05", false}, {"12-08-01 09:05", false},
      {"2012-8-1 9:05", false},      {"2012-02-30 09:05", false}, {"2012-08-01 25:05", false},
      {"2012-08-01 09:5x", false},   {"2012-08-0", false},        {"", false},
      {"abcd-ef-gh", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stamp);
    EXPECT_EQ(shell::ParseStamp(c.stamp).has_value(), c.valid);
  }
  EXPECT_EQ(shell::FormatStamp({2012, 8, 1, 9, 5, 59}), "2012-08-01 09:05");
}

TEST_F(BannerTest, PageChosenByTheLastStartAndStampAlwaysWritten) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: no file
    const char* page;
  };
  const Case cases[] = {
      {"first start", nullptr, Fresh},
      {"149 minutes ago", "2026-12-13 06:36", Quick},
      {"150 minutes ago", "2026-12-13 06:35", Fresh},
      {"a day ago", "2026-12-12 09:05", Fresh},
      {"in the future", "2026-12-14 09:05", Quick},
      {"spaces around", "   2026-12-13 09:00  ", Quick},
      {"slashes", "2026/12/13 09:00", Fresh},
      {"short year", "26-12-13 09:00", Fresh},
      {"single digits", "2026-1-3 9:00", Fresh},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.profile.removeFile(IniFile);
    if (c.stored) s.profile.setFile(IniFile, std::string("[Main]\r\nLaunch=") + c.stored + "\r\n");
    s.browser.navigations.clear();
    ASSERT_EQ(mainWindow->settingsPath(), IniFile);
    // The stamp comes with the settings, and this start's own goes with them.
    mainWindow->LoadSettings();
    mainWindow->BannerSetUp();
    EXPECT_EQ(s.browser.navigations, std::vector<std::string>{c.page});
    EXPECT_EQ(s.browser.placedTop, 2000);
    EXPECT_EQ(mainWindow->bannerTicks(), 31);
    EXPECT_EQ(mainWindow->CollectSettings().launchStamp, "2026-12-13 09:05");
    mainWindow->SaveSettings();
    const auto file = s.profile.file(IniFile);
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(file->find("Launch=2026-12-13 09:05"), std::string::npos) << *file;
  }
}

TEST_F(BannerTest, CycleCoversTheBandThenParksIt) {
  mainWindow->setVisible(true);
  ASSERT_EQ(mainWindow->settingsPath(), IniFile);
  mainWindow->BannerSetUp();
  // Tick by tick: whether the page covers the band after that tick.
  std::vector<bool> covered;
  for (int tick = 1; tick <= 160; ++tick) {
    mainWindow->BannerCycle();
    covered.push_back(s.browser.placedTop == -40);
  }
  std::vector<int> changes;  // ticks at which the state flipped
  for (std::size_t i = 1; i < covered.size(); ++i)
    if (covered[i] != covered[i - 1]) changes.push_back(static_cast<int>(i) + 1);
  EXPECT_FALSE(covered[27]);
  EXPECT_TRUE(covered[28]) << "first covers the band at the 29th tick";
  EXPECT_EQ(changes, (std::vector<int>{29, 71, 90, 132, 151}));
  EXPECT_EQ(s.browser.placedLeft, -40);
  EXPECT_EQ(s.browser.placedWidth, ui->titleBand.place().width + 600);
  EXPECT_EQ(s.browser.placedHeight, ui->titleBand.place().height + 80);
}

TEST_F(BannerTest, HiddenOrMinimisedTicksDoNotCount) {
  ASSERT_EQ(mainWindow->settingsPath(), IniFile);
  mainWindow->BannerSetUp();
  mainWindow->setVisible(false);
  for (int i = 0; i < 200; ++i) mainWindow->BannerCycle();
  EXPECT_EQ(mainWindow->bannerTicks(), 31);
  mainWindow->setVisible(true);
  mainWindow->setWindowState(forms::WindowState::Minimized);
  for (int i = 0; i < 200; ++i) mainWindow->BannerCycle();
  EXPECT_EQ(mainWindow->bannerTicks(), 31);
  EXPECT_EQ(s.browser.placedTop, 2000);
}

TEST_F(BannerTest, WithoutABrowserTheRestStillWorks) {
  s.browser.available = false;
  mainWindow->setVisible(true);
  ASSERT_EQ(mainWindow->settingsPath(), IniFile);
  mainWindow->BannerSetUp();
  for (int i = 0; i < 100; ++i) mainWindow->BannerCycle();
  EXPECT_EQ(mainWindow->CollectSettings().launchStamp, "2026-12-13 09:05") << "the stamp is still kept";
  ui->updateLink.onClick();
  EXPECT_EQ(s.shell.launches.size(), 1u);
}

TEST_F(BannerTest, UpdateLinkLaunchesThroughTheShell) {
  ui->updateLink.onClick();
  ASSERT_EQ(s.shell.launches.size(), 1u);
  EXPECT_EQ(s.shell.launches[0].owner, mainWindow->windowId());
  EXPECT_EQ(std::string(s.shell.launches[0].file).size(), 8u);
  EXPECT_EQ(std::string(s.shell.launches[0].parameters).size(), 19u);
}

}  // namespace
}  // namespace quorvane::testing
