// Rows of a game's own: the target list's right-click menu gives a game its
// own rows (a copy of the main rows) or takes them away, and selecting a
// game shows the rows it uses in the mapping frame, whose caption then names
// it. Side-key slots stay shared: they name the mouse's buttons, not a game.
#include <utility>

#include "platform/shell.h"
#include "settings/settings.h"
#include "shell/main_window.h"
#include "text/utf8.h"

namespace quorvane::shell {

namespace {

// What stands for the end of a name cut to fit.
constexpr std::string_view Cut = "...";

}  // namespace

void MainWindow::ShowSelectedGameRows() {
  // The list box shows the targets item for item: its selection is a target's position.
  const int selected = targetListBox.listIndex();
  std::optional<std::string> game;
  if (selected >= 0 && selected < targetList_.count()) {
    const std::string& name = targetList_.names()[static_cast<std::size_t>(selected)];
    if (rows_.game(name)) game = name;
  }
  if (game == shownGame_) return;
  shownGame_ = std::move(game);
  ShowRows();
}

void MainWindow::ShowMappingFrameCaption() {
  if (!shownGame_) {
    mappingFrame.setText(std::string(uiText(ui_text::Text::MappingFrame)));
    return;
  }
  // A long name is cut so that the caption fits the frame, as far as the
  // system can tell.
  const std::string& name = *shownGame_;
  std::string caption = ui_text::Fill(language_, ui_text::Text::OwnRowsFrame, name);
  for (std::size_t keep = text::CountChars(name); keep > 0; --keep) {
    const platform::Caption shown[] = {{&mappingFrame, caption}};
    const std::optional<int> spare = sys.forms.leastCaptionSpare(shown, mappingFrame.font());
    if (!spare || *spare >= 0) break;
    caption = ui_text::Fill(language_, ui_text::Text::OwnRowsFrame,
                            std::string(text::FirstChars(name, keep - 1)) + std::string(Cut));
  }
  mappingFrame.setText(caption);
}

void MainWindow::TargetMenuAsked(int index) {
  // The right button has selected the item it was on.
  const bool onGame = index >= 0 && index < targetList_.count();
  ownRowsItem->enabled = onGame;
  ownRowsItem->checked = onGame && rows_.game(targetList_.names()[static_cast<std::size_t>(index)]) != nullptr;
  mainRowsItem->enabled = shownGame_.has_value();
  sys.desktop.setForegroundWindow(windowId());
  sys.shell.popupMenu(targetMenu);
}

void MainWindow::OwnRowsClicked() {
  const int selected = targetListBox.listIndex();
  if (selected < 0 || selected >= targetList_.count()) return;
  const std::string name = targetList_.names()[static_cast<std::size_t>(selected)];
  if (!rows_.game(name)) {
    // Its own rows start as the main rows: the player changes what differs.
    rows_.setGame(name, rows_.main());
  } else {
    // Rows the player made are not thrown away by a slip of the mouse.
    const int answer = sys.shell.messageBox(ui_text::Fill(language_, ui_text::Text::DropOwnRowsQuestion, name),
                                            std::string(uiText(ui_text::Text::NoteTitle)),
                                            platform::MB_YESNO_ | platform::MB_ICONQUESTION_);
    if (answer == platform::IDNO_) return;
    rows_.dropGame(name);
  }
  // The same game selected now uses other rows.
  shownGame_ = rows_.game(name) ? std::optional(name) : std::nullopt;
  ShowRows();
  PushEngineConfig();
}

void MainWindow::MainRowsClicked() {
  // No game selected: the frame shows the main rows.
  targetListBox.setListIndex(-1);
  ShowSelectedGameRows();
}

void MainWindow::TargetAdded(const std::string& name) {
  // Rows it had in this run are still here; rows it had before it left the
  // list in an earlier run are still in the settings file.
  if (rows_.game(name) || !settingsKeeping_.saved) return;
  if (std::optional<settings::GameRows> saved = settings::LoadGame(sys.profile, settingsPath_, name))
    rows_.setGame(name, LoadedRows(saved->rows));
}

}  // namespace quorvane::shell
