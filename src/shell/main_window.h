#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/link_label.h"
#include "controls/spin_box.h"
#include "controls/tray_icon.h"
#include "engine/hook_watchdog.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/menu.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/system.h"
#include "shell/row_delay_timers.h"
#include "shell/ui_text.h"
#include "targets/target_gate.h"
#include "targets/target_list.h"

namespace quorvane::targets {
class TargetPicker;
}

namespace quorvane::shell {

// The main window: every control of the program and the handlers that drive
// them. Handlers are implemented next to the module whose work they do
// (engine/, settings/, targets/, shell/).
class MainWindow : public forms::Form, private engine::LearningListener {
 public:
  explicit MainWindow(platform::System& system);
  ~MainWindow() override;

  platform::System& sys;

  // The settings file; set by the first step of Load.
  std::string settingsPath;

  // --- title band
  forms::PictureBox titleBand{"titleBand"};
  forms::Label titleLabel{"titleLabel"};
  forms::Label hintLabel{"hintLabel"};
  forms::Line titleRule{"titleRule"};
  forms::Timer mainTick{"mainTick"};
  controls::TrayIcon trayIcon;

  // --- target list
  forms::Frame targetFrame{"targetFrame"};
  forms::CheckBox allWindowsBox{"allWindowsBox"};
  forms::ListBox targetListBox{"targetListBox"};
  // The targets themselves; targetListBox shows them. Changes go through here.
  targets::TargetList targetList;
  targets::TargetListBox targetListShown{targetList, targetListBox};
  forms::Button addTargetButton{"addTargetButton"};
  forms::Button removeTargetButton{"removeTargetButton"};

  // --- delay and wheel latch
  forms::Frame delayFrame{"delayFrame"};
  forms::CheckBox delayBox{"delayBox"};
  controls::SpinBox delaySpin{"delaySpin"};
  forms::CheckBox wheelLatchBox{"wheelLatchBox"};

  // --- mapping rows
  forms::Frame mappingFrame{"mappingFrame"};
  std::array<std::unique_ptr<forms::Label>, 5> rowLabels;   // Label(0)..Label(4)
  std::array<std::unique_ptr<forms::Label>, 9> plusLabels;  // the "+" between key and action
  std::array<std::unique_ptr<forms::TextBox>, 9> keyFields;
  std::array<std::unique_ptr<forms::ComboBox>, 9> actionLists;
  std::array<std::unique_ptr<forms::Button>, 4> sideKeyButtons;
  forms::Timer learningTimer{"learningTimer"};

  // --- bottom row
  controls::LinkLabel updateLink{"updateLink"};
  forms::PictureBox runIndicator{"runIndicator"};
  forms::Button startButton{"startButton"};
  forms::Button hideButton{"hideButton"};
  forms::Button exitButton{"exitButton"};

  // --- pop-up menus
  forms::MenuItem trayMenu{"trayMenu", "主菜单"};
  forms::MenuItem* showWindowItem = nullptr;
  forms::MenuItem* visitSiteItem = nullptr;
  forms::MenuItem* realScanCodesItem = nullptr;
  forms::MenuItem* languageItem = nullptr;
  forms::MenuItem* exitItem = nullptr;
  forms::MenuItem keyFieldMenu{"keyFieldMenu", "副菜单"};
  forms::MenuItem* numPadMenu = nullptr;
  std::array<forms::MenuItem*, 10> numPadItems{};
  forms::MenuItem* clearKeyItem = nullptr;
  // The key field on which the key-field menu was last opened.
  forms::TextBox* menuField = nullptr;

  // The delay spin control as the window's design stores it.
  static forms::PropertyBag delaySpinDesign();

  // The picker dialog; reading it brings it into existence, hidden, and runs
  // its Load. closePicker() is safe to call from the picker's own handlers.
  targets::TargetPicker& picker();
  bool pickerExists() const { return static_cast<bool>(picker_); }
  void closePicker();

  // --- start-up (shell/main_window_startup.cpp)
  // Initialize; false when the program must end (another instance runs).
  bool Initialize();
  void Load();
  // Initialize, Load, then show the window centred. False: end at once.
  bool Start();

  // --- the mapping engine and what it is told
  engine::MappingEngine& engine() { return engine_; }
  const engine::MappingEngine& engine() const { return engine_; }
  targets::TargetGate& gate() { return gate_; }
  const RowDelayTimers& delayTimers() const { return delays_; }
  // Run state: the caption of the start button and the colour of the
  // indicator are derived from it, never read back.
  bool started() const { return started_; }
  bool exiting() const { return exiting_; }
  bool balloonShown() const { return balloonShown_; }
  std::int32_t bannerTicks() const { return bannerTicks_; }
  // The key code each row's key field binds.
  const std::array<std::int32_t, engine::RowCount>& rowKeys() const { return rowKeys_; }
  // Builds the engine's configuration from the rows, the action lists, the
  // delay and the wheel latch, and hands it over; run after every change.
  void PushEngineConfig();
  // The target list, the "all windows" box and the picker's existence as the gate sees them.
  void PushGateInputs();

