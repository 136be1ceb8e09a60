#include "shell/main_window.h"

#include "settings/ini_file.h"
#include "shell/toggle_hot_key_dialog.h"
#include "targets/target_picker.h"

namespace quorvane::shell {

namespace {
constexpr std::uint32_t White = 0x00FFFFFF;
}  // namespace

MainWindow::MainWindow(platform::System& system)
    : Form("MainWindow"), sys(system), settingsPath_(ini::IniPathFor(system.profile)),
      log_(system.logOutput, ini::AppFolder(system.profile) + std::string(trace::LogFileName)),
      trayIcon("trayIcon", system.notifyIcon) {
  setVisible(false);
  BuildLayout();
  BuildMenus();
  ShowTexts();
  ShowFonts();
  WireEvents();
  mainTick.attachHost(&sys.timers);
  addTimer(mainTick);
  WireSettingsSaving();
  // The gate holds its own copy of the names: any change reaches it at once.
  targetList_.subscribe([this](const targets::TargetList& list, const targets::TargetList::Change& change) {
    PushGateInputs();
    if (change.kind == targets::TargetList::Change::Added)
      TargetAdded(list.names()[static_cast<std::size_t>(change.index)]);
    // The list box has followed already: a removed game takes its selection with it.
    ShowSelectedGameRows();
    // Only listed games' own rows are the engine's.
    PushEngineConfig();
  });
  engine_.setStatusListener([this](const mapping::MappingStatus& status) { ShowMappingStatus(status); });
  // The mapping thread's own lines (hook, gate, watchdog) go to the window's log.
  engine_.setTrace(log_);
  PushEngineConfig();
}

MainWindow::~MainWindow() {
  // The mapping thread's part (the hook included) goes with engine_.
  if (picker_) sys.forms.destroy(*picker_);
  if (hotKeyDialog_) sys.forms.destroy(*hotKeyDialog_);
}

void MainWindow::BuildLayout() {
  setText("始于 2012-08-01");
  setBackColor(White);
  setPlace({0, 0, 6885, 5910});  // client area

  titleBand.setBackColor(0x00FFF4EA);
  titleBand.setPlace({0, 0, 6885, 1000});
  addControl(titleBand);
  titleLabel.setPlace({330, 180, 2205, 195});
  titleLabel.setFont({"Tahoma", 8.25, true, false});
  titleLabel.setForeColor(0x00000000);
  titleLabel.transparent = true;
  addControl(titleLabel, &titleBand);
  hintLabel.setPlace({780, 480, 5475, 210});
  hintLabel.setFont({"Tahoma", 9, false, false});
  hintLabel.setForeColor(0x00404040);
  hintLabel.transparent = true;
  addControl(hintLabel, &titleBand);
  titleRule.setPlace({0, 870, 9960, 870});
  titleRule.setForeColor(0x00808080);
  addControl(titleRule, &titleBand);
  trayIcon.setPlace({0, 0, 480, 480});
  trayIcon.setVisible(false);
  addControl(trayIcon, &titleBand);
  mainTick.setInterval(400);
  mainTick.setEnabled(true);

  targetFrame.setBackColor(White);
  targetFrame.setPlace({120, 1080, 2415, 3375});
  addControl(targetFrame);
  allWindowsBox.setForeColor(0x00800000);
  allWindowsBox.setBackColor(White);
  allWindowsBox.setPlace({210, 1460, 2240, 200});
  addControl(allWindowsBox);
  targetListBox.setPlace({210, 1740, 2240, 2220});
  addControl(targetListBox);
  addTargetButton.setPlace({210, 4005, 1100, 350});
  addControl(addTargetButton);
  removeTargetButton.setPlace({1340, 4005, 1100, 350});
  addControl(removeTargetButton);

  delayFrame.setBackColor(White);
  delayFrame.setPlace({120, 4440, 2415, 915});
  addControl(delayFrame);
  delayBox.setBackColor(White);
  delayBox.setPlace({120, 240, 1305, 200});
  addControl(delayBox, &delayFrame);
  delaySpin.setPlace({1440, 195, 840, 270});
  addControl(delaySpin, &delayFrame);
  delaySpin.setFont(ui_text::StandardFont(language_));
  delaySpin.ReadProperties(delaySpinDesign());
  wheelLatchBox.setBackColor(White);
  wheelLatchBox.setPlace({120, 570, 2235, 200});
  addControl(wheelLatchBox, &delayFrame);

  mappingFrame.setBackColor(White);
  mappingFrame.setPlace({2640, 1080, 4125, 4275});
  addControl(mappingFrame);
  for (std::size_t i = 0; i < rowLabels.size(); ++i) {
    const int n = static_cast<int>(i);
    rowLabels[i] = std::make_unique<forms::Label>("rowLabel", n);
    rowLabels[i]->setBackColor(White);
    rowLabels[i]->setPlace({300, 450 + 420 * n, 975, 195});
    addControl(*rowLabels[i], &mappingFrame);
  }
  for (std::size_t i = 0; i < keyFields.size(); ++i) {
    const int n = static_cast<int>(i);
    keyFields[i] = std::make_unique<forms::TextBox>("keyField", n);
    keyFields[i]->setAlignment(forms::Alignment::Center);
    keyFields[i]->setLocked(true);
    keyFields[i]->setPlace({1290, 420 + 420 * n, 850, 300});
    addControl(*keyFields[i], &mappingFrame);
    plusLabels[i] = std::make_unique<forms::Label>("plusLabel", n);
    plusLabels[i]->setText("+");
    plusLabels[i]->setBackColor(White);
    plusLabels[i]->setPlace({2280, 480 + 420 * n, 135, 195});
    addControl(*plusLabels[i], &mappingFrame);
    actionLists[i] = std::make_unique<forms::ComboBox>("actionList", n);
    actionLists[i]->setPlace({2520, 420 + 420 * n, 1335, 300});
    addControl(*actionLists[i], &mappingFrame);
  }
  for (std::size_t k = 0; k < sideKeyButtons.size(); ++k) {
    const int n = static_cast<int>(k);
    sideKeyButtons[k] = std::make_unique<forms::Button>("sideKeyButton", n);
    sideKeyButtons[k]->setPlace({2880, 3600 + 420 * n, 825, 280});
    addControl(*sideKeyButtons[k]);
  }

  updateLink.setPlace({180, 5550, 2265, 180});
  {
    forms::PropertyBag bag;
    bag.write("BackColor", std::uint32_t{White}, std::uint32_t{0x8000000F});
    bag.write("ForeColor", std::uint32_t{0x00FF0000}, std::uint32_t{0x80000012});
    bag.write("Caption", std::string("检查更新"), std::string());
    updateLink.ReadProperties(bag);
  }
  addControl(updateLink);
  runIndicator.setBackColor(0x000000FF);
  runIndicator.setPlace({3510, 5480, 50, 270});
  addControl(runIndicator);
  startButton.setPlace({3600, 5430, 975, 380});
  addControl(startButton);
  hideButton.setPlace({4680, 5430, 975, 380});
  addControl(hideButton);
  exitButton.setPlace({5760, 5430, 975, 380});
  addControl(exitButton);

  {
    forms::PropertyBag bag;
    bag.writeAlways("InTray", false);
    bag.writeAlways("TrayTip", std::string(uiText(ui_text::Text::ProductTitle)));
    trayIcon.ReadProperties(bag);
  }
  programPicture_ = trayIcon.icon();
}

forms::PropertyBag MainWindow::delaySpinDesign() {
  forms::PropertyBag bag;
  bag.write("Min", 10.0, 0.0);
  bag.write("Max", 1000.0, 100.0);
  bag.write("Value", 10.0, 0.0);
  bag.write("Step", 10.0, 1.0);
  bag.write("FormatString", std::string("0"), std::string("0.0"));
  bag.write("Alignment", std::int32_t{2}, std::int32_t{0});
  bag.write("RoundVal", std::int16_t{10}, std::int16_t{1});
  bag.write("BorderStyle", std::int32_t{9}, std::int32_t{2});
  // The player may type the delay; leaving the field brings it into range.
  bag.write("TextLocked", false, true);
  return bag;
}

void MainWindow::BuildMenus() {
  // The captions come with the language (ShowTexts).
  showWindowItem = &trayMenu.add("showWindowItem", "");
  visitSiteItem = &trayMenu.add("visitSiteItem", "");
  realScanCodesItem = &trayMenu.add("realScanCodesItem", "");
  languageItem = &trayMenu.add("languageItem", "");
  logItem = &trayMenu.add("logItem", "");
  toggleHotKeyItem = &trayMenu.add("toggleHotKeyItem", "");
  trayMenu.add("traySeparator", "-");
  exitItem = &trayMenu.add("exitItem", "");
  trayMenu.visible = false;
  addMenu(trayMenu);

  numPadMenu = &keyFieldMenu.add("numPadMenu", "");
  for (std::size_t j = 0; j < numPadItems.size(); ++j)
    numPadItems[j] = &numPadMenu->add("numPadItem", "", static_cast<int>(j));
  clearKeyItem = &keyFieldMenu.add("clearKeyItem", "");
  keyFieldMenu.add("keyFieldSeparator", "-", 0);
  for (std::size_t m = 0; m < modifierItems.size(); ++m)
    modifierItems[m] = &keyFieldMenu.add("modifierItem", "", static_cast<int>(m));
  keyFieldMenu.add("keyFieldSeparator", "-", 1);
  for (std::size_t m = 0; m < modeItems.size(); ++m) {
    modeItems[m] = &keyFieldMenu.add("modeItem", "", static_cast<int>(m));
    modeItems[m]->radio = true;
  }
  keyFieldMenu.visible = false;
  addMenu(keyFieldMenu);

  ownRowsItem = &targetMenu.add("ownRowsItem", "");
  mainRowsItem = &targetMenu.add("mainRowsItem", "");
  targetMenu.visible = false;
  addMenu(targetMenu);
}

void MainWindow::WireEvents() {
  delayBox.onClick = [this] { DelayBoxClicked(); };
  wheelLatchBox.onClick = [this] { WheelLatchClicked(); };
  delaySpin.onChange = [this] { DelaySpinChanged(); };
  for (int i = 0; i < engine::RowCount; ++i)
    actionLists[static_cast<std::size_t>(i)]->onClick = [this, i] { ActionListClicked(i); };

  startButton.onClick = [this] { StartStopClicked(); };
  mainTick.onTimer = [this] { MainTick(); };
  allWindowsBox.onClick = [this] { AllWindowsClicked(); };
  for (int i = 0; i < 9; ++i) {
    forms::TextBox& t = *keyFields[static_cast<std::size_t>(i)];
    t.onKeyDown = [this, i](int key, int shift) { KeyFieldKeyDown(i, key, shift); };
    t.onChange = [this, i] { KeyFieldChanged(i); };
    t.onLostFocus = [this, i] { KeyFieldLostFocus(i); };
    t.onMouseDown = [this, i](int b, int s, float x, float y) { KeyFieldMouseDown(i, b, s, x, y); };
  }
  for (int j = 0; j < 10; ++j) numPadItems[static_cast<std::size_t>(j)]->onClick = [this, j] { NumPadItemClicked(j); };
  clearKeyItem->onClick = [this] { ClearKeyClicked(); };
  constexpr std::uint8_t Modifiers[] = {engine::ModCtrl, engine::ModShift, engine::ModAlt, engine::ModWin};
  for (std::size_t m = 0; const std::uint8_t bit : Modifiers)
    modifierItems.at(m++)->onClick = [this, bit] { ModifierItemClicked(bit); };
  constexpr engine::PressMode Modes[] = {engine::PressMode::Tap, engine::PressMode::Hold, engine::PressMode::Repeat};
  for (std::size_t m = 0; const engine::PressMode mode : Modes)
    modeItems.at(m++)->onClick = [this, mode] { ModeItemClicked(mode); };
  for (int k = 0; k < 4; ++k)
    sideKeyButtons[static_cast<std::size_t>(k)]->onClick = [this, k] { SideKeyButtonClicked(k); };

  hideButton.onClick = [this] { HideClicked(); };
  showWindowItem->onClick = [this] { ShowWindowClicked(); };
  trayIcon.onMouseDown = [this](int b) { TrayMouseDown(b); };
  trayIcon.onMouseDblClick = [this](int b) { TrayDoubleClick(b); };
  visitSiteItem->onClick = [this] { VisitSiteClicked(); };
  realScanCodesItem->onClick = [this] { RealScanCodesClicked(); };
  languageItem->onClick = [this] { LanguageClicked(); };
  logItem->onClick = [this] { LogClicked(); };
  toggleHotKeyItem->onClick = [this] { ToggleHotKeyItemClicked(); };
  exitButton.onClick = [this] { ExitClicked(); };
  exitItem->onClick = [this] { ExitItemClicked(); };
  updateLink.onClick = [this] { UpdateLinkClicked(); };

  addTargetButton.onClick = [this] { AddTargetClicked(); };
  removeTargetButton.onClick = [this] { RemoveTargetClicked(); };
  targetListBox.onKeyUp = [this](int key, int shift) { TargetListKeyUp(key, shift); };
  targetListBox.onClick = [this] { ShowSelectedGameRows(); };
  targetListBox.onContextMenu = [this](int index) { TargetMenuAsked(index); };
  ownRowsItem->onClick = [this] { OwnRowsClicked(); };
  mainRowsItem->onClick = [this] { MainRowsClicked(); };
}

targets::TargetPicker& MainWindow::picker() {
  retiredPicker_.reset();
  if (!picker_) {
    targets::PickerHost& host = *this;
    picker_ = std::make_unique<targets::TargetPicker>(host, sys.desktop, sys.shell);
    sys.forms.create(*picker_);
    PushGateInputs();
    picker_->Load();
  }
  return *picker_;
}

void MainWindow::closePicker() {
  if (!picker_) return;
  sys.forms.destroy(*picker_);
  // Usually called from one of the picker's own handlers: the object stays
  // alive until the next use, so the running handler is not freed under it.
  retiredPicker_ = std::move(picker_);
  PushGateInputs();
}

}  // namespace quorvane::shell
