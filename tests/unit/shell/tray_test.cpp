#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class HideToTrayTest : public MainWindowTest {
 protected:
  HideToTrayTest() {
    mainWindow->setVisible(true);
    ui->trayIcon.setInTray(true);
  }
  // Balloon requests: NIM_MODIFY with NIF_INFO in uFlags.
  int Balloons() const {
    int n = 0;
    for (const auto& r : s.notifyIcon.requests)
      if (r.message == platform::NIM_MODIFY_ && (r.request.flags & platform::NIF_INFO_)) ++n;
    return n;
  }
};

TEST_F(HideToTrayTest, HidingMinimisesHidesAndShowsTheBalloonOnce) {
  struct Step {
    const char* name;
    std::function<void()> action;
  };
  const Step steps[] = {{"hide button", [this] { ui->hideButton.click(); }},
                        {"close box", [this] { mainWindow->RequestUnload(); }},
                        {"hide button again", [this] { ui->hideButton.click(); }}};
  int expectedBalloons = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ui->showWindowItem->click();
    step.action();
    EXPECT_FALSE(mainWindow->visible());
    EXPECT_EQ(mainWindow->windowState(), forms::WindowState::Minimized);
    EXPECT_FALSE(s.browser.visible);
    EXPECT_TRUE(ui->trayIcon.inTray());
    EXPECT_FALSE(s.shell.ended);
    if (expectedBalloons == 0) expectedBalloons = 1;
    EXPECT_EQ(Balloons(), expectedBalloons);
    EXPECT_TRUE(mainWindow->balloonShown());
  }
  // It says where the program went and how to bring it back.
  const auto balloon = std::find_if(s.notifyIcon.requests.begin(), s.notifyIcon.requests.end(),
                                    [](const auto& r) { return r.request.info.has_value(); });
  ASSERT_NE(balloon, s.notifyIcon.requests.end());
  EXPECT_EQ(balloon->request.infoTitle, "提示");
  EXPECT_EQ(balloon->request.info, "Quorvane 仍在运行，图标在屏幕右下角的通知区域中。单击该图标即可重新打开窗口。");
}

TEST_F(HideToTrayTest, ShowingRestoresANormalWindow) {
  mainWindow->setWindowState(forms::WindowState::Minimized);
  ui->hideButton.click();
  ui->showWindowItem->click();
  EXPECT_TRUE(mainWindow->visible());
  EXPECT_EQ(mainWindow->windowState(), forms::WindowState::Normal);
  EXPECT_TRUE(s.browser.visible);
}

