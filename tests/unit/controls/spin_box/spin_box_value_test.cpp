// The spin control's value rules, typed text, and storing and loading.
#include <cmath>

#include "spin_box_fixture.h"

namespace quorvane::controls::testing {
namespace {

class SpinValue : public SpinTest {
 protected:
  // A new instance as a designer first places it, then tuned by `tune`.
  template <typename Tune>
  void PlaceNew(Tune tune) {
    Place({0, 0, 1200, 300}, [&](SpinBox& s) {
      s.InitProperties();
      tune(s);
    });
  }
  void PlaceNew() {
    PlaceNew([](SpinBox&) {});
  }
};

TEST_F(SpinValue, NewInstanceShowsZeroWhollySelected) {
  PlaceNew();
  EXPECT_EQ(spin.valueField.text(), "0.0");
  EXPECT_EQ(spin.valueField.selStart(), 0);
  EXPECT_EQ(spin.valueField.selLength(), 3);
  EXPECT_TRUE(spin.TextLocked());
  EXPECT_EQ(spin.TextBackColor(), 0x80000005u);
  EXPECT_EQ(spin.TextForeColor(), 0x80000008u);
  forms::PropertyBag bag;
  spin.WriteProperties(bag);
  EXPECT_EQ(bag.size(), 0u) << "every value equals its default";
}

TEST_F(SpinValue, AssignmentsClampRoundAndShow) {
  struct Case {
    const char* name;
    double min, max;
    std::int16_t roundVal;
    const char* picture;
    double assigned;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {"above Max", 10, 1000, 10, "0", 1234, 1000, "1000"},
      {"inside, not snapped to Step", 10, 1000, 10, "0", 15, 15, "15"},
      {"below Min", 10, 1000, 10, "0", 5, 10, "10"},
      {"Min above Max: Max first", 10, 5, 1, "0", 7, 5, "5"},
      {"Min above Max: then Min", 10, 5, 1, "0", 3, 10, "10"},
      {"0 places, 2.5 to even", 0, 100, 0, "0.0", 2.5, 2, "2.0"},
      {"0 places, 3.5 to even", 0, 100, 0, "0.0", 3.5, 4, "4.0"},
      {"1 place, 0.25 to even", 0, 100, 1, "0.00", 0.25, 0.2, "0.20"},
      {"1 place, 0.75 to even", 0, 100, 1, "0.00", 0.75, 0.8, "0.80"},
      {"picture rounds halves away", 0, 100, 1, "0", 2.5, 2.5, "3"},
      {"picture pads decimals", 0, 100, 1, "0.0", 2, 2, "2.0"},
      {"picture cuts decimals", 0, 100, 2, "0.0", 12.34, 12.34, "12.3"},
      {"empty picture, shortest form", 0, 100, 1, "", 2.5, 2.5, "2.5"},
      {"negative range", -50, 0, 1, "0.0", -12.25, -12.2, "-12.2"},
      {"RoundVal below 0 rounds as 0", 0, 100, -3, "0.0", 7.5, 8, "8.0"},
      {"NaN goes to Min", 3, 100, 1, "0", std::nan(""), 3, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceNew([&](SpinBox& s) {
      s.setMin(c.min);
      s.setMax(c.max);
      s.setRoundVal(c.roundVal);
      s.setFormatString(c.picture);
    });
    Take();
    spin.setValue(c.assigned);
    EXPECT_DOUBLE_EQ(spin.Value(), c.value);
    EXPECT_EQ(spin.valueField.text(), c.text);
    EXPECT_EQ(spin.valueField.selLength(), static_cast<int>(std::string(c.text).size()));
    EXPECT_EQ(log.size(), 1u);
    site.reset();
  }
}

TEST_F(SpinValue, ChangeSeesTheNumberAsAssigned) {
  PlaceMainWindowControl();
  double seen = -1;
  spin.onChange = [&] { seen = spin.Value(); };
  spin.setValue(5);
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(spin.Value(), 10);
}

TEST_F(SpinValue, AssigningTheSameNumberStillRewritesAndSelects) {
  PlaceMainWindowControl();
  spin.setValue(200);
  spin.valueField.setSelection(1, 0);
  Take();
  spin.setValue(200);
  EXPECT_EQ(Take(), Strings{"Change(200)"});
  EXPECT_EQ(spin.valueField.selStart(), 0);
  EXPECT_EQ(spin.valueField.selLength(), 3);
}

TEST_F(SpinValue, UnforcedUpdateSkipsAnUnchangedNumber) {
  PlaceNew([](SpinBox& s) {
    s.setRoundVal(2);
    s.setFormatString("0.00");
  });
  spin.setValue(1.25);
  spin.valueField.setSelection(2, 0);
  spin.setRoundVal(0);
  EXPECT_EQ(spin.Value(), 1.25) << "not shown again, so not rounded either";
  EXPECT_EQ(spin.valueField.text(), "1.25");
  EXPECT_EQ(spin.valueField.selStart(), 2);

  site->runMode = false;  // inside a designer the number is always shown
  spin.UpdateValue(false, false);
  EXPECT_EQ(spin.Value(), 1);
  EXPECT_EQ(spin.valueField.text(), "1.00");
}

TEST_F(SpinValue, StepZeroIsIgnoredNegativeReverses) {
  PlaceMainWindowControl();
  spin.setValue(100);
  spin.setStep(0);
  EXPECT_EQ(spin.Step(), 10);
  spin.setStep(-1);
  EXPECT_EQ(spin.Step(), -1);
  spin.mouseDown(1, 0, 46, 5);  // the up button
  spin.mouseUp(1, 0, 46, 5);
  EXPECT_EQ(spin.Value(), 99);
}

TEST_F(SpinValue, TypedTextFollowsTheNumberUnclamped) {
  struct Case {
    const char* typed;
    bool raisesChange;
    double value;
  };
  const Case cases[] = {
      {"1,234", true, 1},    {"  12 5", true, 125}, {"abc", true, 0},       {"5", true, 5},
      {"2000", true, 2000},  {"1.5E1", true, 15},   {"2d2", true, 200},     {"&H1F", true, 31},
      {"&o17", true, 15},    {"-7", true, -7},      {"12.5.1", true, 12.5}, {"", false, 20},
      {"txtval", false, 20}, {"TXTVAL", false, 20}, {"txtVal", false, 20},  {"1E999", false, 20},
  };
  PlaceMainWindowControl();
  spin.setTextLocked(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    spin.setValue(20);
    Take();
    spin.valueField.userEditedText(c.typed);
    EXPECT_EQ(spin.Value(), c.value);
    EXPECT_EQ(log.size(), c.raisesChange ? 1u : 0u);
    EXPECT_EQ(spin.valueField.text(), c.typed) << "typing never rewrites the field";
  }
}

TEST_F(SpinValue, LeavingTheFieldTidiesIt) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;
    int caret;
    double value;
    const char* text;
    int selStart, selLength;
  };
  const Case cases[] = {
      {"below Min: clamped, caret kept", {"5"}, 1, 10, "10", 1, 0},
      {"inside the range", {"250"}, 2, 250, "250", 2, 0},
      {"emptied: left alone", {""}, 0, 20, "", 0, 0},
      {"unreadable, number unchanged: left as typed", {"1E999"}, 3, 20, "1E999", 3, 0},
      {"unreadable after a number: shown, selected", {"5", "5E999"}, 2, 10, "10", 0, 2},
  };
  PlaceMainWindowControl();
  spin.setTextLocked(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spin.setValue(20);
    for (const char* t : c.typed) spin.valueField.userEditedText(t);
    spin.valueField.userSelected(c.caret, 0);
    Take();
    spin.valueField.userLostFocus();
    EXPECT_EQ(spin.Value(), c.value);
    EXPECT_EQ(spin.valueField.text(), c.text);
    EXPECT_EQ(spin.valueField.selStart(), c.selStart);
    EXPECT_EQ(spin.valueField.selLength(), c.selLength);
    EXPECT_TRUE(log.empty()) << "leaving raises no Change";
  }
}

// The main window's delay as the player types it: the number follows each
// key, and leaving the field brings it into 10..1000 or back to a number.
TEST_F(SpinValue, TheMainWindowsDelayTakesATypedNumber) {
  struct Case {
    const char* name;
    std::vector<const char*> typed;  // the field's text after each key
    double whileTyping;
    double left;
    const char* shown;
  };
  const Case cases[] = {
      {"a number in range", {"2", "20", "200"}, 200, 200, "200"},
      {"not a step of ten", {"2", "25"}, 25, 25, "25"},
      {"above the range", {"5", "50", "500", "5000"}, 5000, 1000, "1000"},
      {"below the range", {"5"}, 5, 10, "10"},
      {"no number", {"a", "ab"}, 0, 10, "10"},
      {"beyond a double after a number", {"3", "3E999"}, 3, 10, "10"},
  };
  PlaceMainWindowControl();
  ASSERT_FALSE(spin.TextLocked());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spin.setValue(100);
    spin.valueField.userGotFocus();
    Take();
    for (const char* t : c.typed) spin.valueField.userEditedText(t);
    EXPECT_EQ(spin.Value(), c.whileTyping);
    EXPECT_EQ(log.empty(), false) << "the host hears of typing";
    spin.valueField.userLostFocus();
    EXPECT_EQ(spin.Value(), c.left);
    EXPECT_EQ(spin.valueField.text(), c.shown);
  }
}

