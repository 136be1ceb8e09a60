// The keys a copy that was ended hard left down: while a row holds keys, a
// file beside the settings names them (written off the hook's path), and
// the next start lets those go that the system still sees down, then
// deletes the file. A damaged file never presses anything.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

using sim::InputEvent;

const std::string HeldKeysFile = "C:\\Games\\Quorvane\\Quorvane.heldkeys";
constexpr int LCtrl = 0xA2;
constexpr int LShift = 0xA0;
constexpr int KeyC = 'C';

bool Down(sim::SimSystem& sys, int vk) { return sys.input.asyncKeyState(vk) < 0; }

// Ctrl+Shift+C held by the right button in the game.
void HoldRow(sim::SimSystem& sys, shell::MainWindow& window, const std::string& extra = "") {
  sys.profile.setFile("C:\\Games\\Quorvane\\Quorvane.ini",
                      "[Quorvane]\r\nTxtHotKey1=67\r\nMode1=1\r\nMods1=3\r\nWindows=game.exe|\r\n" + extra);
  ASSERT_TRUE(window.Start());
  sys.desktop.addProcess(4242, {"C:\\Games\\game.exe"});
  sim::SimWindow w;
  w.processId = 4242;
  sys.desktop.activate(sys.desktop.addWindow(w));
  const automation::MainWindowUi ui(window);
  ui.startButton.click();
  ASSERT_FALSE(sys.input.mouse(platform::WM_RBUTTONDOWN_));
}

std::vector<InputEvent> KeyDowns(const sim::SimSystem& sys) {
  std::vector<InputEvent> downs;
  for (const InputEvent& e : sys.input.injected())
    if (e.kind == InputEvent::Kind::Key && (e.flags & platform::KEYEVENTF_KEYUP_) == 0) downs.push_back(e);
  return downs;
}

TEST(HeldKeysFile, NamesTheKeysWhileARowHoldsThemAndGoesWithTheirRelease) {
  sim::SimSystem sys;
  shell::MainWindow window(sys.system);
  HoldRow(sys, window);
  ASSERT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 1u);
  EXPECT_EQ(sys.heldKeysFile.files[HeldKeysFile],
            "; Keys Quorvane holds down. Its next start lets them go.\r\n162\r\n160\r\n67\r\n");
  const int writes = sys.heldKeysFile.writes;
  sys.input.moveCursor(5, 5);
  EXPECT_EQ(sys.heldKeysFile.writes, writes) << "written when the keys change, not on every event";
  EXPECT_FALSE(sys.input.mouse(platform::WM_RBUTTONUP_));
  EXPECT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 0u);
}

TEST(HeldKeysFile, TheRealScanCodeFormIsNamed) {
  sim::SimSystem sys;
  shell::MainWindow window(sys.system);
  HoldRow(sys, window, "RealScanCodes=1\r\n");
  EXPECT_EQ(sys.heldKeysFile.files[HeldKeysFile],
            "; Keys Quorvane holds down. Its next start lets them go.\r\n162 scan\r\n160 scan\r\n67 scan\r\n");
}

