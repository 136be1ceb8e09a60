// The mapping runs on the hook's own thread: what the window hands over and
// what comes back through the window's message loop, with the simulated
// threads held so that the moments in between can be looked at.
#include <gtest/gtest.h>

#include <string>

#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

const std::string IniFile = "C:\\Games\\Quorvane\\Quorvane.ini";
constexpr std::int32_t XButton1 = 0x10000;

using HookThreadTest = MainWindowTest;

TEST_F(HookThreadTest, MappingSavedAsOnStartsOnlyOnceTheMessageLoopRuns) {
  const struct {
    const char* name;
    bool exitFirst;
    bool startedAfterLoop;
  } cases[] = {
      {"the loop runs: the hook goes in then", false, true},
      {"the user exits before the loop runs: it never goes in", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem fresh;
    fresh.profile.setFile(IniFile, "[Quorvane]\r\nStartBool=1\r\n");
    shell::MainWindow window(fresh.system);
    fresh.hookThread.holdOwnerPosts = true;
    ASSERT_TRUE(window.Start());
    EXPECT_FALSE(window.started()) << "nothing is hooked while the window loads";
    EXPECT_EQ(fresh.input.hookInstalls(), 0);
    if (c.exitFirst) automation::MainWindowUi(window).exitButton.userClick();
    fresh.hookThread.holdOwnerPosts = false;
    fresh.hookThread.deliverToOwner();
    EXPECT_EQ(window.started(), c.startedAfterLoop);
    EXPECT_EQ(window.engine().started(), c.startedAfterLoop);
  }
}

TEST_F(HookThreadTest, LearningEndsOnTheHookThreadAndTheWindowHearsOfItThroughItsLoop) {
  StartMapping();
  ui->sideKeyButtons[0]->userClick();
  ASSERT_TRUE(mainWindow->engine().learning().active);
  s.hookThread.holdOwnerPosts = true;
  s.input.mouse(523, XButton1);
  EXPECT_FALSE(mainWindow->engine().learning().active) << "the hook thread captured the button at once";
  EXPECT_EQ(ui->sideKeyButtons[0]->text(), "等待:6") << "the window has not been told yet";
  s.hookThread.deliverToOwner();
  EXPECT_FALSE(mainWindow->mappingStatus().learning.active);
  EXPECT_EQ(ui->sideKeyButtons[0]->text(), "侧键1（后退）");
}

TEST_F(HookThreadTest, WhatComesBackAfterTheWindowHasGoneIsDropped) {
  const struct {
    const char* name;
    bool learn;
  } cases[] = {
      {"the start put off until the loop runs", false},
      {"the end of learning", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimSystem fresh;
    fresh.profile.setFile(IniFile, "[Quorvane]\r\nStartBool=1\r\n");
    auto window = std::make_unique<shell::MainWindow>(fresh.system);
    fresh.hookThread.holdOwnerPosts = true;
    ASSERT_TRUE(window->Start());
    if (c.learn) {
      fresh.hookThread.deliverToOwner();
      ASSERT_TRUE(window->started());
      automation::MainWindowUi(*window).sideKeyButtons[1]->userClick();
      fresh.input.mouse(523, XButton1);  // learned on the hook thread; the window is told later
    }
    ASSERT_GE(fresh.hookThread.pendingOwnerPosts(), 1u);
    window.reset();
    EXPECT_EQ(fresh.input.hookCount(), 0u);
    fresh.hookThread.deliverToOwner();  // must touch nothing that has gone
  }
}

TEST_F(HookThreadTest, TheHookJudgesByWhatWasHandedOverInOrder) {
  StartMapping();
  BindRow(1, 'A', 0);
  s.hookThread.holdWork = true;
  BindRow(1, 'B', 0);  // not yet taken up by the hook thread
  s.input.clearLogs();
  s.input.mouse(516);
  s.input.mouse(517);
  s.hookThread.runWork();
  s.input.mouse(516);
  s.input.mouse(517);
  std::vector<std::uint32_t> keys;
  for (const auto& e : s.input.injected())
    if (e.kind == sim::InputEvent::Kind::Key) keys.push_back(e.message);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{'A', 'A', 'B', 'B'})) << "press and release of A, then of B";
}

// The window shows what the mapping thread posts and never waits for it on
// a timer: a busy mapping thread cannot hold up the window.
TEST_F(HookThreadTest, TheWindowNeverWaitsForTheMappingThreadOnATick) {
  BindRow(1, 'A', 0);
  StartMapping();
  ui->sideKeyButtons[2]->userClick();
  ASSERT_TRUE(mainWindow->mappingStatus().learning.active);
  s.hookThread.holdWork = true;  // the mapping thread is busy from now on
  const int calls = s.hookThread.calls;
  ui->actionLists[1]->setListIndex(1);
  ui->allWindowsBox.userClick();
  for (int tick = 0; tick < 20; ++tick) s.clock.advance(400);
  EXPECT_EQ(s.hookThread.calls, calls) << "a tick or a change waited for the mapping thread";
  EXPECT_GT(s.hookThread.pendingWork(), 0u) << "the changes wait their turn";
  s.hookThread.holdWork = false;
  s.hookThread.runWork();
  EXPECT_EQ(mainWindow->engine().rowAction(1), 1);
}

}  // namespace
}  // namespace quorvane::testing
