#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/link_label.h"
#include "controls/spin_box.h"
#include "controls/tray_icon.h"
#include "mapping/mapping_status.h"
#include "mapping/mapping_thread.h"
#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/menu.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/system.h"
#include "settings/settings.h"
#include "shell/mapping_rows.h"
#include "shell/settings_binding.h"
#include "shell/toggle_hot_key.h"
#include "shell/tray_state.h"
#include "targets/picker_host.h"
#include "targets/target_list.h"
#include "trace/diagnostic_log.h"
#include "trace/trace.h"
#include "ui_text/ui_text.h"

namespace quorvane::targets {
class TargetPicker;
}

namespace quorvane::shell {

class ToggleHotKeyDialog;

// The main window: a view. It owns every control, menu and timer of the
// program privately and turns the user's actions on them into calls on the
// target list, the settings and the mapping engine, none of which ever sees a
// control. Handlers are implemented next to the module whose work they do
// (engine/, settings/, targets/, shell/).
class MainWindow : public forms::Form, private targets::PickerHost {
 public:
  explicit MainWindow(platform::System& system);
  ~MainWindow() override;

  // The settings file, beside the program.
  const std::string& settingsPath() const { return settingsPath_; }

  // The delay spin control as the window's design stores it.
  static forms::PropertyBag delaySpinDesign();

  // The targets; the target list box shows them. Changes go through here.
  targets::TargetList& targetList() override { return targetList_; }
  const targets::TargetList& targetList() const { return targetList_; }

  // The picker dialog; reading it brings it into existence, hidden, and runs
  // its Load. closePicker() is safe to call from the picker's own handlers.
  targets::TargetPicker& picker();
  bool pickerExists() const { return static_cast<bool>(picker_); }
  void closePicker() override;

  // --- start-up (shell/main_window_startup.cpp)
  // Initialize; false when the program must end (another instance runs).
  bool Initialize();
  void Load();
  // The first step of Load: from here on the window shows its caption, the
  // title band, the link and, with the next change of language, its fonts.
  // On its own for measuring the captions of a loaded window without settings.
  void ShowAsLoaded();
  // Initialize, Load, then show the window centred. False: end at once.
  bool Start();
  // The picture the tray shows, when the platform has one of its own size.
  void setTrayPicture(const controls::Picture& picture);
  // The tray's picture of each state (shell/main_window_tray_state.cpp).
  void setTrayPictures(const TrayPictures& pictures);
  // What the tray icon shows now.
  const TrayLook& trayLook() const { return trayLook_; }
  // The start/stop hotkey (shell/main_window_toggle.cpp), and its dialog
  // while it is open (none otherwise).
  const ToggleHotKey& toggleHotKey() const { return toggleHotKey_; }
  ToggleHotKeyDialog* hotKeyDialog() const { return hotKeyDialog_.get(); }
  // The control the title band's web page is placed over.
  const forms::Control& bannerBand() const { return titleBand; }

  // --- the mapping engine and what it is told
  mapping::MappingThread& engine() { return engine_; }
  const mapping::MappingThread& engine() const { return engine_; }
  // The mapping as its thread last reported it.
  const mapping::MappingStatus& mappingStatus() const { return status_; }
  // Run state: the caption of the start button and the colour of the
  // indicator are derived from it, never read back.
  bool started() const { return started_; }
  bool exiting() const { return exiting_; }
  bool balloonShown() const { return balloonShown_; }
  std::int32_t bannerTicks() const { return bannerTicks_; }
  // The key code each row's key field binds, in the rows shown.
  std::array<std::int32_t, engine::RowCount> rowKeys() const;
  // Whether key strokes go out with the keys' own scan codes; the menu item's
  // check mark follows it. Setting it sets it for the main rows and for the
  // own rows of every game.
  bool realScanCodes() const { return rows_.main().realScanCodes; }
  void setRealScanCodes(bool on);
  // --- the rows (shell/main_window_key_fields.cpp, main_window_game_rows.cpp)
  // The main rows and the own rows of games, as the window edits them.
  const MappingRows& mappingRows() const { return rows_; }
  // The game, as the target list names it, whose own rows the mapping frame
  // shows; none while it shows the main rows.
  const std::optional<std::string>& shownGame() const { return shownGame_; }
  // The interface language: every caption, list item, menu item, message and
  // the banner page follow it at once, in the main window and in the picker
  // if it is open (shell/main_window_language.cpp).
  ui_text::Language language() const override { return language_; }
  void setLanguage(ui_text::Language language);
  std::string_view uiText(ui_text::Text id) const { return ui_text::Get(language_, id); }

