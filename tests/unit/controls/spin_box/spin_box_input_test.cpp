// Buttons, auto-repeat, the drag strip and keys of the spin control, on the
// virtual clock.
#include "spin_box_fixture.h"

namespace quorvane::controls::testing {
namespace {

class SpinInput : public SpinTest {
 protected:
  void SetUp() override {
    PlaceMainWindowControl();
    spin.setValue(100);
    Take();
  }
  // Up button (46, 5), down button (46, 12), strip (46, 8..9) on the main control.
  void Press(float x, float y, int button = 1) { spin.mouseDown(button, 0, x, y); }
  void Release(float x, float y, int button = 1) { spin.mouseUp(button, 0, x, y); }
  void Move(float x, float y, int buttons) { spin.mouseMove(buttons, 0, x, y); }
};

TEST_F(SpinInput, HeldUpButtonRepeatsAfterHalfASecond) {
  Press(46, 5);
  EXPECT_EQ(spin.Value(), 110);
  EXPECT_EQ(Take(), (Strings{"Scroll(0)", "Change(110)", "MouseDown(1)"}));
  EXPECT_EQ(site->pumpCount, 1);
  EXPECT_EQ(spin.LastState(), 1);

  const std::pair<int, double> steps[] = {{499, 110}, {500, 120}, {599, 120}, {600, 130}, {700, 140}};
  for (const auto& [at, value] : steps) {
    clock.advanceTo(at);
    EXPECT_EQ(spin.Value(), value) << "at " << at << " ms";
  }
  EXPECT_EQ(Take(), (Strings{"Scroll(0)", "Scroll(0)", "Scroll(0)"})) << "repeats raise no Change";

  clock.advanceTo(750);
  Release(46, 5);
  EXPECT_EQ(Take(), (Strings{"Change(140)", "MouseUp(1)"}));
  EXPECT_FALSE(spin.Timer1.enabled());
  EXPECT_EQ(spin.LastState(), 0);
  clock.advance(1000);
  EXPECT_EQ(spin.Value(), 140);
}

TEST_F(SpinInput, AnyMouseButtonStepsAndAShortClickChangesTwice) {
  struct Case {
    int button;
    float y;
    double value;
    const char* scroll;
  };
  const Case cases[] = {{1, 5, 110, "Scroll(0)"}, {2, 5, 110, "Scroll(0)"},    {4, 5, 110, "Scroll(0)"},
                        {1, 12, 90, "Scroll(1)"}, {2, 12.5f, 90, "Scroll(1)"}, {4, 14.4f, 90, "Scroll(1)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("button " + std::to_string(c.button) + " at y " + std::to_string(c.y));
    spin.setValue(100);
    Take();
    Press(46, c.y, c.button);
    Release(46, c.y, c.button);
    EXPECT_EQ(spin.Value(), c.value);
    const std::string change = "Change(" + std::to_string(static_cast<int>(c.value)) + ")";
    EXPECT_EQ(Take(), (Strings{c.scroll, change, "MouseDown(" + std::to_string(c.button) + ")", change,
                               "MouseUp(" + std::to_string(c.button) + ")"}));
  }
}

TEST_F(SpinInput, PressOutsideTheButtonsPaintsRestAndStepsNothing) {
  Press(10, 8);
  EXPECT_EQ(spin.Value(), 100);
  EXPECT_EQ(Take(), Strings{"MouseDown(1)"});
  EXPECT_FALSE(spin.Timer1.enabled());
  Release(10, 8);
  EXPECT_EQ(Take(), Strings{"MouseUp(1)"}) << "no timer ran, so no Change";
}

TEST_F(SpinInput, ReleaseDuringThePressPumpStopsTheRepeatUnstepped) {
  site->onPump = [this] { Release(46, 5); };
  Press(46, 5);
  site->onPump = nullptr;
  EXPECT_EQ(Take(), (Strings{"Scroll(0)", "Change(110)", "MouseUp(1)", "MouseDown(1)"}));
  EXPECT_TRUE(spin.Timer1.enabled()) << "started after the release";
  clock.advanceTo(500);
  EXPECT_FALSE(spin.Timer1.enabled());
  EXPECT_EQ(spin.Value(), 110);
  EXPECT_TRUE(Take().empty());
}

TEST_F(SpinInput, HeldDownButtonPumpsOnEveryRepeat) {
  Press(46, 12);
  clock.advanceTo(700);
  EXPECT_EQ(spin.Value(), 60);
  EXPECT_EQ(site->pumpCount, 4);
  Release(46, 12);
}

TEST_F(SpinInput, RepeatAtMaxScrollsWithoutTouchingTheField) {
  spin.setValue(990);
  Press(46, 5);
  EXPECT_EQ(spin.Value(), 1000);
  spin.valueField.userSelected(2, 0);
  Take();
  clock.advanceTo(700);
  EXPECT_EQ(Take(), (Strings{"Scroll(0)", "Scroll(0)", "Scroll(0)"}));
  EXPECT_EQ(spin.valueField.text(), "1000");
  EXPECT_EQ(spin.valueField.selStart(), 2);
  EXPECT_EQ(spin.valueField.selLength(), 0);
  Release(46, 5);
}

TEST_F(SpinInput, DragStripScrollsFasterFartherOut) {
  Move(46, 8, 0);
  EXPECT_TRUE(spin.DragActive());
  EXPECT_EQ(site->cursor, platform::CursorKind::DragVertical);

  Press(46, 8);
  EXPECT_TRUE(Take().empty()) << "a press on the strip neither steps nor raises MouseDown";
  EXPECT_EQ(spin.Value(), 100);

  Move(46, -30, 1);  // above: one band out (-2H <= y < -H)
  clock.advance(200);
  EXPECT_EQ(spin.Value(), 140);
  Move(46, 80, 1);  // below 4H = 72
  clock.advance(50);
  EXPECT_EQ(spin.Value(), 90);
  Move(46, 9, 1);  // back on the strip
  clock.advance(500);
  EXPECT_EQ(spin.Value(), 90);
  EXPECT_EQ(Count("Scroll(2)"), 9);

  Release(46, 9);
  EXPECT_EQ(Count("Change(90)"), 1) << "stopped on the strip, yet the drag moved the number";
  Take();
  Press(10, 8);
  Release(10, 8);
  EXPECT_EQ(Take(), (Strings{"MouseDown(1)", "MouseUp(1)"})) << "that Change is not owed twice";

  // A release while the strip's timer runs raises the one Change.
  Move(46, 8, 0);
  Press(46, 8);
  Move(46, -30, 1);
  clock.advance(100);
  Release(46, -30);
  EXPECT_EQ(Take(), (Strings{"Scroll(2)", "Scroll(2)", "Change(110)", "MouseUp(1)"}));
  EXPECT_FALSE(spin.DragActive());
  EXPECT_EQ(spin.DragDirection(), 0);
}

TEST_F(SpinInput, StackedDragBands) {
  struct Case {
    float x, y;
    int interval;  // 0: stopped
    int direction;
  };
  const Case cases[] = {{46, -55, 10, 1},  {46, -54, 25, 1},  {46, -37, 25, 1},  {46, -36, 50, 1},  {46, -19, 50, 1},
                        {46, -18, 100, 1}, {46, -1, 100, 1},  {46, 73, 10, -1},  {46, 72, 25, -1},  {46, 55, 25, -1},
                        {46, 54, 50, -1},  {46, 37, 50, -1},  {46, 36, 100, -1}, {46, 19, 100, -1}, {46, 18, 200, -1},
                        {46, 8, 0, 0},     {46, 9.4f, 0, -1}, {10, 3, 200, 1},   {500, 8, 200, 0},  {46, 7.5f, 0, 0}};
  Move(46, 8, 0);
  Press(46, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE("(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    Move(c.x, c.y, 1);
    EXPECT_EQ(spin.DragDirection(), c.direction);
    EXPECT_EQ(spin.Timer2.enabled(), c.interval != 0);
    if (c.interval) EXPECT_EQ(spin.Timer2.interval(), c.interval);
  }
  Release(46, 8);
}

TEST_F(SpinInput, SideBySideDragBands) {
  // L = 46, R = 48, BW = 18; the strip is tested at X + 6.
  struct Case {
    float x;
    int interval;
    int direction;
  };
  const Case cases[] = {{-15, 10, -1}, {-14, 25, -1}, {3, 25, -1}, {4, 50, -1},  {21, 50, -1}, {22, 100, -1},
                        {39, 100, -1}, {40, 0, 0},    {41, 0, 1},  {43, 100, 1}, {58, 100, 1}, {59, 50, 1},
                        {76, 50, 1},   {77, 25, 1},   {94, 25, 1}, {95, 10, 1}};
  spin.setButtonsOrientation(1);
  Move(40, 8, 0);
  EXPECT_TRUE(spin.DragActive());
  EXPECT_EQ(site->cursor, platform::CursorKind::DragHorizontal);
  Press(40, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x));
    Move(c.x, 8, 1);
    EXPECT_EQ(spin.DragDirection(), c.direction);
    EXPECT_EQ(spin.Timer2.enabled(), c.interval != 0);
    if (c.interval) EXPECT_EQ(spin.Timer2.interval(), c.interval);
  }
  Release(40, 8);
}

TEST_F(SpinInput, OnlyTheLeftButtonDrags) {
  Move(46, 8, 0);
  Press(46, 8, 2);
  moves.clear();
  Move(46, -30, 2);
  EXPECT_FALSE(spin.Timer2.enabled());
  EXPECT_TRUE(spin.DragActive()) << "the drag stays active while a button is held";
  EXPECT_EQ(moves, std::vector<int>{2});
  Release(46, -30, 2);
}

TEST_F(SpinInput, LeavingTheStripRestoresThePointerAndStops) {
  Move(46, 8, 0);
  Move(20, 8, 0);
  EXPECT_FALSE(spin.DragActive());
  EXPECT_EQ(site->cursor, platform::CursorKind::Default);
}

TEST_F(SpinInput, WithoutMouseScrollTheStripBelongsToTheButtons) {
  spin.setUseMouseScroll(false);
  Move(46, 8, 0);
  EXPECT_FALSE(spin.DragActive());
  Press(46, 8);
  Release(46, 8);
  EXPECT_EQ(spin.Value(), 110);
  Press(46, 9);
  Release(46, 9);
  EXPECT_EQ(spin.Value(), 100);
}

TEST_F(SpinInput, KeysStepAndReportInTheirOwnOrder) {
  struct Case {
    int key;
    int shift;
    double value;
    Strings events;
  };
  const Case cases[] = {
      {33, 0, 200, {"Change(200)", "Scroll(5)", "KeyDown(33,0)"}},
      {38, 0, 110, {"Change(110)", "Scroll(3)", "KeyDown(38,0)"}},
      {34, 1, 10, {"Change(10)", "Scroll(6)", "KeyDown(34,1)"}},
      {40, 2, 90, {"Change(90)", "Scroll(4)", "KeyDown(40,2)"}},
      {38, 1, 110, {"Change(110)", "Scroll(3)", "KeyDown(38,1)"}},
      {65, 0, 100, {"KeyDown(65,0)"}},
  };
  for (bool fromField : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((fromField ? "field key " : "surface key ") + std::to_string(c.key));
      spin.setValue(100);
      Take();
      const int pumps = site->pumpCount;
      if (fromField) spin.valueField.userKeyDown(c.key, c.shift);
      else spin.keyDown(c.key, c.shift);
      EXPECT_EQ(spin.Value(), c.value);
      EXPECT_EQ(Take(), c.events);
      EXPECT_EQ(site->pumpCount - pumps, c.events.size() > 1 ? 1 : 0);
    }
  }
}

TEST_F(SpinInput, OtherKeyAndClickEventsPassThrough) {
  spin.keyPress(97);
  spin.keyUp(38, 4);
  spin.valueField.userKeyPress(13);
  spin.valueField.userKeyUp(40, 0);
  spin.click();
  spin.dblClick();
  EXPECT_EQ(Take(), (Strings{"KeyPress(97)", "KeyUp(38,4)", "KeyPress(13)", "KeyUp(40,0)", "Click", "DblClick"}));
}

}  // namespace
}  // namespace quorvane::controls::testing
