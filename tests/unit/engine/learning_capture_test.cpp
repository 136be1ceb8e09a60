// While a side-key slot is learned the hook records the first side input,
// in any window and whether or not the mapping is on, ends learning at once
// and lets the event through. The other slots are held aside meanwhile and
// come back when learning ends, however it ends. The countdown runs on the
// engine's clock.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionNone;
using engine::SideKey;
using engine::SideKeys;

struct Rig : EngineRig {
  Rig() { start(); }
  bool begin(int slot) { return engine.beginLearning(slot, now()); }
};

struct CaptureCase {
  const char* name;
  void (*arrange)(Rig&);
  std::vector<MouseStep> steps;  // all pass
  SideKey learned;               // in slot 2 afterwards; {} while learning still runs
};

void Nothing(Rig&) {}

TEST(LearningCapture, FirstUnknownSideInputGoesToTheSlot) {
  const CaptureCase cases[] = {
      {"first side button", Nothing, {{WM_XBUTTONDOWN_, XButton1}}, {WM_XBUTTONDOWN_, XButton1}},
      {"second side button", Nothing, {{WM_XBUTTONDOWN_, XButton2}}, {WM_XBUTTONDOWN_, XButton2}},
      {"tilt with a positive value keeps it", Nothing, {{WM_MOUSEHWHEEL_, NotchUp}}, {WM_MOUSEHWHEEL_, NotchUp}},
      {"tilt with a negative value leaves 0", Nothing, {{WM_MOUSEHWHEEL_, NotchDown}}, {WM_MOUSEHWHEEL_, 0}},
      {"zero value leaves 0", Nothing, {{WM_XBUTTONDOWN_, 0}}, {WM_XBUTTONDOWN_, 0}},
      {"an unknown message", Nothing, {{1000, 7}}, {1000, 7}},
      // A release is never learned: learning waits for the press.
      {"side button release is not captured", Nothing, {{WM_XBUTTONUP_, XButton1}}, {}},
      {"side button release, then the press",
       Nothing,
       {{WM_XBUTTONUP_, XButton2}, {WM_XBUTTONDOWN_, XButton2}},
       {WM_XBUTTONDOWN_, XButton2}},
      {"move is never captured", Nothing, {{WM_MOUSEMOVE_}}, {}},
      {"left button is never captured", Nothing, {{WM_LBUTTONDOWN_}, {WM_LBUTTONUP_}}, {}},
      {"double click is never captured", Nothing, {{WM_LBUTTONDBLCLK_}}, {}},
      {"wheel is never captured", Nothing, {{WM_MOUSEWHEEL_, NotchUp}}, {}},
      {"message 33 is never captured", Nothing, {{33}}, {}},
      // Learning is the player's own request: it captures whatever the
      // mapping, the window in front or the bypass keys say.
      {"captured while stopped",
       [](Rig& r) { r.engine.stop(); },
       {{WM_XBUTTONDOWN_, XButton1}},
       {WM_XBUTTONDOWN_, XButton1}},
      {"captured in a window that is no target",
       [](Rig& r) { r.setGate(false); },
       {{WM_XBUTTONDOWN_, XButton1}},
       {WM_XBUTTONDOWN_, XButton1}},
      {"captured with left Alt held",
       [](Rig& r) { r.input.setKeyDown(VK_LMENU_, true); },
       {{WM_XBUTTONDOWN_, XButton1}},
       {WM_XBUTTONDOWN_, XButton1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    ASSERT_TRUE(r.begin(2));
    c.arrange(r);
    for (const MouseStep& step : c.steps)
      EXPECT_EQ(r.feed(step), "P") << "the captured event itself reaches the applications";
    EXPECT_EQ(r.engine.sideKeys()[2], c.learned);
    EXPECT_EQ(r.engine.keptSideKeys()[2], c.learned);
    const bool captured = c.learned.learned();
    EXPECT_EQ(r.engine.learning().active, !captured);
    EXPECT_EQ(r.engine.nextDeadline().has_value(), !captured) << "the countdown waits only while learning runs";
    EXPECT_TRUE(r.injected().empty());
  }
}

TEST(LearningCapture, LearnedPairFiresItsRowAndOtherSlotsComeBack) {
  Rig r;
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  r.bind(5, 'F', ActionNone);
  r.bind(6, 'G', ActionNone);
  ASSERT_TRUE(r.begin(1));
  EXPECT_EQ(r.engine.sideKeys(), SideKeys{}) << "every slot is blank while learning";
  EXPECT_EQ(r.engine.keptSideKeys(), (SideKeys{SideKey{WM_XBUTTONDOWN_, XButton1}, {}, {}, {}}))
      << "the others are kept aside";

  // Slot 0's button does not fire while learning: every slot is blank.
  EXPECT_EQ(r.feed({WM_XBUTTONDOWN_, XButton1}), "P");
  EXPECT_TRUE(r.injected().empty());
  const SideKeys expected{SideKey{WM_XBUTTONDOWN_, XButton1}, SideKey{WM_XBUTTONDOWN_, XButton1}, SideKey{}, SideKey{}};
  EXPECT_EQ(r.engine.sideKeys(), expected) << "slot 1 learned, slot 0 restored";

  // The release of the captured press passes as its press did; the next
  // press fires the lower of the two slots that now share the pair.
  EXPECT_EQ(r.feedAll({{WM_XBUTTONUP_, XButton1}, {WM_XBUTTONDOWN_, XButton1}}), "PS");
  EXPECT_EQ(r.injected(), (std::vector<std::string>{"key 70 down", "key 70 up"}));
}

TEST(LearningCapture, EveryEndRestoresTheOtherSlotsExactly) {
  const SideKeys all{SideKey{WM_XBUTTONDOWN_, XButton1}, SideKey{WM_XBUTTONDOWN_, XButton2},
                     SideKey{WM_MOUSEHWHEEL_, 0}, SideKey{1000, -5}};
  enum class End { Capture, Countdown, Now };
  for (End end : {End::Capture, End::Countdown, End::Now}) {
    for (int slot = 0; slot < engine::SlotCount; ++slot) {
      SCOPED_TRACE("slot " + std::to_string(slot) +
                   (end == End::Capture     ? ", captured"
                    : end == End::Countdown ? ", counted down"
                                            : ", ended now"));
      Rig r;
      r.engine.setSideKeys(all);
      ASSERT_TRUE(r.begin(slot));
      for (std::size_t k = 0; k < engine::SlotCount; ++k)
        EXPECT_FALSE(r.engine.sideKeys()[k].learned()) << "slot " << k;
      SideKey learned{};
      switch (end) {
        case End::Capture:
          r.feed({1001, 9});
          learned = {1001, 9};
          break;
        case End::Countdown: r.advance(engine::LearningSeconds * 1000); break;
        case End::Now: r.engine.endLearning(); break;
      }
      SideKeys expected = all;
      expected[static_cast<std::size_t>(slot)] = learned;  // a slot whose learning ran out stays blank
      EXPECT_FALSE(r.engine.learning().active);
      EXPECT_EQ(r.engine.sideKeys(), expected);

      // A second round finds nothing left over from the first.
      ASSERT_TRUE(r.begin(slot));
      r.engine.endLearning();
      SideKeys again = expected;
      again[static_cast<std::size_t>(slot)] = {};  // learning forgets the slot's old pair
      EXPECT_EQ(r.engine.sideKeys(), again);
    }
  }
}

TEST(LearningCapture, TheCountdownEndsSixSecondsAfterItsStart) {
  Rig r;
  r.advanceTo(300);
  ASSERT_TRUE(r.begin(3));
  for (int second = 1; second <= 5; ++second) {
    EXPECT_EQ(r.engine.nextDeadline(), (300 + second * 1000) * engine::MicrosPerMs);
    r.advanceTo(300 + second * 1000 - 1);
    EXPECT_EQ(r.engine.learning().ticks, second - 1);
    r.advanceTo(300 + second * 1000);
    EXPECT_TRUE(r.engine.learning().active) << "second " << second;
    EXPECT_EQ(r.engine.learning().ticks, second);
  }
  r.advanceTo(6300);
  EXPECT_FALSE(r.engine.learning().active);
  EXPECT_EQ(r.engine.nextDeadline(), std::nullopt);
  r.engine.endLearning();
  EXPECT_FALSE(r.engine.learning().active);
}

TEST(LearningCapture, OneLearningAtATimeAndOnlyForASlot) {
  Rig r;
  EXPECT_FALSE(r.begin(-1));
  EXPECT_FALSE(r.begin(engine::SlotCount));
  EXPECT_FALSE(r.engine.learning().active);
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  ASSERT_TRUE(r.begin(1));
  EXPECT_FALSE(r.begin(2)) << "learning already runs";
  EXPECT_EQ(r.engine.learning().slot, 1);
  r.engine.endLearning();
  EXPECT_EQ(r.engine.sideKeys()[0], (SideKey{WM_XBUTTONDOWN_, XButton1}));
}

TEST(LearningCapture, SlotsSetWhileLearningReplaceTheOnesHeldAside) {
  // Loading the settings during learning must neither wake the held slots
  // nor touch the slot being learned.
  Rig r;
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  ASSERT_TRUE(r.begin(1));
  r.engine.setSideKeys({SideKey{1000, 1}, SideKey{1001, 2}, SideKey{1002, 3}, SideKey{}});
  EXPECT_EQ(r.engine.sideKeys(), SideKeys{}) << "nothing fires while learning";
  r.feed({WM_XBUTTONDOWN_, XButton2});
  EXPECT_EQ(r.engine.sideKeys(),
            (SideKeys{SideKey{1000, 1}, SideKey{WM_XBUTTONDOWN_, XButton2}, SideKey{1002, 3}, SideKey{}}));
}

TEST(LearningCapture, RowsActOnlyWhereTheGateLetsThemWhileLearning) {
  // Learning captures a side input everywhere; it never lets the rows act
  // in a window the gate keeps closed.
  Rig r;
  r.bind(1, 'B', engine::ActionLeftClick);
  r.setGate(false);
  ASSERT_TRUE(r.begin(0));
  EXPECT_FALSE(r.engine.gateOpen());
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "PP");
  EXPECT_TRUE(r.injected().empty());
  r.setGate(true);
  EXPECT_EQ(r.feedAll({{WM_RBUTTONDOWN_}, {WM_RBUTTONUP_}}), "SS") << "in a target the rows act as ever";
  EXPECT_TRUE(r.engine.learning().active);
}

}  // namespace
}  // namespace quorvane::testing