  // --- the diagnostic log (shell/main_window_log.cpp)
  // Where every part of the program writes its diagnostic lines; while the
  // log is on they reach Quorvane.log beside the settings file. The mapping
  // writes through it on the hook's thread.
  trace::Sink& Trace() { return log_; }
  bool logging() const { return log_.on(); }
  // The tray menu's check mark follows.
  void setLogging(bool on);

  // --- settings (shell/settings_binding.cpp)
  // The settings as the window and the engine hold them now.
  settings::Settings CollectSettings() const;
  // Loaded settings into the window and the engine, in the order loading has
  // always set them (side keys, delay, boxes, key fields, action lists, the
  // start, then the targets); may switch the mapping on.
  void ApplySettings(const settings::Settings& settings);
  // Start-up: the settings file into the window. A file that is there but
  // cannot be read is told to the user once, and then never written.
  void LoadSettings();
  // Each value the file held that its key refused goes to the log; the
  // player is told once, with the values named.
  void ReportRefusedValues(const std::vector<settings::RefusedValue>& refused);
  // Exit: every setting into the settings file, in one step. None when the
  // file could not be read at start-up, and so is left alone.
  std::optional<settings::SaveResult> SaveSettings();
  // How the settings file was found at start-up.
  platform::FileState settingsFileAtStart() const { return settingsKeeping_.file; }

  // --- what the system reports
  // The session was unlocked or the machine woke up: hooks may have been
  // dropped meanwhile, so the mapping's is installed again.
  void SessionResumed();
  // Logoff or shutdown: the exit path's saving and clean-up, without ending the process.
  void SessionEnding();
  // The close box and hideButton: an unload request; the Unload event decides.
  void RequestUnload();
  // A request from outside to end (a launcher or a script closing the
  // program, taskkill without /f): the exit path, as the exit command takes
  // it, with no message box to hold it up; a failed save goes to the log.
  void CloseRequested();

  // A key-pad item of the key-field menu: its digit into the field the menu
  // was opened on; an index no item has, or no such field, does nothing.
  void NumPadItemClicked(int index);

  // --- banner (shell/main_window_banner.cpp): set up at Load, then a step every tick
  void BannerSetUp();
  void BannerCycle();
  // The side-key buttons' captions from the engine's slots and learning state.
  void ShowSideKeyCaption(int slot);

 private:
  void BuildLayout();
  void BuildMenus();
  void WireEvents();
  void ShowRunState();
  // The tray's picture and tip for the run state and the mapping's status.
  void ShowTrayState();
  void ShowTexts();
  void ShowFonts();
  void ShowBannerPage();
  // Builds the engine's configuration from the rows, the action lists, the
  // delay and the wheel latch, and hands it over; run after every change.
  void PushEngineConfig();
  // The target list, the "all windows" box and the picker's existence as the gate sees them.
  void PushGateInputs();
  void PushGateWindows();
  // A new status from the mapping thread: the side keys and the learning
  // countdown, the notes about elevated games.
  void ShowMappingStatus(const mapping::MappingStatus& status);
  // Saving soon after a change (shell/main_window_saving.cpp): the timer
  // that looks for one, the look, and what a failed save tells.
  void WireSettingsSaving();
  void SaveChangedSettings();
  void ReportSaveProblem(const settings::SaveResult& result, bool box);
  // End learning, unhook, save, stop the main timer, remove the tray icon; runs once.
  // tellUser: a target list too long to be saved is reported in a message box.
  void TakeExitPath(bool tellUser);
  const forms::Form& pickerOwner() const override { return *this; }
  forms::Font pickerFont(const forms::Form& picker) const override;
  // The captions the standard font is fitted to, those a button shows later included.
  std::vector<platform::Caption> StandardCaptions() const;

