// While a side-key slot is learned the hook records the first side input that
// no slot knows, ends learning at once and lets the event through. The other
// slots are held aside meanwhile and come back when learning ends, however
// it ends.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::ActionNone;
using engine::SideKey;
using engine::SideKeys;

// The window's side of learning: what it was told, and what the engine
// showed at that moment (the window reads the slots to draw the captions).
struct Listener : engine::LearningListener {
  explicit Listener(const engine::MappingEngine& e) : engine(e) {}
  void learningEnded(int slot) override {
    ended.push_back(slot);
    activeWhenTold = engine.learning().active;
    keysWhenTold = engine.sideKeys();
  }
  const engine::MappingEngine& engine;
  std::vector<int> ended;
  bool activeWhenTold = true;
  SideKeys keysWhenTold{};
};

struct Rig : EngineRig {
  Listener listener{engine};
  Rig() {
    engine.setLearningListener(&listener);
    start();
  }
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
      {"nothing captured while stopped", [](Rig& r) { r.engine.stop(); }, {{WM_XBUTTONDOWN_, XButton1}}, {}},
      // Learning holds the gate open: the window in front does not matter.
      {"captured although the gate was told to close",
       [](Rig& r) { r.setGate(false); },
       {{WM_XBUTTONDOWN_, XButton1}},
       {WM_XBUTTONDOWN_, XButton1}},
      {"nothing captured with left Alt held",
       [](Rig& r) { r.input.setKeyDown(VK_LMENU_, true); },
       {{WM_XBUTTONDOWN_, XButton1}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    ASSERT_TRUE(r.engine.beginLearning(2));
    c.arrange(r);
    for (const MouseStep& step : c.steps)
      EXPECT_EQ(r.feed(step), "P") << "the captured event itself reaches the applications";
    EXPECT_EQ(r.engine.sideKeys()[2], c.learned);
    const bool captured = c.learned.learned();
    EXPECT_EQ(r.engine.learning().active, !captured);
    EXPECT_EQ(r.listener.ended, captured ? std::vector<int>{2} : std::vector<int>{});
    if (captured) {
      EXPECT_FALSE(r.listener.activeWhenTold);
      EXPECT_EQ(r.listener.keysWhenTold[2], c.learned) << "the window is told after the slot is written";
    }
    EXPECT_TRUE(r.injected().empty());
  }
}

TEST(LearningCapture, LearnedPairFiresItsRowAndOtherSlotsComeBack) {
  Rig r;
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  r.bind(5, 'F', ActionNone);
  r.bind(6, 'G', ActionNone);
  ASSERT_TRUE(r.engine.beginLearning(1));
  EXPECT_EQ(r.engine.sideKeys(), SideKeys{}) << "every slot is blank while learning";

  // Slot 0's button does not fire while learning: every slot is blank.
  EXPECT_EQ(r.feed({WM_XBUTTONDOWN_, XButton1}), "P");
  EXPECT_TRUE(r.injected().empty());
  const SideKeys expected{SideKey{WM_XBUTTONDOWN_, XButton1}, SideKey{WM_XBUTTONDOWN_, XButton1}, SideKey{}, SideKey{}};
  EXPECT_EQ(r.engine.sideKeys(), expected) << "slot 1 learned, slot 0 restored";
  EXPECT_EQ(r.listener.keysWhenTold, expected) << "restored before the window is told";

  // The release of the captured press passes as its press did; the next
  // press fires the lower of the two slots that now share the pair.
  EXPECT_EQ(r.feedAll({{WM_XBUTTONUP_, XButton1}, {WM_XBUTTONDOWN_, XButton1}}), "PS");
  EXPECT_EQ(r.injected(), (std::vector<std::string>{"key 70 down", "key 70 up"}));
  EXPECT_EQ(r.listener.ended, std::vector<int>{1});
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
      ASSERT_TRUE(r.engine.beginLearning(slot));
      for (std::size_t k = 0; k < engine::SlotCount; ++k)
        EXPECT_FALSE(r.engine.sideKeys()[k].learned()) << "slot " << k;
      SideKey learned{};
      switch (end) {
        case End::Capture:
          r.feed({1001, 9});
          learned = {1001, 9};
          break;
        case End::Countdown:
          for (int tick = 0; tick < 6; ++tick) r.engine.learningTick();
          break;
        case End::Now: r.engine.endLearning(); break;
      }
      SideKeys expected = all;
      expected[static_cast<std::size_t>(slot)] = learned;  // a slot whose learning ran out stays blank
      EXPECT_FALSE(r.engine.learning().active);
      EXPECT_EQ(r.engine.sideKeys(), expected);
      EXPECT_EQ(r.listener.ended, std::vector<int>{slot});

      // A second round finds nothing left over from the first.
      ASSERT_TRUE(r.engine.beginLearning(slot));
      r.engine.endLearning();
      SideKeys again = expected;
      again[static_cast<std::size_t>(slot)] = {};  // learning forgets the slot's old pair
      EXPECT_EQ(r.engine.sideKeys(), again);
    }
  }
}