  // --- arming, gate and timers (shell/main_window_arming.cpp)
  void StartStopClicked();
  void MainTick();
  void AllWindowsClicked();
  // The platform reports a new foreground window: the gate follows at once.
  void ForegroundChanged();
  // The gate's decision for the window in front, given to the engine.
  void RecomputeGate();
  // Every couple of seconds while mapping: installs the hook again when the
  // system has dropped it.
  void WatchHook();
  // The session was unlocked or the machine woke up: hooks may have been
  // dropped meanwhile, so the mapping's is installed again.
  void SessionResumed();

  // --- key fields (shell/main_window_key_fields.cpp)
  void KeyFieldKeyDown(int index, int keyCode, int shift);
  void KeyFieldChanged(int index);
  void KeyFieldLostFocus(int index);
  void KeyFieldMouseDown(int index, int button, int shift, float x, float y);
  void NumPadItemClicked(int index);
  void ClearKeyClicked();

  // --- side-key learning (shell/main_window_learning.cpp)
  void SideKeyButtonClicked(int index);
  void LearningTick();
  // The side-key buttons' captions from the engine's slots and learning state.
  void ShowSideKeyCaption(int slot);

  // --- window, tray and menus (shell/main_window_tray.cpp)
  void HideClicked();
  // The close box and hideButton: an unload request; the Unload event decides.
  void RequestUnload();
  // Unload event: hides (cancel = true) unless the exit command ran, else the exit path.
  void Unload(bool& cancel);
  void ShowWindowClicked();
  void TrayMouseDown(int button);
  void TrayDoubleClick(int button);
  void VisitSiteClicked();
  // Whether key strokes go out with the keys' own scan codes; the menu item's
  // check mark follows it.
  void RealScanCodesClicked();
  void setRealScanCodes(bool on);
  bool realScanCodes() const { return synthesis_.realScanCodes(); }

  // --- interface language (shell/main_window_language.cpp)
  // Every caption, list item, menu item, message and the banner page follow
  // it at once, in the main window and in the picker if it is open.
  settings::Language language() const { return language_; }
  void setLanguage(settings::Language language);
  // The tray menu's item: the other language.
  void LanguageClicked();
  std::string_view uiText(ui_text::Text id) const { return ui_text::Get(language_, id); }

  // --- shutdown (shell/main_window_exit.cpp)
  void ExitClicked();
  void ExitItemClicked();
  // Logoff or shutdown: the exit path's saving and clean-up, without ending the process.
  void SessionEnding();

  // --- banner and update link (shell/main_window_banner.cpp)
  void BannerSetUp();
  void BannerCycle();
  void UpdateLinkClicked();

  // --- target list (shell/main_window_targets.cpp)
  void AddTargetClicked();
  void RemoveTargetClicked();
  void TargetListKeyUp(int keyCode, int shift);

 private:
  void BuildLayout();
  void BuildMenus();
  void WireEvents();
  void ShowRunState();
  void ShowTexts();
  void ShowFonts();
  void ShowBannerPage();
  void PushGateWindows();
  void ReinstallHook();
  void learningEnded(int slot) override;
  // End learning, unhook, save, stop the main timer, remove the tray icon; runs once.
  // tellUser: a target list too long to be saved is reported in a message box.
  void TakeExitPath(bool tellUser);

  engine::InputSynthesis synthesis_{sys.input};
  RowDelayTimers delays_;
  engine::MappingEngine engine_{synthesis_, synthesis_, delays_};
  targets::TargetGate gate_{sys.desktop};
  forms::Timer hookWatch_{"HookWatch"};
  engine::HookWatchdog watchdog_;
  std::array<std::int32_t, engine::RowCount> rowKeys_{};
  bool started_ = false;
  bool exiting_ = false;
  bool balloonShown_ = false;
  std::int32_t bannerTicks_ = 0;  // the title band's cycle
  // A first start follows the system's language; the settings file's choice replaces it at load.
  settings::Language language_ = ui_text::ForInterfaceLanguage(sys.shell.userInterfaceLanguage());
  // Which of the two banner pages the start chose; none before it.
  std::optional<bool> quickRestartPage_;

  std::unique_ptr<targets::TargetPicker> picker_;
  std::unique_ptr<targets::TargetPicker> retiredPicker_;
  bool exitPathTaken_ = false;
};

}  // namespace quorvane::shell
