// While a side-key slot is learned the hook records the first message that
// no slot knows, ends learning at once and lets the event through.
#include <gtest/gtest.h>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

namespace hook = mLowLevelMouHook;
using namespace platform;

struct CaptureCase {
  const char* name;
  void (*arrange)(EngineRig&);
  MouseStep step;
  std::int32_t message;  // expected in ExtKeyMessage(2)
  std::int32_t button;   // expected in ExtKeyButton(2)
  int timerCustomRuns;
};

void Nothing(EngineRig&) {}

TEST(LearningCapture, FirstUnknownMessageGoesToTheSlot) {
  const CaptureCase cases[] = {
      {"first side button", Nothing, {WM_XBUTTONDOWN_, XButton1}, WM_XBUTTONDOWN_, XButton1, 1},
      {"second side button", Nothing, {WM_XBUTTONDOWN_, XButton2}, WM_XBUTTONDOWN_, XButton2, 1},
      {"tilt with a positive value keeps it", Nothing, {WM_MOUSEHWHEEL_, NotchUp}, WM_MOUSEHWHEEL_, NotchUp, 1},
      {"tilt with a negative value leaves 0", Nothing, {WM_MOUSEHWHEEL_, NotchDown}, WM_MOUSEHWHEEL_, 0, 1},
      {"zero value leaves 0", Nothing, {WM_XBUTTONDOWN_, 0}, WM_XBUTTONDOWN_, 0, 1},
      {"side button release is captured too", Nothing, {WM_XBUTTONUP_, XButton1}, WM_XBUTTONUP_, XButton1, 1},
      {"move is never captured", Nothing, {WM_MOUSEMOVE_}, 0, 0, 0},
      {"left button is never captured", Nothing, {WM_LBUTTONDOWN_}, 0, 0, 0},
      {"wheel is never captured", Nothing, {WM_MOUSEWHEEL_, NotchUp}, 0, 0, 0},
      {"message 33 is never captured", Nothing, {33}, 0, 0, 0},
      {"nothing captured while stopped", [](EngineRig&) { hook::IsStarted = false; }, {WM_XBUTTONDOWN_, XButton1}, 0,
       0, 0},
      {"nothing captured with the gate closed", [](EngineRig&) { hook::TargetActive = false; },
       {WM_XBUTTONDOWN_, XButton1}, 0, 0, 0},
      {"nothing captured with left Alt held", [](EngineRig& r) { r.input.setKeyDown(VK_LMENU_, true); },
       {WM_XBUTTONDOWN_, XButton1}, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineRig r;
    r.start();
    EngineRig::beginLearning(2);
    int ticksSeen = -1;
    auto endLearning = hook::Host.runTimerCustom;
    hook::Host.runTimerCustom = [&] {
      ticksSeen = hook::LearnTicks;
      endLearning();
    };
    c.arrange(r);
    EXPECT_EQ(r.feed(c.step), "P") << "the captured event itself reaches the applications";
    EXPECT_EQ(hook::ExtKeyMessage[2], c.message);
    EXPECT_EQ(hook::ExtKeyButton[2], c.button);
    EXPECT_EQ(r.timerCustomRuns, c.timerCustomRuns);
    if (c.timerCustomRuns > 0) {
      EXPECT_EQ(ticksSeen, 6) << "the hook hands the learning timer a finished count";
      EXPECT_FALSE(hook::IsLearning);
    } else {
      EXPECT_TRUE(hook::IsLearning);
    }
    EXPECT_TRUE(r.injected().empty());
  }
}

TEST(LearningCapture, LearnedPairFiresItsRowAndOtherSlotsComeBack) {
  EngineRig r;
  r.start();
  EngineRig::learned(0, WM_XBUTTONDOWN_, XButton1);
  EngineRig::bind(5, 'F', hook::ActionNone);
  EngineRig::bind(6, 'G', hook::ActionNone);
  EngineRig::beginLearning(1);

  // Slot 0's button does not fire while learning: every slot is blank.
  EXPECT_EQ(r.feed({WM_XBUTTONDOWN_, XButton1}), "P");
  EXPECT_TRUE(r.injected().empty());
  EXPECT_EQ(hook::ExtKeyMessage[1], static_cast<std::int32_t>(WM_XBUTTONDOWN_));
  EXPECT_EQ(hook::ExtKeyButton[1], XButton1);
  EXPECT_EQ(hook::ExtKeyMessage[0], static_cast<std::int32_t>(WM_XBUTTONDOWN_)) << "slot 0 restored";
  EXPECT_EQ(hook::ExtKeyButton[0], XButton1);
  for (int j = 0; j < hook::ArrayLength; ++j) {
    EXPECT_EQ(hook::ExtKeyMessageSaved[j], 0) << "index " << j;
    EXPECT_EQ(hook::ExtKeyButtonSaved[j], 0) << "index " << j;
  }

  // The release of the captured press matches no slot and passes; the next
  // press fires the lower of the two slots that now share the pair.
  EXPECT_EQ(r.feedAll({{WM_XBUTTONUP_, XButton1}, {WM_XBUTTONDOWN_, XButton1}}), "PS");
  EXPECT_EQ(r.injected(), (std::vector<std::string>{"key 70 down", "key 70 up"}));
  EXPECT_EQ(r.timerCustomRuns, 1);
}

TEST(LearningCapture, SaveAndRestoreWalkAllElevenEntries) {
  hook::ResetEngineState();
  for (int j = 0; j < hook::ArrayLength; ++j) {
    hook::ExtKeyMessage[j] = 100 + j;
    hook::ExtKeyButton[j] = 200 + j;
  }
  hook::ExtKeyMessageSaved = {};
  hook::ExtKeyButtonSaved = {};
  hook::SaveOtherExtKeys(3);
  for (int j = 0; j < hook::ArrayLength; ++j) {
    SCOPED_TRACE("index " + std::to_string(j));
    EXPECT_EQ(hook::ExtKeyMessage[j], j == 3 ? 103 : 0);
    EXPECT_EQ(hook::ExtKeyMessageSaved[j], j == 3 ? 0 : 100 + j);
    EXPECT_EQ(hook::ExtKeyButtonSaved[j], j == 3 ? 0 : 200 + j);
  }
  hook::ExtKeyMessage[3] = 523;
  hook::RestoreOtherExtKeys(3);
  for (int j = 0; j < hook::ArrayLength; ++j) {
    SCOPED_TRACE("index " + std::to_string(j));
    EXPECT_EQ(hook::ExtKeyMessage[j], j == 3 ? 523 : 100 + j);
    EXPECT_EQ(hook::ExtKeyButton[j], 200 + j);
    EXPECT_EQ(hook::ExtKeyMessageSaved[j], 0);
    EXPECT_EQ(hook::ExtKeyButtonSaved[j], 0);
  }
  hook::ResetEngineState();
}

}  // namespace
}  // namespace quorvane::testing