TEST_F(SpinValue, FieldClicksAndFocus) {
  PlaceMainWindowControl();
  spin.setTextLocked(true);
  EXPECT_EQ(site->childCursors[&spin.valueField], platform::CursorKind::Arrow);
  spin.setValue(300);
  spin.valueField.userSelected(1, 0);
  Take();
  spin.valueField.userClick();  // read-only: selects, no Click
  EXPECT_EQ(spin.valueField.selLength(), 3);
  EXPECT_TRUE(Take().empty());

  spin.setTextLocked(false);
  EXPECT_EQ(site->childCursors[&spin.valueField], platform::CursorKind::IBeam);
  spin.valueField.userSelected(1, 0);
  spin.valueField.userClick();
  EXPECT_EQ(spin.valueField.selStart(), 1);
  EXPECT_EQ(spin.valueField.selLength(), 0);
  EXPECT_EQ(Take(), Strings{"Click"});

  spin.valueField.userDblClick();
  EXPECT_EQ(spin.valueField.selLength(), 3);
  EXPECT_EQ(Take(), Strings{"DblClick"});

  spin.valueField.userSelected(2, 0);
  spin.valueField.userGotFocus();
  EXPECT_EQ(spin.valueField.selStart(), 0);
  EXPECT_EQ(spin.valueField.selLength(), 3);
}

