// The program's own clicks come back into the hook, at once (inside
// mouse_event, as on Windows) or later; either way they are never mapped.
#include <gtest/gtest.h>

#include <optional>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionDoubleLeft;
using engine::ActionLeftClick;
using engine::ActionRightClick;
using Words = std::vector<std::string>;

struct Mode {
  const char* name;
  sim::Delivery delivery;
};
constexpr Mode Modes[] = {{"immediate", sim::Delivery::Immediate}, {"deferred", sim::Delivery::Deferred}};

struct OwnClickCase {
  const char* name;
  int row;
  std::int32_t action;
  MouseStep press;
  Words injected;
  Words delivered;
};

TEST(OwnClicks, PassUnmappedInBothDeliveryModes) {
  // Every row below is bound and would map its own click again if it were
  // seen as the user's: a loop, or a click turned into a key.
  const OwnClickCase cases[] = {
      {"right button clicks left, left row bound",
       1,
       ActionLeftClick,
       {WM_RBUTTONDOWN_},
       {"key 66 down", "key 66 up", "left down", "left up"},
       {"left down (own)", "left up (own)"}},
      {"left button clicks left: no loop",
       0,
       ActionLeftClick,
       {WM_LBUTTONDOWN_},
       {"key 65 down", "key 65 up", "left down", "left up"},
       {"left down (own)", "left up (own)"}},
      {"right button clicks right: no loop",
       1,
       ActionRightClick,
       {WM_RBUTTONDOWN_},
       {"key 66 down", "key 66 up", "right down", "right up"},
       {"right down (own)", "right up (own)"}},
      {"left button double-clicks left: no loop",
       0,
       ActionDoubleLeft,
       {WM_LBUTTONDOWN_},
       {"key 65 down", "key 65 up", "left down", "left up", "left down", "left up"},
       {"left down (own)", "left up (own)", "left down (own)", "left up (own)"}},
      {"side button clicks left",
       5,
       ActionLeftClick,
       {WM_XBUTTONDOWN_, XButton1},
       {"key 70 down", "key 70 up", "left down", "left up"},
       {"left down (own)", "left up (own)"}},
  };
  for (const auto& m : Modes) {
    for (bool started : {true, false}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(std::string(m.name) + ": " + c.name);
        EngineRig r;
        r.input.delivery = m.delivery;
        r.start();
        for (int row = 0; row < 3; ++row) r.bind(row, 'A' + row, ActionLeftClick);
        r.learned(0, WM_XBUTTONDOWN_, XButton1);
        r.bind(c.row, 'A' + c.row, c.action);
        EXPECT_EQ(r.feed(c.press), "S");
        // The clicks of a press made just before a stop come back after it.
        if (!started) r.engine.stop();
        r.deliver();
        ASSERT_FALSE(r.looped());
        EXPECT_EQ(r.engine.started(), started) << "a click leaves the mapping as it was";
        EXPECT_EQ(r.injected(), c.injected);
        EXPECT_EQ(r.delivered(), c.delivered);
      }
    }
  }
}

TEST(OwnClicks, DelayedClickDeliveredLaterPassesByItsSignature) {
  // Deferred delivery of a delayed click: by the time the events arrive the
  // engine is armed as for any event, and only the signature keeps them
  // from mapping.
  EngineRig r;
  r.input.delivery = sim::Delivery::Deferred;
  r.start();
  r.delayClicks(true);
  r.bind(0, 'A', ActionLeftClick);
  r.bind(1, 'B', ActionLeftClick);
  EXPECT_EQ(r.feed({WM_RBUTTONDOWN_}), "S");
  r.advance(200);
  ASSERT_TRUE(r.engine.started());
  r.deliver();
  ASSERT_FALSE(r.looped());
  EXPECT_EQ(r.injected(), (Words{"key 66 down", "key 66 up", "left down", "left up"}));
  EXPECT_EQ(r.delivered(), (Words{"left down (own)", "left up (own)"}));
  EXPECT_FALSE(r.engine.clickPending(0)) << "the left row was not fired by the own click";
}

