// The tray icon shows the state of the mapping: which picture and which tip
// for which status, and what the shell is told as the mapping goes from off
// to on, to acting for a game, to a game it cannot reach, and back.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "main_window_fixture.h"
#include "shell/tray_state.h"
#include "text/utf8.h"
#include "ui_text/ui_text.h"

namespace quorvane::testing {
namespace {

using shell::TrayState;
using ui_text::Language;
using ui_text::Text;

mapping::MappingStatus Status(bool started, bool gateOpen, const std::string& game = "", bool hookFailed = false,
                              bool elevated = false) {
  mapping::MappingStatus s;
  s.started = started;
  s.hookInstalled = gateOpen;
  s.gateOpen = gateOpen;
  s.game = game;
  s.hookFailed = hookFailed;
  s.elevatedInFront = elevated;
  return s;
}

TEST(TrayLook, EachStatusHasItsPictureAndTip) {
  const struct {
    const char* name;
    bool started;
    mapping::MappingStatus status;
    TrayState state;
    const char* zh;
    const char* en;
  } cases[] = {
      {"stopped", false, Status(false, false), TrayState::Off, "Quorvane - 映射已停止", "Quorvane - mapping stopped"},
      {"stopped, though the thread still says started", false, Status(true, true, "war3.exe"), TrayState::Off,
       "Quorvane - 映射已停止", "Quorvane - mapping stopped"},
      {"clicked, the thread not yet told", true, Status(false, false), TrayState::On,
       "Quorvane - 映射已开始，等待游戏窗口", "Quorvane - mapping on, waiting for a game"},
      {"started, no game in front", true, Status(true, false), TrayState::On, "Quorvane - 映射已开始，等待游戏窗口",
       "Quorvane - mapping on, waiting for a game"},
      {"acting for a game", true, Status(true, true, "war3.exe"), TrayState::Acting, "Quorvane - 映射中：war3.exe",
       "Quorvane - mapping: war3.exe"},
      {"acting where the process has no name", true, Status(true, true), TrayState::Acting, "Quorvane - 映射中",
       "Quorvane - mapping"},
      {"an elevated game in front", true, Status(true, false, "war3.exe", false, true), TrayState::Attention,
       "Quorvane - 无法映射：war3.exe 以管理员身份运行", "Quorvane - cannot map: war3.exe runs as administrator"},
      {"the hook refused", true, Status(true, false, "", true), TrayState::Attention,
       "Quorvane - 无法映射：系统拒绝了鼠标钩子", "Quorvane - cannot map: Windows refused the mouse hook"},
      {"the hook refused over an elevated game: the hook is told", true, Status(true, false, "war3.exe", true, true),
       TrayState::Attention, "Quorvane - 无法映射：系统拒绝了鼠标钩子",
       "Quorvane - cannot map: Windows refused the mouse hook"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell::TrayStateOf(c.started, c.status), c.state);
    EXPECT_EQ(shell::TrayLookOf(Language::Chinese, c.started, c.status), (shell::TrayLook{c.state, c.zh}));
    EXPECT_EQ(shell::TrayLookOf(Language::English, c.started, c.status), (shell::TrayLook{c.state, c.en}));
  }
}

std::string Repeated(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The shell's tip holds 127 UTF-16 units: a long name is shortened, whole
// characters only, so that the tip still says which game it is.
TEST(TrayLook, ALongGameNameIsShortenedToFitTheTip) {
  const std::string en = "Quorvane - mapping: ";           // 20 units: 107 are left for the name
  const std::string zh = "Quorvane - 映射中：";            // 15 units: 112 are left
  const std::string elevated = "Quorvane - cannot map: ";  // and 22 after the name: 81 + "…"
  const struct {
    const char* name;
    Language language;
    mapping::MappingStatus status;
    std::string tip;
  } cases[] = {
      {"fits to the last unit", Language::English, Status(true, true, std::string(107, 'a')),
       en + std::string(107, 'a')},
      {"one unit over", Language::English, Status(true, true, std::string(108, 'a')),
       en + std::string(106, 'a') + "\u2026"},
      {"far over", Language::English, Status(true, true, std::string(300, 'b') + ".exe"),
       en + std::string(106, 'b') + "\u2026"},
      {"a character of two units at the cut", Language::English,
       Status(true, true, std::string(105, 'c') + "\U0001F3AE\U0001F3AE.exe"), en + std::string(105, 'c') + "\u2026"},
      {"Chinese name and text", Language::Chinese, Status(true, true, Repeated("魔", 200) + ".exe"),
       zh + Repeated("魔", 111) + "\u2026"},
      {"the elevated game's text keeps its end", Language::English,
       Status(true, false, std::string(200, 'd'), false, true),
       elevated + std::string(81, 'd') + "\u2026 runs as administrator"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string tip = shell::TrayLookOf(c.language, true, c.status).tip;
    EXPECT_EQ(tip, c.tip);
    EXPECT_LE(text::Utf16Length(tip), shell::TrayTipUnits);
    EXPECT_TRUE(text::IsValidUtf8(tip));
  }
}

// The window tells the shell: each change of state changes the picture and
// the tip at once, and nothing is sent while the look stays the same.
class TrayStateTest : public MainWindowTest {
 protected:
  static constexpr std::uintptr_t Own = 0x10;
  TrayStateTest() {
    mainWindow->setTrayPicture({Own, controls::Picture::TypeIcon});
    shell::TrayPictures pictures;
    for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i] = {0x100 + i, controls::Picture::TypeIcon};
    mainWindow->setTrayPictures(pictures);
    ui->trayIcon.setInTray(true);
    s.desktop.addProcess(OtherPid, {"C:\\Windows\\notepad.exe"});
    sim::SimWindow w;
    w.processId = OtherPid;
    other = s.desktop.addWindow(w);
    s.desktop.addProcess(AdminPid, {"C:\\Games\\admin game.exe"});
    s.desktop.processes[AdminPid].elevated = true;
    w.processId = AdminPid;
    admin = s.desktop.addWindow(w);
    mainWindow->targetList().add("admin game.exe");
  }
  static std::uintptr_t PictureOf(TrayState state) { return 0x100 + static_cast<std::uintptr_t>(state); }
  // What the shell shows after every request so far.
  std::uintptr_t ShownIcon() const {
    std::uintptr_t icon = 0;
    for (const auto& r : s.notifyIcon.requests)
      if (r.request.flags & platform::NIF_ICON_) icon = r.request.icon;
    return icon;
  }
  std::string ShownTip() const {
    std::string tip;
    for (const auto& r : s.notifyIcon.requests)
      if ((r.request.flags & platform::NIF_TIP_) && r.request.tip) tip = *r.request.tip;
    return tip;
  }
  int Balloons() const {
    int n = 0;
    for (const auto& r : s.notifyIcon.requests)
      if (r.request.flags & platform::NIF_INFO_) ++n;
    return n;
  }
  static constexpr std::uint32_t OtherPid = 77;
  static constexpr std::uint32_t AdminPid = 78;
  platform::WindowId other = 0;
  platform::WindowId admin = 0;
};

TEST_F(TrayStateTest, EveryChangeOfStateChangesThePictureAndTheTipAtOnce) {
  struct Step {
    const char* name;
    std::function<void()> act;
    TrayState state;
    std::string tip;
  };
  const Step steps[] = {
      {"as loaded: off", [] {}, TrayState::Off, "Quorvane - 映射已停止"},
      {"started over another program",
       [this] {
         s.desktop.activate(other);
         ui->startButton.click();
       },
       TrayState::On, "Quorvane - 映射已开始，等待游戏窗口"},
      {"the game comes in front", [this] { StartMapping(); }, TrayState::Acting, "Quorvane - 映射中：game.exe"},
      {"another program comes in front", [this] { s.desktop.activate(other); }, TrayState::On,
       "Quorvane - 映射已开始，等待游戏窗口"},
      {"an elevated game comes in front", [this] { s.desktop.activate(admin); }, TrayState::Attention,
       "Quorvane - 无法映射：admin game.exe 以管理员身份运行"},
      {"the game again", [this] { s.desktop.activate(game); }, TrayState::Acting, "Quorvane - 映射中：game.exe"},
      {"stopped", [this] { ui->startButton.click(); }, TrayState::Off, "Quorvane - 映射已停止"},
      {"the hook refused at the next start",
       [this] {
         s.input.failNextHookInstall = true;
         ui->startButton.click();
       },
       TrayState::Attention, "Quorvane - 无法映射：系统拒绝了鼠标钩子"},
      {"the hook taken at the next try", [this] { s.clock.advance(2000); }, TrayState::Acting,
       "Quorvane - 映射中：game.exe"},
      {"English", [this] { mainWindow->setLanguage(Language::English); }, TrayState::Acting,
       "Quorvane - mapping: game.exe"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_EQ(mainWindow->trayLook().state, step.state);
    EXPECT_EQ(ShownIcon(), PictureOf(step.state));
    EXPECT_EQ(ShownTip(), step.tip);
    EXPECT_EQ(ui->trayIcon.tip(), step.tip);
  }
  EXPECT_EQ(Balloons(), 1) << "the elevated game's notice, as ever; no balloon of the tray's own";
  EXPECT_EQ(mainWindow->icon(), 0u) << "the window's icon comes at load";
}

TEST_F(TrayStateTest, NothingIsSentWhileTheLookStaysTheSame) {
  StartMapping();
  const std::size_t before = s.notifyIcon.requests.size();
  // Statuses that change other things: a side key learned, the wheel, the delay.
  ASSERT_TRUE(mainWindow->engine().beginLearning(1));
  mainWindow->engine().endLearning();
  s.clock.advance(5000);
  ui->delayBox.userClick();
  EXPECT_EQ(s.notifyIcon.requests.size(), before);
}

TEST_F(TrayStateTest, AStateWithoutAPictureShowsTheProgramsIcon) {
  shell::TrayPictures pictures;
  pictures[static_cast<std::size_t>(TrayState::On)] = {0x200, controls::Picture::TypeIcon};
  mainWindow->setTrayPictures(pictures);
  EXPECT_EQ(ShownIcon(), Own) << "off has no picture of its own";
  s.desktop.activate(other);
  ui->startButton.click();
  EXPECT_EQ(ShownIcon(), 0x200u);
}

TEST_F(TrayStateTest, TheWindowKeepsTheProgramsIconWhateverTheState) {
  mainWindow->Load();
  EXPECT_EQ(mainWindow->icon(), Own);
  StartMapping();
  EXPECT_EQ(mainWindow->icon(), Own);
  EXPECT_EQ(ShownIcon(), PictureOf(TrayState::Acting));
}

}  // namespace
}  // namespace quorvane::testing
