// The delay typed into the main window's field: the engine clicks after it
// and the settings keep it.
#include <gtest/gtest.h>

#include "engine/mapping_types.h"
#include "main_window_fixture.h"

namespace quorvane::testing {
namespace {

class DelayField : public MainWindowTest {
 protected:
  DelayField() { EXPECT_TRUE(mainWindow->Start()); }

  void Type(std::initializer_list<const char*> texts) {
    forms::TextBox& field = ui->delaySpin.valueField;
    // The system's field takes no typing while it is read-only.
    EXPECT_FALSE(field.locked());
    field.userGotFocus();
    for (const char* t : texts) field.userEditedText(t);
    field.userLostFocus();
  }

  // Milliseconds from a right press to the left click the row adds.
  int ClickDelay() {
    BindRow(1, 'A', engine::ActionLeftClick);
    StartMapping();
    s.input.clearLogs();
    const std::int64_t pressed = s.clock.now();
    s.input.mouse(platform::WM_RBUTTONDOWN_);
    s.input.mouse(platform::WM_RBUTTONUP_);
    for (int waited = 0; waited <= 2000; ++waited) {
      for (const auto& e : s.input.injected())
        if (e.message == static_cast<std::uint32_t>(platform::WM_LBUTTONDOWN_))
          return static_cast<int>(s.clock.now() - pressed);
      s.clock.advance(1);
    }
    return -1;
  }
};

TEST_F(DelayField, ATypedDelayTimesTheClickAndIsSaved) {
  ui->delayBox.userClick();
  Type({"2", "20", "200"});
  EXPECT_EQ(ui->delaySpin.Value(), 200);
  EXPECT_EQ(ClickDelay(), 200);
  EXPECT_EQ(mainWindow->CollectSettings().rows.delay, 200);
}

TEST_F(DelayField, ABadEntryFallsBackWhenTheFieldIsLeft) {
  struct Case {
    const char* typed;
    double kept;
  };
  const Case cases[] = {{"5000", 1000}, {"3", 10}, {"fast", 10}};
  ui->delayBox.userClick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Type({c.typed});
    EXPECT_EQ(ui->delaySpin.Value(), c.kept);
    EXPECT_EQ(mainWindow->CollectSettings().rows.delay, c.kept);
  }
  EXPECT_EQ(ClickDelay(), 10) << "the last entry fell back to the least delay";
}

}  // namespace
}  // namespace quorvane::testing
