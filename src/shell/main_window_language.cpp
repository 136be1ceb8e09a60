// The interface language: every text of the main window from the language's
// table, its fonts in a face the system has, fitted to those texts, and a
// switch at once from the tray menu.
#include "shell/caption_fit.h"
#include "shell/font_choice.h"
#include "shell/main_window.h"
#include "shell/settings_binding.h"
#include "shell/standard_font.h"
#include "shell/toggle_hot_key_dialog.h"
#include "targets/target_picker.h"
#include "ui_text/fonts.h"
#include "ui_text/side_key_tip.h"

namespace quorvane::shell {

using ui_text::Text;

namespace {

constexpr Text RowCaptions[5] = {Text::RowLeftButton, Text::RowRightButton, Text::RowMiddleButton, Text::RowWheelUp,
                                 Text::RowWheelDown};
// The widest the countdown shows: its first step, the seconds of learning.
constexpr int CountdownFirst = engine::LearningSeconds;
constexpr Text ActionItems[4] = {Text::ActionNone, Text::ActionLeftClick, Text::ActionRightClick,
                                 Text::ActionDoubleLeft};

}  // namespace

void MainWindow::ShowTexts() {
  const auto t = [this](Text id) { return std::string(uiText(id)); };
  // Before the load the window keeps its design caption: it is hidden then.
  if (loaded_) {
    setText(t(Text::WindowCaption));
    updateLink.setCaption(t(Text::CreditLine));
    titleLabel.setText(t(Text::ProductTitle));
    hintLabel.setText(t(Text::BypassHint));
  }

  targetFrame.setText(t(Text::TargetFrame));
  allWindowsBox.setText(t(Text::AllWindows));
  allWindowsBox.setToolTip(t(Text::AllWindowsTip));
  addTargetButton.setText(t(Text::AddTarget));
  addTargetButton.setToolTip(t(Text::AddTargetTip));
  removeTargetButton.setText(t(Text::RemoveTarget));
  removeTargetButton.setToolTip(t(Text::RemoveTargetTip));

  delayBox.setText(t(Text::DelayBox));
  delayBox.setToolTip(t(Text::DelayBoxTip));
  wheelLatchBox.setText(t(Text::WheelLatch));
  wheelLatchBox.setToolTip(t(Text::WheelLatchTip));

  ShowMappingFrameCaption();
  for (std::size_t i = 0; i < rowLabels.size(); ++i) rowLabels[i]->setText(t(RowCaptions[i]));
  std::vector<std::string> actions;
  for (const Text item : ActionItems) actions.push_back(t(item));
  for (auto& list : actionLists) list->setItems(actions);
  for (int k = 0; k < engine::SlotCount; ++k) {
    const engine::SideKey key = engine_.sideKeys()[static_cast<std::size_t>(k)];
    sideKeyButtons[static_cast<std::size_t>(k)]->setToolTip(
        ui_text::SideKeyToolTip(language_, key.message, key.button));
    ShowSideKeyCaption(k);
  }
  ShowRunState();
  hideButton.setText(t(Text::Hide));
  exitButton.setText(t(Text::Exit));

  showWindowItem->setCaption(t(Text::ShowWindowItem));
  visitSiteItem->setCaption(t(Text::VisitSiteItem));
  realScanCodesItem->setCaption(t(Text::RealScanCodesItem));
  languageItem->setCaption(t(Text::LanguageItem));
  logItem->setCaption(t(Text::LogItem));
  toggleHotKeyItem->setCaption(t(Text::ToggleHotKeyItem));
  exitItem->setCaption(t(Text::ExitItem));
  numPadMenu->setCaption(t(Text::NumPadMenu));
  for (std::size_t j = 0; j < numPadItems.size(); ++j)
    numPadItems[j]->setCaption(t(Text::NumPadItem) + std::to_string(j));
  clearKeyItem->setCaption(t(Text::ClearKeyItem));
  const Text modifiers[] = {Text::AddCtrlItem, Text::AddShiftItem, Text::AddAltItem, Text::AddWinItem};
  for (std::size_t m = 0; m < modifierItems.size(); ++m) modifierItems[m]->setCaption(t(modifiers[m]));
  const Text modes[] = {Text::TapItem, Text::HoldItem, Text::RepeatItem};
  for (std::size_t m = 0; m < modeItems.size(); ++m) modeItems[m]->setCaption(t(modes[m]));
  ownRowsItem->setCaption(t(Text::OwnRowsItem));
  mainRowsItem->setCaption(t(Text::MainRowsItem));
  // The key fields' tool tips.
  ShowKeyFields();
}

std::vector<platform::Caption> MainWindow::StandardCaptions() const {
  // The title band's labels have fonts of their own; a game's name in the
  // mapping frame's caption is cut to the font, not the font to the name.
  const forms::Control* own[] = {&titleLabel, &hintLabel, &mappingFrame};
  std::vector<platform::Caption> captions = CaptionsOf(*this, own);
  captions.push_back({&mappingFrame, std::string(uiText(Text::MappingFrame))});
  captions.push_back({&updateLink, updateLink.Caption()});
  // Captions a button takes later: the other run state, the countdown.
  captions.push_back({&startButton, std::string(uiText(started_ ? Text::Start : Text::Stop))});
  for (const auto& button : sideKeyButtons)
    captions.push_back({button.get(), std::string(uiText(Text::Waiting)) + std::to_string(CountdownFirst)});
  return captions;
}

void MainWindow::ShowFonts() {
  using ui_text::FontRole;
  const std::string face = ChooseFace(sys.forms, language_);
  const auto fitted = [&](FontRole role, std::span<const platform::Caption> captions) {
    return FitToCaptions(sys.forms, captions, ui_text::RoleFont(language_, role, face));
  };
  const platform::Caption title[] = {{&titleLabel, titleLabel.text()}};
  const platform::Caption hint[] = {{&hintLabel, hintLabel.text()}};
  titleLabel.setFont(fitted(FontRole::Title, title));
  hintLabel.setFont(fitted(FontRole::Hint, hint));

  const forms::Font standard = fitted(FontRole::Standard, StandardCaptions());
  const auto show = [&standard](forms::Control& c) {
    forms::Font f = standard;
    f.bold = c.font().bold;
    f.italic = c.font().italic;
    c.setFont(f);
  };
  for (forms::Control* c : controls()) {
    if (c == &titleLabel || c == &hintLabel) continue;
    switch (c->kind()) {
      case forms::ControlKind::Label:
      case forms::ControlKind::Frame:
      case forms::ControlKind::ListBox:
      case forms::ControlKind::ComboBox: show(*c); break;
      default: break;
    }
  }
  // The spin box lays itself out again for a new font.
  delaySpin.setFont(standard);
  updateLink.setFont(standard);
  // Text boxes, check boxes, buttons and the form: from the load on, as the
  // window has always had them.
  if (loaded_) ApplyStandardFont(*this, standard);
  // A game's name in the caption is cut to the new font.
  ShowMappingFrameCaption();
  // A learned side button's name is chosen to fit the new font.
  for (int k = 0; k < engine::SlotCount; ++k) ShowSideKeyCaption(k);
}

forms::Font MainWindow::pickerFont(const forms::Form& picker) const {
  const std::string face = ChooseFace(sys.forms, language_);
  return FitToCaptions(sys.forms, CaptionsOf(picker), ui_text::RoleFont(language_, ui_text::FontRole::Picker, face));
}

void MainWindow::setLanguage(ui_text::Language language) {
  if (language == language_) return;
  language_ = language;
  // The fonts are fitted to the new texts.
  ShowTexts();
  ShowFonts();
  if (picker_) picker_->ShowLanguage(language_);
  if (hotKeyDialog_) {
    hotKeyDialog_->ShowLanguage(language_);
    ShowHotKeyDialogFont();
  }
  ShowBannerPage();
}

void MainWindow::LanguageClicked() { setLanguage(ui_text::Other(language_)); }

}  // namespace quorvane::shell