// The process is ended hard while the row holds its keys: nothing of it
// runs, the system keeps the keys down and the file stays.
TEST(HeldKeysFile, ANewStartLetsGoWhatACopyEndedHardLeftDownAndMapsAgain) {
  sim::SimSystem killed;
  {
    shell::MainWindow window(killed.system);
    HoldRow(killed, window);
  }
  sim::SimSystem sys;
  sys.heldKeysFile.files = killed.heldKeysFile.files;
  for (const int vk : {LCtrl, LShift, KeyC}) sys.input.setKeyDown(vk, Down(killed, vk));
  ASSERT_TRUE(Down(sys, LCtrl) && Down(sys, LShift) && Down(sys, KeyC));
  sys.input.setKeyDown(LShift, false);  // the player happened to tap it meanwhile

  shell::MainWindow window(sys.system);
  ASSERT_TRUE(window.Start());
  EXPECT_FALSE(Down(sys, LCtrl));
  EXPECT_FALSE(Down(sys, KeyC));
  std::vector<std::uint32_t> released;
  for (const InputEvent& e : sys.input.injected()) released.push_back(e.message);
  EXPECT_EQ(released, (std::vector<std::uint32_t>{LCtrl, KeyC})) << "only the keys still down, each once";
  EXPECT_TRUE(KeyDowns(sys).empty()) << "nothing is pressed";
  EXPECT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 0u);

  // No left Ctrl or Shift is down to count as the player's bypass: the row acts.
  sys.input.clearLogs();
  sys.desktop.addProcess(4242, {"C:\\Games\\game.exe"});
  sim::SimWindow w;
  w.processId = 4242;
  sys.desktop.activate(sys.desktop.addWindow(w));
  window.targetList().add("game.exe");
  const automation::MainWindowUi ui(window);
  ui.keyFields[1]->userKeyDown('A', 0);
  ui.startButton.click();
  EXPECT_FALSE(sys.input.mouse(platform::WM_RBUTTONDOWN_));
  ASSERT_FALSE(KeyDowns(sys).empty());
  EXPECT_EQ(KeyDowns(sys)[0].message, static_cast<std::uint32_t>('A'));
}

TEST(HeldKeysFile, ADamagedFileOnlyEverReleasesKeysThatAreDown) {
  const struct {
    const char* name;
    std::optional<std::string> file;
    std::vector<int> down;
    std::vector<std::uint32_t> released;
  } cases[] = {
      {"no file", std::nullopt, {KeyC}, {}},
      {"garbage", std::string("\x01\x02\xff garbage\r\n-5\r\n999\r\n\0\0", 24), {KeyC}, {}},
      {"keys that are up", "65\r\n66 scan\r\n", {KeyC}, {}},
      {"a long file", std::string(100000, '7') + "\r\n67\r\n", {KeyC}, {}},
      {"a file of many keys", "67\r\n67\r\n68\r\n16\r\n", {KeyC, 16}, {KeyC, 16}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem sys;
    if (c.file) sys.heldKeysFile.files[HeldKeysFile] = *c.file;
    for (const int vk : c.down) sys.input.setKeyDown(vk, true);
    shell::MainWindow window(sys.system);
    ASSERT_TRUE(window.Start());
    std::vector<std::uint32_t> released;
    for (const InputEvent& e : sys.input.injected()) released.push_back(e.message);
    EXPECT_EQ(released, c.released);
    EXPECT_TRUE(KeyDowns(sys).empty());
    EXPECT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 0u) << "read once, then gone";
  }
}

TEST(HeldKeysFile, ASecondCopyLeavesTheRunningCopysKeysAndFileAlone) {
  sim::SimSystem sys;
  shell::MainWindow window(sys.system);
  HoldRow(sys, window);
  const std::string file = sys.heldKeysFile.files[HeldKeysFile];
  sys.input.clearLogs();
  const int reads = sys.heldKeysFile.reads;
  shell::MainWindow second(sys.system);
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(sys.heldKeysFile.reads, reads);
  EXPECT_TRUE(sys.input.injected().empty());
  EXPECT_EQ(sys.heldKeysFile.files[HeldKeysFile], file);
}

TEST(HeldKeysFile, TheExitLeavesNoFile) {
  sim::SimSystem sys;
  sys.heldKeysFile.holdWriter = true;
  shell::MainWindow window(sys.system);
  HoldRow(sys, window);
  sys.heldKeysFile.runWriter();
  ASSERT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 1u);
  sys.hookThread.whileOwnerWaits = [&] { sys.input.mouse(platform::WM_RBUTTONUP_); };
  const automation::MainWindowUi ui(window);
  ui.exitButton.userClick();
  EXPECT_TRUE(sys.shell.ended);
  EXPECT_EQ(sys.heldKeysFile.files.count(HeldKeysFile), 0u) << "carried out before the process ends";
}

}  // namespace
}  // namespace quorvane::testing