TEST(OwnClicks, ClicksFallingDueTogetherGoOutWholeOneAfterTheOther) {
  // Each click comes back into the hook at once, while the next waiting one
  // is already due: no click may go out inside another.
  struct Case {
    const char* name;
    std::int32_t leftRowAction;
    std::vector<TimedStep> steps;
    Words expected;
  };
  const auto lateWakeUp = [](EngineRig& r) {
    r.clock.advance(300);  // the thread was held up: both are overdue when it wakes
    r.engine.advance(r.now());
  };
  const Case cases[] = {
      {"due at the same moment",
       ActionLeftClick,
       {At(0, {WM_LBUTTONDOWN_}), At(0, {WM_RBUTTONDOWN_})},
       {"200 left down", "200 left up", "200 right down", "200 right up"}},
      {"a double click and a click due together",
       ActionDoubleLeft,
       {At(0, {WM_LBUTTONDOWN_}), At(0, {WM_RBUTTONDOWN_})},
       {"200 left down", "200 left up", "200 left down", "200 left up", "200 right down", "200 right up"}},
      {"both overdue at a late wake-up",
       ActionLeftClick,
       {At(0, {WM_RBUTTONDOWN_}), At(50, {WM_LBUTTONDOWN_}), At(100, lateWakeUp)},
       {"400 right down", "400 right up", "400 left down", "400 left up"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    r.delayClicks(true, 200);
    r.bind(0, 0, c.leftRowAction);
    r.bind(1, 0, ActionRightClick);
    EXPECT_EQ(RunTimed(r, c.steps, 1000), c.expected);
    EXPECT_EQ(r.delivered().size(), c.expected.size()) << "every click reached the applications";
  }
}

// Clicks that come back at once without the signature (a platform that loses
// the extra-info word): only the engine's knowing that it is injecting keeps
// them from being mapped again.
class UnsignedClicks : public engine::InputSink, public engine::KeyboardState {
 public:
  explicit UnsignedClicks(sim::SimInput& input) : input_(input) {}
  void sendKey(std::uint8_t vk, bool down, bool) override {
    input_.keybdEvent(vk, 255, down ? 0 : KEYEVENTF_KEYUP_, 0);
  }
  void sendClick(engine::ClickButton button) override {
    // A loop would recurse for ever; stop it and let the test fail.
    if (++depth_ > 8) {
      overrun = true;
    } else {
      const bool left = button == engine::ClickButton::Left;
      input_.mouseEvent(left ? MOUSEEVENTF_LEFTDOWN_ : MOUSEEVENTF_RIGHTDOWN_, 0, 0, 0, 0);
      input_.mouseEvent(left ? MOUSEEVENTF_LEFTUP_ : MOUSEEVENTF_RIGHTUP_, 0, 0, 0, 0);
    }
    --depth_;
  }
  bool isKeyDown(int vk) override { return (input_.asyncKeyState(vk) & 0x8000) != 0; }
  bool overrun = false;

 private:
  sim::SimInput& input_;
  int depth_ = 0;
};

TEST(OwnClicks, UnsignedClicksComingBackAtOncePass) {
  for (std::int32_t action : {ActionLeftClick, ActionDoubleLeft, ActionRightClick}) {
    SCOPED_TRACE("action " + std::to_string(action));
    sim::SimClock clock;
    sim::SimInput input{[&clock] { return clock.now(); }};
    UnsignedClicks sink{input};
    engine::MappingEngine engine{sink, sink};
    ASSERT_TRUE(input.installMouseHook(engine));
    engine.start();
    engine.setForeground({EngineRig::Game, true, platform::Rect{0, 0, 1920, 1080}, {}});
    engine::EngineConfig config;
    config.rows[0].key.code = 'A';
    config.rows[1].key.code = 'B';
    config.rows[0].action = config.rows[1].action = action;
    engine.configure(config);

    EXPECT_FALSE(input.mouse(action == ActionRightClick ? WM_RBUTTONDOWN_ : WM_LBUTTONDOWN_));
    EXPECT_FALSE(sink.overrun) << "the engine mapped its own click";
    std::size_t clicks = 0;
    for (const auto& e : input.applications()) clicks += e.kind == sim::InputEvent::Kind::Mouse;
    EXPECT_EQ(clicks, action == ActionDoubleLeft ? 4u : 2u) << "every click reached the applications";
    EXPECT_TRUE(engine.started());
    input.removeMouseHook();
  }
}

// The system runs the hook for the user's events it had already queued
// while the engine's click goes out (Wine does, inside mouse_event): this
// sink lets one such event in between its click's down and up.
class ClickLettingTheUserIn : public engine::InputSink, public engine::KeyboardState {
 public:
  ClickLettingTheUserIn(sim::SimInput& input, MouseStep user) : input_(input), user_(user) {}
  void sendKey(std::uint8_t vk, bool down, bool) override {
    input_.keybdEvent(vk, 255, down ? 0 : KEYEVENTF_KEYUP_, 0);
  }
  void sendClick(engine::ClickButton button) override {
    const bool left = button == engine::ClickButton::Left;
    input_.mouseEvent(left ? MOUSEEVENTF_LEFTDOWN_ : MOUSEEVENTF_RIGHTDOWN_, 0, 0, 0, OwnInputSignature);
    if (!userReached) userReached = input_.mouse(user_.message, user_.data);
    input_.mouseEvent(left ? MOUSEEVENTF_LEFTUP_ : MOUSEEVENTF_RIGHTUP_, 0, 0, 0, OwnInputSignature);
  }
  bool isKeyDown(int vk) override { return (input_.asyncKeyState(vk) & 0x8000) != 0; }
  std::optional<bool> userReached;

 private:
  sim::SimInput& input_;
  MouseStep user_;
};

TEST(OwnClicks, AReleaseComingInWhileTheClickGoesOutStaysWithItsPress) {
  struct Case {
    const char* name;
    int row;
    MouseStep press, release;
    std::int32_t action;
  };
  const Case cases[] = {
      {"right, its click a left one", 1, {WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}, ActionLeftClick},
      {"left, its click a left one too", 0, {WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}, ActionLeftClick},
      {"middle, a double click", 2, {WM_MBUTTONDOWN_}, {WM_MBUTTONUP_}, ActionDoubleLeft},
      {"side 1, a right click", 5, {WM_XBUTTONDOWN_, XButton1}, {WM_XBUTTONUP_, XButton1}, ActionRightClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimClock clock;
    sim::SimInput input{[&clock] { return clock.now(); }};
    ClickLettingTheUserIn sink{input, c.release};
    engine::MappingEngine engine{sink, sink};
    ASSERT_TRUE(input.installMouseHook(engine));
    engine.start();
    engine.setForeground({EngineRig::Game, true, platform::Rect{0, 0, 1920, 1080}, {}});
    engine::EngineConfig config;
    config.rows[static_cast<std::size_t>(c.row)].key.code = 'A';
    config.rows[static_cast<std::size_t>(c.row)].action = c.action;
    config.delayClick = true;
    config.delay = 200;
    engine.configure(config);
    engine.setSideKeys({engine::SideKey{WM_XBUTTONDOWN_, XButton1}, {}, {}, {}});

    EXPECT_FALSE(input.mouse(c.press.message, c.press.data)) << "the press is mapped";
    clock.advance(200);
    engine.advance(clock.now() * 1000);
    ASSERT_TRUE(sink.userReached.has_value()) << "the click went out";
    EXPECT_FALSE(*sink.userReached) << "the release went with its press";
    EXPECT_FALSE(engine.holdsPresses());
    for (const auto& e : input.applications())
      EXPECT_TRUE(e.kind == sim::InputEvent::Kind::Key || e.extraInfo == OwnInputSignature)
          << "only the key and the click reached the game, not message " << e.message;
    input.removeMouseHook();
  }
}

}  // namespace
}  // namespace quorvane::testing