  // --- the user's actions on the controls, wired to their events in WireEvents

  // arming, gate and timers (shell/main_window_arming.cpp)
  void StartStopClicked();
  // The mapping was saved as on: it starts once the message loop runs, after
  // the window is shown, so a slow start cannot cost the hook its first events.
  void StartOnceLoopRuns();
  void MainTick();
  void AllWindowsClicked();

  // key fields (shell/main_window_key_fields.cpp)
  void KeyFieldKeyDown(int index, int keyCode, int shift);
  void KeyFieldChanged(int index);
  void KeyFieldLostFocus(int index);
  void KeyFieldMouseDown(int index, int button, int shift, float x, float y);
  void ClearKeyClicked();
  void ModifierItemClicked(std::uint8_t modifier);
  void ModeItemClicked(engine::PressMode mode);
  // What a key field shows of its row in the rows shown: the key with its
  // modifiers, and the way the row presses in its colour and tool tip.
  void ShowKeyField(int row);
  // The rows shown, into the key fields, the action lists, the delay frame
  // and the frame's caption; the controls' own events are the window's then.
  void ShowRows();
  void ShowDelayFrame();
  void ShowKeyFields();
  void ShowActionLists();
  void ShowMappingFrameCaption();
  // The user's edits of the rows shown.
  void ActionListClicked(int row);
  void DelayBoxClicked();
  void WheelLatchClicked();
  void DelaySpinChanged();
  // The set the mapping frame shows: the own rows of the game shown, else the main rows.
  Rows& shownRows();
  const Rows& shownRows() const;

  // rows of a game's own (shell/main_window_game_rows.cpp)
  // The selected game's own rows, or the main rows when it has none.
  void ShowSelectedGameRows();
  void TargetMenuAsked(int index);
  void OwnRowsClicked();
  void MainRowsClicked();
  // A game added to the list finds the own rows it had.
  void TargetAdded(const std::string& name);

  // side-key learning (shell/main_window_learning.cpp)
  void SideKeyButtonClicked(int k);

  // window, tray and menus (shell/main_window_tray.cpp)
  void HideClicked();
  // Unload event: hides (cancel = true) unless the exit command ran, else the exit path.
  void Unload(bool& cancel);
  void ShowWindowClicked();
  void TrayMouseDown(int button);
  void TrayDoubleClick(int button);
  void VisitSiteClicked();
  void RealScanCodesClicked();
  // The tray menu's item: the other language.
  void LanguageClicked();
  // The tray menu's item: the diagnostic log on or off.
  void LogClicked();

  // the start/stop hotkey (shell/main_window_toggle.cpp)
  // The tray menu's item: opens the hotkey's dialog, or brings it to the front.
  void ToggleHotKeyItemClicked();
  void HotKeyDialogOk();
  void CloseHotKeyDialog();
  // The dialog's font, fitted to its captions in the language shown.
  void ShowHotKeyDialogFont();
  // The registered combination was pressed: as a click of the start button.
  void ToggleHotKeyPressed();
  // The registered combination, for the mapping thread to watch for while a
  // row holds a modifier (the system's registration cannot fire then).
  void PushToggleKey();
  // Start-up: the loaded combination registered; one another program holds is told.
  void LoadToggleHotKey(const HotKeyCombination& combination);

  // shutdown (shell/main_window_exit.cpp)
  void ExitClicked();
  void ExitItemClicked();

  // banner and update link (shell/main_window_banner.cpp)
  void UpdateLinkClicked();

  // target list (shell/main_window_targets.cpp)
  void AddTargetClicked();
  void RemoveTargetClicked();
  void TargetListKeyUp(int keyCode, int shift);

