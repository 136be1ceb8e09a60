#pragma once
// The main window as a test sees it from outside: every control, menu item
// and timer looked up by its name in the window's lists, the way UI
// automation finds them, under the names the window gives them.
#include <array>
#include <cstddef>
#include <string_view>

#include "controls/link_label.h"
#include "controls/spin_box.h"
#include "controls/tray_icon.h"
#include "form_automation.h"
#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"

namespace quorvane::automation {

template <typename T, std::size_t N>
std::array<T*, N> FindControlArray(const forms::Form& form, std::string_view name) {
  std::array<T*, N> found{};
  for (std::size_t i = 0; i < N; ++i) found[i] = &FindControl<T>(form, name, static_cast<int>(i));
  return found;
}

struct MainWindowUi {
  explicit MainWindowUi(const forms::Form& window)
      : titleBand(FindControl<forms::PictureBox>(window, "titleBand")),
        titleLabel(FindControl<forms::Label>(window, "titleLabel")),
        hintLabel(FindControl<forms::Label>(window, "hintLabel")),
        titleRule(FindControl<forms::Line>(window, "titleRule")), mainTick(FindTimer(window, "mainTick")),
        trayIcon(FindControl<controls::TrayIcon>(window, "trayIcon")),
        targetFrame(FindControl<forms::Frame>(window, "targetFrame")),
        allWindowsBox(FindControl<forms::CheckBox>(window, "allWindowsBox")),
        targetListBox(FindControl<forms::ListBox>(window, "targetListBox")),
        addTargetButton(FindControl<forms::Button>(window, "addTargetButton")),
        removeTargetButton(FindControl<forms::Button>(window, "removeTargetButton")),
        delayFrame(FindControl<forms::Frame>(window, "delayFrame")),
        delayBox(FindControl<forms::CheckBox>(window, "delayBox")),
        delaySpin(FindControl<controls::SpinBox>(window, "delaySpin")),
        wheelLatchBox(FindControl<forms::CheckBox>(window, "wheelLatchBox")),
        mappingFrame(FindControl<forms::Frame>(window, "mappingFrame")),
        rowLabels(FindControlArray<forms::Label, 5>(window, "rowLabel")),
        plusLabels(FindControlArray<forms::Label, 9>(window, "plusLabel")),
        keyFields(FindControlArray<forms::TextBox, 9>(window, "keyField")),
        actionLists(FindControlArray<forms::ComboBox, 9>(window, "actionList")),
        sideKeyButtons(FindControlArray<forms::Button, 4>(window, "sideKeyButton")),
        updateLink(FindControl<controls::LinkLabel>(window, "updateLink")),
        runIndicator(FindControl<forms::PictureBox>(window, "runIndicator")),
        startButton(FindControl<forms::Button>(window, "startButton")),
        hideButton(FindControl<forms::Button>(window, "hideButton")),
        exitButton(FindControl<forms::Button>(window, "exitButton")), trayMenu(FindMenuItem(window, "trayMenu")),
        showWindowItem(&FindMenuItem(window, "showWindowItem")), visitSiteItem(&FindMenuItem(window, "visitSiteItem")),
        realScanCodesItem(&FindMenuItem(window, "realScanCodesItem")),
        languageItem(&FindMenuItem(window, "languageItem")), exitItem(&FindMenuItem(window, "exitItem")),
        keyFieldMenu(FindMenuItem(window, "keyFieldMenu")), numPadMenu(&FindMenuItem(window, "numPadMenu")),
        clearKeyItem(&FindMenuItem(window, "clearKeyItem")), targetMenu(FindMenuItem(window, "targetMenu")),
        ownRowsItem(&FindMenuItem(window, "ownRowsItem")), mainRowsItem(&FindMenuItem(window, "mainRowsItem")) {
    for (std::size_t j = 0; j < numPadItems.size(); ++j)
      numPadItems[j] = &FindMenuItem(window, "numPadItem", static_cast<int>(j));
    for (std::size_t m = 0; m < modifierItems.size(); ++m)
      modifierItems[m] = &FindMenuItem(window, "modifierItem", static_cast<int>(m));
    for (std::size_t m = 0; m < modeItems.size(); ++m)
      modeItems[m] = &FindMenuItem(window, "modeItem", static_cast<int>(m));
  }

  // --- title band
  forms::PictureBox& titleBand;
  forms::Label& titleLabel;
  forms::Label& hintLabel;
  forms::Line& titleRule;
  forms::Timer& mainTick;
  controls::TrayIcon& trayIcon;

  // --- target list
  forms::Frame& targetFrame;
  forms::CheckBox& allWindowsBox;
  forms::ListBox& targetListBox;
  forms::Button& addTargetButton;
  forms::Button& removeTargetButton;

  // --- delay and wheel latch
  forms::Frame& delayFrame;
  forms::CheckBox& delayBox;
  controls::SpinBox& delaySpin;
  forms::CheckBox& wheelLatchBox;

  // --- mapping rows
  forms::Frame& mappingFrame;
  std::array<forms::Label*, 5> rowLabels;
  std::array<forms::Label*, 9> plusLabels;
  std::array<forms::TextBox*, 9> keyFields;
  std::array<forms::ComboBox*, 9> actionLists;
  std::array<forms::Button*, 4> sideKeyButtons;

  // --- bottom row
  controls::LinkLabel& updateLink;
  forms::PictureBox& runIndicator;
  forms::Button& startButton;
  forms::Button& hideButton;
  forms::Button& exitButton;

  // --- pop-up menus
  forms::MenuItem& trayMenu;
  forms::MenuItem* showWindowItem;
  forms::MenuItem* visitSiteItem;
  forms::MenuItem* realScanCodesItem;
  forms::MenuItem* languageItem;
  forms::MenuItem* exitItem;
  forms::MenuItem& keyFieldMenu;
  forms::MenuItem* numPadMenu;
  std::array<forms::MenuItem*, 10> numPadItems{};
  forms::MenuItem* clearKeyItem;
  // "+ Ctrl", "+ Shift", "+ Alt", "+ Win"; tap, hold, repeat.
  std::array<forms::MenuItem*, 4> modifierItems{};
  std::array<forms::MenuItem*, 3> modeItems{};
  forms::MenuItem& targetMenu;
  forms::MenuItem* ownRowsItem;
  forms::MenuItem* mainRowsItem;
};

}  // namespace quorvane::automation