TEST(LearningCapture, CountdownEndsAfterTheSixthTick) {
  Rig r;
  ASSERT_TRUE(r.engine.beginLearning(3));
  for (int tick = 1; tick <= 5; ++tick) {
    r.engine.learningTick();
    EXPECT_TRUE(r.engine.learning().active) << "tick " << tick;
    EXPECT_EQ(r.engine.learning().ticks, tick);
  }
  EXPECT_TRUE(r.listener.ended.empty());
  r.engine.learningTick();
  EXPECT_FALSE(r.engine.learning().active);
  EXPECT_EQ(r.listener.ended, std::vector<int>{3});
  r.engine.learningTick();
  r.engine.endLearning();
  EXPECT_EQ(r.listener.ended, std::vector<int>{3}) << "told once";
}

TEST(LearningCapture, OneLearningAtATimeAndOnlyForASlot) {
  Rig r;
  EXPECT_FALSE(r.engine.beginLearning(-1));
  EXPECT_FALSE(r.engine.beginLearning(engine::SlotCount));
  EXPECT_FALSE(r.engine.learning().active);
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  ASSERT_TRUE(r.engine.beginLearning(1));
  EXPECT_FALSE(r.engine.beginLearning(2)) << "learning already runs";
  EXPECT_EQ(r.engine.learning().slot, 1);
  r.engine.endLearning();
  EXPECT_EQ(r.engine.sideKeys()[0], (SideKey{WM_XBUTTONDOWN_, XButton1}));
}

TEST(LearningCapture, SlotsSetWhileLearningReplaceTheOnesHeldAside) {
  // Loading the settings during learning must neither wake the held slots
  // nor touch the slot being learned.
  Rig r;
  r.learned(0, WM_XBUTTONDOWN_, XButton1);
  ASSERT_TRUE(r.engine.beginLearning(1));
  r.engine.setSideKeys({SideKey{1000, 1}, SideKey{1001, 2}, SideKey{1002, 3}, SideKey{}});
  EXPECT_EQ(r.engine.sideKeys(), SideKeys{}) << "nothing fires while learning";
  r.feed({WM_XBUTTONDOWN_, XButton2});
  EXPECT_EQ(r.engine.sideKeys(),
            (SideKeys{SideKey{1000, 1}, SideKey{WM_XBUTTONDOWN_, XButton2}, SideKey{1002, 3}, SideKey{}}));
}

TEST(LearningCapture, LearningOpensTheGateAndTheNextDecisionHoldsIt) {
  Rig r;
  r.setGate(false);
  ASSERT_TRUE(r.engine.beginLearning(0));
  EXPECT_TRUE(r.engine.gateOpen());
  r.setGate(false);
  EXPECT_TRUE(r.engine.gateOpen()) << "held open while learning";
  r.engine.endLearning();
  r.setGate(false);
  EXPECT_FALSE(r.engine.gateOpen());
}

}  // namespace
}  // namespace quorvane::testing
