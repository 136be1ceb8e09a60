// The nine mapping rows as the window shows and edits them: the key fields
// and their right-click menu, the action lists and the delay frame. Every
// edit goes into the rows shown (the main rows, or a game's own), and the
// controls show those rows; they are never read back.
#include "bindings/key_names.h"
#include "platform/input_codes.h"
#include "shell/main_window.h"

namespace quorvane::shell {

namespace {

constexpr int KeyBackspace = 8;
constexpr int RightButton = 2;
// A key field's colour shows at a glance how its row presses: a tap row's
// is the system's colour for a field, a hold row's blue, a repeat row's
// orange (OLE colours 0x00BBGGRR), pale enough for the key to stay easy to
// read.
constexpr std::uint32_t TapColour = 0x8000000F;
constexpr std::uint32_t HoldColour = 0x00FFE2C8;
constexpr std::uint32_t RepeatColour = 0x00B8E0FF;

// Enter, Alt, End and Home move around in dialogs; they cannot be bound from
// the keyboard. Esc is how a player backs out of a field: it leaves it as it was.
bool IsUnbindableKey(int keyCode) {
  return keyCode == 13 || keyCode == 18 || keyCode == 27 || keyCode == 35 || keyCode == 36;
}

bool IsRow(int index) { return index >= 0 && index < engine::RowCount; }

std::size_t At(int row) { return static_cast<std::size_t>(row); }

// While it lives, the controls' events are the window's own writing.
class Showing {
 public:
  explicit Showing(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Showing() { flag_ = before_; }
  Showing(const Showing&) = delete;
  Showing& operator=(const Showing&) = delete;

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

std::array<std::int32_t, engine::RowCount> MainWindow::rowKeys() const {
  std::array<std::int32_t, engine::RowCount> codes{};
  for (int i = 0; i < engine::RowCount; ++i) codes[At(i)] = shownRows().rows[At(i)].key.code;
  return codes;
}

Rows& MainWindow::shownRows() {
  Rows* own = shownGame_ ? rows_.game(*shownGame_) : nullptr;
  return own ? *own : rows_.main();
}

const Rows& MainWindow::shownRows() const {
  const Rows* own = shownGame_ ? rows_.game(*shownGame_) : nullptr;
  return own ? *own : rows_.main();
}

void MainWindow::ShowKeyField(int row) {
  if (!IsRow(row)) return;
  forms::TextBox& field = *keyFields[At(row)];
  const Rows& rows = shownRows();
  {
    const Showing showing(showingRows_);
    field.setText(KeyCaption(rows, row));
  }
  switch (bindings::EffectiveMode(rows, row)) {
    case engine::PressMode::Hold:
      field.setBackColor(HoldColour);
      field.setToolTip(std::string(uiText(ui_text::Text::HoldTip)));
      break;
    case engine::PressMode::Repeat:
      field.setBackColor(RepeatColour);
      field.setToolTip(ui_text::Fill(language_, ui_text::Text::RepeatTip, std::to_string(repeatMs_)));
      break;
    case engine::PressMode::Tap:
      field.setBackColor(TapColour);
      field.setToolTip(std::string(uiText(ui_text::Text::TapTip)));
      break;
  }
}

void MainWindow::ShowKeyFields() {
  for (int i = 0; i < engine::RowCount; ++i) ShowKeyField(i);
}

void MainWindow::ShowActionLists() {
  const Rows& rows = shownRows();
  const Showing showing(showingRows_);
  // The rows hold only indexes a list takes.
  for (int i = 0; i < engine::RowCount; ++i) actionLists[At(i)]->setListIndex(rows.rows[At(i)].action);
}

void MainWindow::ShowDelayFrame() {
  const Rows& rows = shownRows();
  const Showing showing(showingRows_);
  // The spin control clamps and rounds what it shows; the rows keep the number.
  delaySpin.setValue(rows.delay);
  delayBox.setValue(rows.delayClick ? 1 : 0);
  wheelLatchBox.setValue(rows.wheelLatch ? 1 : 0);
}

void MainWindow::ShowRows() {
  ShowDelayFrame();
  ShowKeyFields();
  ShowActionLists();
  ShowMappingFrameCaption();
}

void MainWindow::KeyFieldKeyDown(int index, int keyCode, int /*shift: the modifiers come from the menu*/) {
  if (!IsRow(index) || IsUnbindableKey(keyCode)) return;
  Rows& rows = shownRows();
  if (keyCode == KeyBackspace) {
    // The field empties: the key goes, and the modifiers shown with it.
    rows.rows[At(index)].key = RowKey{};
    rows.rows[At(index)].mods = 0;
  } else {
    // A key shown "Err" is still sent by its own code until the program ends.
    rows.rows[At(index)].key = RowKey{keyCode, key_names::KeyCodeToName(static_cast<std::int16_t>(keyCode))};
  }
  ShowKeyField(index);
  PushEngineConfig();
}

void MainWindow::KeyFieldChanged(int index) {
  // A text put into the field from outside binds the key it names.
  if (!IsRow(index) || showingRows_) return;
  bindings::NameKey(shownRows().rows[At(index)].key, keyFields[At(index)]->text());
  ShowKeyField(index);
  PushEngineConfig();
}

void MainWindow::KeyFieldLostFocus(int index) {
  // Tab never reaches KeyDown: it moves the focus, so it is bound on the way out.
  if (sys.input.keyState(platform::VK_TAB_) < 0) KeyFieldKeyDown(index, platform::VK_TAB_, 0);
}

void MainWindow::KeyFieldMouseDown(int index, int button, int /*shift*/, float /*x*/, float /*y*/) {
  if (button != RightButton || !IsRow(index)) return;
  forms::TextBox& field = *keyFields[At(index)];
  // Disabling and enabling the field keeps the system's own edit menu from showing.
  field.setEnabled(false);
  field.setEnabled(true);
  menuField = &field;
  // The menu shows the row as it is: its modifiers ticked, its way of pressing chosen.
  const Rows& rows = shownRows();
  constexpr std::uint8_t Modifiers[] = {engine::ModCtrl, engine::ModShift, engine::ModAlt, engine::ModWin};
  for (std::size_t m = 0; m < modifierItems.size(); ++m)
    modifierItems[m]->checked = (rows.rows[At(index)].mods & Modifiers[m]) != 0;
  // A wheel row has no release to hold a key or repeat it until.
  const bool wheel = index == engine::WheelUpRow || index == engine::WheelDownRow;
  const engine::PressMode mode = bindings::EffectiveMode(rows, index);
  // Greyed items say why.
  constexpr ui_text::Text Modes[] = {ui_text::Text::TapItem, ui_text::Text::HoldItem, ui_text::Text::RepeatItem};
  constexpr ui_text::Text WheelModes[] = {ui_text::Text::TapItem, ui_text::Text::WheelHoldItem,
                                          ui_text::Text::WheelRepeatItem};
  for (std::size_t m = 0; m < modeItems.size(); ++m) {
    modeItems[m]->checked = static_cast<std::size_t>(mode) == m;
    modeItems[m]->enabled = !wheel || m == static_cast<std::size_t>(engine::PressMode::Tap);
    modeItems[m]->setCaption(std::string(uiText(wheel ? WheelModes[m] : Modes[m])));
  }
  sys.desktop.setForegroundWindow(windowId());
  sys.shell.popupMenu(keyFieldMenu);
}

void MainWindow::NumPadItemClicked(int index) {
  if (!menuField || index < 0 || index > 9 || !IsRow(menuField->index())) return;
  // The name binds 96 + index whatever the state of Num Lock.
  const int row = menuField->index();
  bindings::NameKey(shownRows().rows[At(row)].key, "Num" + std::to_string(index));
  ShowKeyField(row);
  PushEngineConfig();
}

void MainWindow::ClearKeyClicked() {
  if (!menuField || !IsRow(menuField->index())) return;
  const int row = menuField->index();
  // As Backspace: the key and the modifiers shown with it.
  shownRows().rows[At(row)].key = RowKey{};
  shownRows().rows[At(row)].mods = 0;
  ShowKeyField(row);
  PushEngineConfig();
}

void MainWindow::ModifierItemClicked(std::uint8_t modifier) {
  if (!menuField || !IsRow(menuField->index())) return;
  const int row = menuField->index();
  std::uint8_t& mods = shownRows().rows[At(row)].mods;
  mods = static_cast<std::uint8_t>(mods ^ modifier);
  ShowKeyField(row);
  PushEngineConfig();
}

void MainWindow::ModeItemClicked(engine::PressMode mode) {
  if (!menuField || !IsRow(menuField->index())) return;
  const int row = menuField->index();
  shownRows().rows[At(row)].mode = mode;
  ShowKeyField(row);
  PushEngineConfig();
}

void MainWindow::ActionListClicked(int row) {
  if (!IsRow(row) || showingRows_) return;
  shownRows().rows[At(row)].action = actionLists[At(row)]->listIndex();
  PushEngineConfig();
}

void MainWindow::DelayBoxClicked() {
  if (showingRows_) return;
  // A greyed box is the control's own state: ticked is exactly 1.
  shownRows().delayClick = delayBox.value() == 1;
  PushEngineConfig();
}

void MainWindow::WheelLatchClicked() {
  if (showingRows_) return;
  shownRows().wheelLatch = wheelLatchBox.value() == 1;
  PushEngineConfig();
}

void MainWindow::DelaySpinChanged() {
  if (showingRows_) return;
  // Typed, stepped or dragged; the engine never waits outside the range.
  shownRows().delay = delaySpin.Value();
  PushEngineConfig();
}

}  // namespace quorvane::shell