TEST_F(HideToTrayTest, TrayMouseButtons) {
  struct Case {
    const char* name;
    bool dblClick;
    int button;
    bool menu;
  };
  const Case cases[] = {
      {"right press pops the menu up", false, 2, true},
      {"left press shows the window", false, 1, false},
      {"left double click shows the window", true, 1, false},
      {"right double click shows the window", true, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->hideButton.click();
    s.shell.poppedUp.clear();
    if (c.dblClick) ui->trayIcon.onMouseDblClick(c.button);
    else ui->trayIcon.onMouseDown(c.button);
    EXPECT_EQ(!s.shell.poppedUp.empty(), c.menu);
    EXPECT_EQ(mainWindow->visible(), !c.menu);
    if (c.menu) EXPECT_EQ(s.shell.poppedUp[0], &ui->trayMenu);
  }
}

TEST_F(HideToTrayTest, TrayMenuHoldsItsItemsAndExitEndsTheProgram) {
  std::vector<std::string> captions;
  for (const auto& item : ui->trayMenu.children()) captions.push_back(item->caption());
  EXPECT_EQ(captions,
            (std::vector<std::string>{"显示界面", "访问 Quorvane 主页", "发送真实扫描码", "切换到英文界面 (English)",
                                      "写诊断日志", "开始/停止快捷键...", "-", "退出程序"}));

  ui->hideButton.click();
  s.shell.chooseFromMenu = [](forms::MenuItem& menu) { menu.children().back()->click(); };
  ui->trayIcon.onMouseDown(2);
  EXPECT_TRUE(s.shell.ended);
  EXPECT_TRUE(mainWindow->exiting());
  EXPECT_FALSE(ui->exitButton.enabled());
  EXPECT_FALSE(mainWindow->visible()) << "no window is shown on the way out";
}

// The tray and the menu item show the window and bring it to the front,
// whether it was hidden, minimised or merely covered by another window; the
// request comes once the window is shown and restored.
TEST_F(HideToTrayTest, ShowingBringsTheWindowToTheFront) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> show;
  };
  const auto hidden = [this] { ui->hideButton.click(); };
  const auto minimised = [this] { mainWindow->setWindowState(forms::WindowState::Minimized); };
  const auto covered = [] {};
  const auto leftPress = [this] { ui->trayIcon.onMouseDown(1); };
  const auto leftDouble = [this] { ui->trayIcon.onMouseDblClick(1); };
  const auto menuItem = [this] { ui->showWindowItem->click(); };
  const Case cases[] = {
      {"hidden, left press", hidden, leftPress},       {"hidden, double click", hidden, leftDouble},
      {"hidden, menu item", hidden, menuItem},         {"covered, left press", covered, leftPress},
      {"covered, double click", covered, leftDouble},  {"covered, menu item", covered, menuItem},
      {"minimised, left press", minimised, leftPress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui->showWindowItem->click();
    c.before();
    s.forms.broughtToFront.clear();
    c.show();
    ASSERT_EQ(s.forms.broughtToFront.size(), 1u);
    const auto& request = s.forms.broughtToFront[0];
    EXPECT_EQ(request.form, mainWindow.get());
    EXPECT_TRUE(request.visible);
    EXPECT_EQ(request.state, forms::WindowState::Normal);
  }
}

TEST_F(HideToTrayTest, RightPressOnlyPopsTheMenuUp) {
  ui->trayIcon.onMouseDown(2);
  EXPECT_TRUE(s.forms.broughtToFront.empty());
}

// The menu item switches real scan codes; its check mark and the strokes follow.
TEST_F(HideToTrayTest, RealScanCodesItemSwitchesTheStrokes) {
  BindRow(1, 'A', 0);
  StartMapping();
  forms::MenuItem* item = nullptr;
  for (const auto& child : ui->trayMenu.children())
    if (child->caption() == "发送真实扫描码") item = child.get();
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->checked) << "off by default";
  struct Step {
    bool checked;
    std::int32_t scan;
  };
  for (const Step step : {Step{true, 30}, Step{false, 255}, Step{true, 30}}) {
    SCOPED_TRACE(step.checked ? "switched on" : "switched off");
    s.shell.chooseFromMenu = [item](forms::MenuItem&) { item->click(); };
    ui->trayIcon.onMouseDown(2);
    EXPECT_EQ(item->checked, step.checked);
    EXPECT_EQ(mainWindow->realScanCodes(), step.checked);
    s.input.clearLogs();
    s.input.mouse(platform::WM_RBUTTONDOWN_);
    s.input.mouse(platform::WM_RBUTTONUP_);
    ASSERT_EQ(s.input.injected().size(), 2u);
    for (const auto& e : s.input.injected()) {
      EXPECT_EQ(e.message, static_cast<std::uint32_t>('A'));
      EXPECT_EQ(e.data, step.scan);
    }
  }
}

TEST_F(HideToTrayTest, MakersSiteItemOpensTheLink) {
  ui->visitSiteItem->click();
  ASSERT_EQ(s.shell.launches.size(), 1u);
  EXPECT_EQ(s.shell.launches[0].file, "explorer");
  EXPECT_EQ(s.shell.launches[0].parameters, "https://quorvane.io");
}

}  // namespace
}  // namespace quorvane::testing