TEST_F(SpinValue, StoresOnlyWhatDiffersFromDefaults) {
  PlaceMainWindowControl();
  forms::PropertyBag bag;
  spin.WriteProperties(bag);
  EXPECT_EQ(bag.size(), 9u);
  for (const char* key :
       {"Min", "Max", "Value", "Step", "FormatString", "Alignment", "RoundVal", "BorderStyle", "TextLocked"})
    EXPECT_TRUE(bag.contains(key)) << key;
  EXPECT_EQ(bag.read("RoundVal", std::int16_t{1}), 10);
  EXPECT_FALSE(bag.read("TextLocked", true));
  EXPECT_FALSE(bag.contains("Font")) << "the font the host gave is the ambient one";
}

TEST_F(SpinValue, StoredPropertiesComeBackWithoutChange) {
  PlaceNew([](SpinBox& s) {
    s.setMin(-5);
    s.setMax(50);
    s.setStep(0.5);
    s.setFormatString("#0.00");
    s.setRoundVal(2);
    s.setValue(12.345);
    s.setAlignment(1);
    s.setTextUnit("秒");
    s.setFont({"Tahoma", 10, true, false});
    s.setUseMouseScroll(false);
    s.setTextLocked(false);
    s.setBorderStyle(5);
    s.setEnabled(false);
    s.setBtnUpColor(0x112233);
    s.setBtnDnColor(0x223344);
    s.setArrowUpColor(0x334455);
    s.setArrowDnColor(0x445566);
    s.setTextBackColor(0x556677);
    s.setTextForeColor(0x667788);
    s.setButtonsWidth(24);
    s.setButtonsOrientation(1);
  });
  forms::PropertyBag bag;
  spin.WriteProperties(bag);
  EXPECT_EQ(bag.size(), 21u);

  SpinBox copy("copy");
  int changes = 0;
  copy.onChange = [&] { ++changes; };
  copy.ReadProperties(bag);
  sim::SimUserControlSite copySite(copy, &clock);
  copy.setPlace({0, 0, 1200, 300});
  copySite.attach();

  EXPECT_EQ(changes, 0);
  EXPECT_EQ(copy.Min(), -5);
  EXPECT_EQ(copy.Max(), 50);
  EXPECT_EQ(copy.Step(), 0.5);
  EXPECT_EQ(copy.FormatString(), "#0.00");
  EXPECT_EQ(copy.RoundVal(), 2);
  EXPECT_DOUBLE_EQ(copy.Value(), 12.34);
  EXPECT_EQ(copy.valueField.text(), "12.34");
  EXPECT_EQ(copy.Alignment(), 1);
  EXPECT_EQ(copy.valueField.alignment(), forms::Alignment::Right);
  EXPECT_EQ(copy.TextUnit(), "秒");
  EXPECT_EQ(copy.Font(), (forms::Font{"Tahoma", 10, true, false}));
  EXPECT_EQ(copy.valueField.font(), copy.Font());
  EXPECT_FALSE(copy.UseMouseScroll());
  EXPECT_FALSE(copy.TextLocked());
  EXPECT_EQ(copySite.childCursors[&copy.valueField], platform::CursorKind::IBeam);
  EXPECT_EQ(copy.BorderStyle(), 5);
  EXPECT_FALSE(copy.Enabled());
  EXPECT_FALSE(copy.valueField.enabled());
  EXPECT_EQ(copy.BtnUpColor(), 0x112233u);
  EXPECT_EQ(copy.BtnDnColor(), 0x223344u);
  EXPECT_EQ(copy.ArrowUpColor(), 0x334455u);
  EXPECT_EQ(copy.ArrowDnColor(), 0x445566u);
  EXPECT_EQ(copy.TextBackColor(), 0x556677u);
  EXPECT_EQ(copy.backColor(), 0x556677u);
  EXPECT_EQ(copy.TextForeColor(), 0x667788u);
  EXPECT_EQ(copy.ButtonsWidth(), 24);
  EXPECT_EQ(copy.ButtonsOrientation(), 1);
  EXPECT_EQ(copy.UpRect().left, 80 - 12);
}

TEST_F(SpinValue, BadStoredValuesFallBackToDefaults) {
  forms::PropertyBag bag;
  bag.writeAlways("Min", std::string("ten"));           // wrong kind
  bag.writeAlways("Font", std::string("Arial;x;1;0"));  // unreadable font
  bag.writeAlways("FormatString", std::string("\\#,##0.0 \"ms\""));
  bag.writeAlways("Value", 12345.678);
  bag.writeAlways("Max", 1e6);
  PlaceMainWindowControl();
  spin.ReadProperties(bag);
  EXPECT_EQ(spin.Min(), 0);
  EXPECT_EQ(spin.Font(), SongTi9());
  EXPECT_EQ(spin.valueField.text(), "\\12,345.7 \"ms\"") << "unknown picture characters are copied";
}

}  // namespace
}  // namespace quorvane::controls::testing
