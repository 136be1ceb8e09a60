// The standard font pass over the main window.
#include "main_window_fixture.h"
#include "shell/standard_font.h"

namespace {

using quorvane::forms::ControlKind;

using StandardFont = quorvane::testing::MainWindowTest;

TEST_F(StandardFont, TextBoxesCheckBoxesAndButtonsGetSongTi9) {
  // Mark every font first so a control the pass skips is seen to keep its own.
  const quorvane::forms::Font design{"Tahoma", 8.25, true, false};
  for (auto* c : mainWindow->controls()) c->setFont(design);
  quorvane::shell::ApplyStandardFont(*mainWindow);
  EXPECT_EQ(mainWindow->font().name, "宋体");
  EXPECT_EQ(mainWindow->font().size, 9);
  int changed = 0;
  for (auto* c : mainWindow->controls()) {
    SCOPED_TRACE(c->name() + " " + std::to_string(c->index()));
    const bool standard = c->kind() == ControlKind::TextBox || c->kind() == ControlKind::CheckBox ||
                          c->kind() == ControlKind::Button;
    if (standard) {
      ++changed;
      EXPECT_EQ(c->font(), (quorvane::forms::Font{"宋体", 9, true, false})) << "bold and italic stay";
    } else {
      EXPECT_EQ(c->font(), design);
    }
  }
  // 9 key fields, 3 boxes, 4 side-key buttons and the five other buttons.
  EXPECT_EQ(changed, 9 + 3 + 4 + 5);
  EXPECT_EQ(ui->titleLabel.font(), design);
}

}  // namespace