  platform::System& sys;
  std::string settingsPath_;
  // Made before and gone after everything that writes to it.
  trace::DiagnosticLog log_;

  // Every control, menu and timer is registered with the form under its
  // member's name (and index, in an array): what automation finds it by.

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
  targets::TargetList targetList_;
  targets::TargetListBox targetListShown{targetList_, targetListBox};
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
  forms::MenuItem* logItem = nullptr;
  forms::MenuItem* toggleHotKeyItem = nullptr;
  forms::MenuItem* exitItem = nullptr;
  forms::MenuItem keyFieldMenu{"keyFieldMenu", "副菜单"};
  forms::MenuItem* numPadMenu = nullptr;
  std::array<forms::MenuItem*, 10> numPadItems{};
  forms::MenuItem* clearKeyItem = nullptr;
  // "+ Ctrl", "+ Shift", "+ Alt", "+ Win"; then tap, hold, repeat.
  std::array<forms::MenuItem*, 4> modifierItems{};
  std::array<forms::MenuItem*, 3> modeItems{};
  forms::MenuItem targetMenu{"targetMenu", "游戏菜单"};
  forms::MenuItem* ownRowsItem = nullptr;
  forms::MenuItem* mainRowsItem = nullptr;
  // The key field on which the key-field menu was last opened.
  forms::TextBox* menuField = nullptr;

  // The engine lives on the hook's own thread; this is the window's handle on it.
  mapping::MappingThread engine_{sys.hookThread, sys.input, sys.desktop};
  mapping::MappingStatus status_;
  // The side keys as the window knows them: loaded, and learned as the
  // mapping thread reports.
  engine::SideKeys sideKeys_{};
  // The rows the window edits, the game whose own rows it shows, and the
  // interval of repeating rows (set in the settings file only).
  MappingRows rows_;
  std::optional<std::string> shownGame_;
  std::int32_t repeatMs_ = engine::DefaultRepeatMs;
  // The window is writing the rows into the controls: their events are its own.
  bool showingRows_ = false;
  // Load has run: from then on the window shows its captions and fonts.
  bool loaded_ = false;
  bool started_ = false;
  bool exiting_ = false;
  bool balloonShown_ = false;
  std::int32_t bannerTicks_ = 0;  // the title band's cycle
  // A first start follows the system's language; the settings file's choice replaces it at load.
  ui_text::Language language_ = ui_text::ForInterfaceLanguage(sys.shell.userInterfaceLanguage());
  // Which of the two banner pages the start chose; none before it.
  std::optional<bool> quickRestartPage_;

  std::unique_ptr<targets::TargetPicker> picker_;
  std::unique_ptr<targets::TargetPicker> retiredPicker_;
  // What the hook thread's gate was last told about the windows.
  struct GateWindows {
    bool allWindows = false;
    platform::WindowId mainWindow = 0;
    platform::WindowId picker = 0;
    bool operator==(const GateWindows&) const = default;
  };
  std::optional<GateWindows> gateWindowsPushed_;
  std::optional<engine::EngineConfig> configPushed_;
  SettingsKeeping settingsKeeping_;
  // Whether this window still exists, for work it posts to its own loop.
  std::shared_ptr<MainWindow*> alive_ = std::make_shared<MainWindow*>(this);
  bool exitPathTaken_ = false;

  // The tray's pictures by state, the program's own icon (the window's, and
  // the tray's where a state has none), and what the tray shows.
  TrayPictures trayPictures_{};
  controls::Picture programPicture_;
  TrayLook trayLook_;
  ToggleHotKey toggleHotKey_{sys.hotKeys, [this] { ToggleHotKeyPressed(); }};
  std::unique_ptr<ToggleHotKeyDialog> hotKeyDialog_;
  // A dialog closed from its own handler lives on until the next opening.
  std::unique_ptr<ToggleHotKeyDialog> retiredHotKeyDialog_;
};

}  // namespace quorvane::shell
