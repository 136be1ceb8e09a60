#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/FlySysTray.h"
#include "controls/ScrollVal.h"
#include "controls/iHyperLink.h"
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
#include "targets/target_gate.h"
#include "targets/target_list.h"

namespace quorvane::targets {
class FrmWind;
}

namespace quorvane::shell {

// The main window: every control of the program and the handlers that drive
// them. Handlers are implemented next to the module whose work they do
// (engine/, settings/, targets/, shell/).
class FrmMain : public forms::Form, private engine::LearningListener {
 public:
  explicit FrmMain(platform::System& system);
  ~FrmMain() override;

  platform::System& sys;

  // The settings file; set by the first step of Load.
  std::string IniPath;

  // --- title band
  forms::PictureBox PicTop{"PicTop"};
  forms::Label Label11{"Label", 11};
  forms::Label Label12{"Label", 12};
  forms::Line Line1{"Line1"};
  forms::Timer TimerAD{"TimerAD"};
  controls::FlySysTray FlySysTray;

  // --- target list
  forms::Frame Frame1{"Frame1"};
  forms::CheckBox chkAllWindHook{"chkAllWindHook"};
  forms::ListBox lstWindows{"lstWindows"};
  // The targets themselves; lstWindows shows them. Changes go through here.
  targets::TargetList targetList;
  targets::TargetListBox targetListShown{targetList, lstWindows};
  forms::Button cmdAddWind{"cmdAddWind"};
  forms::Button cmdDelWind{"cmdDelWind"};

  // --- delay and wheel latch
  forms::Frame Frame3{"Frame3"};
  forms::CheckBox chkWaitTime{"chkWaitTime"};
  controls::ScrollVal svWaitTime{"svWaitTime"};
  forms::CheckBox chkWheelReset{"chkWheelReset"};

  // --- mapping rows
  forms::Frame Frame2{"Frame2"};
  std::array<std::unique_ptr<forms::Label>, 5> RowLabel;     // Label(0)..Label(4)
  std::array<std::unique_ptr<forms::Label>, 9> PlusLabel;    // the "+" between key and action
  std::array<std::unique_ptr<forms::TextBox>, 9> TxtHotKey;
  std::array<std::unique_ptr<forms::ComboBox>, 9> cbMana;
  std::array<std::unique_ptr<forms::Button>, 4> cmdCustom;
  forms::Timer TimerCustom{"TimerCustom"};

  // --- bottom row
  controls::iHyperLink WebLink{"WebLink"};
  forms::PictureBox PicDimMou{"PicDimMou"};
  forms::Button cmdStart{"cmdStart"};
  forms::Button cmdHide{"cmdHide"};
  forms::Button cmdExit{"cmdExit"};

  // --- pop-up menus
  forms::MenuItem mnuMMMM{"mnuMMMM", "主菜单"};
  forms::MenuItem* mnuShowForm = nullptr;
  forms::MenuItem* mnuGotoTesk = nullptr;
  forms::MenuItem* mnuRealScanCodes = nullptr;
  forms::MenuItem* mnuEndMe = nullptr;
  forms::MenuItem mnuXXXX{"mnuXXXX", "副菜单"};
  forms::MenuItem* mnuNumLock = nullptr;
  std::array<forms::MenuItem*, 10> mnuNumKey{};
  forms::MenuItem* mnuClearKey = nullptr;
  // The key field on which the key-field menu was last opened.
  forms::TextBox* MenuTargetField = nullptr;

  // The delay spin control as the window's design stores it.
  static forms::PropertyBag svWaitTimeDesign();

  // The picker dialog; reading it brings it into existence, hidden, and runs
  // its Form_Load. destroyFrmWind() is safe to call from the picker's own handlers.
  targets::FrmWind& frmWind();
  bool frmWindExists() const { return static_cast<bool>(frmWind_); }
  void destroyFrmWind();

  // --- start-up (shell/FrmMain_startup.cpp)
  // Initialize; false when the program must end (another instance runs).
  bool Form_Initialize();
  void Form_Load();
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
  void cmdStart_Click();
  void TimerAD_Timer();
  void chkAllWindHook_Click();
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
  void TxtHotKey_KeyDown(int index, int keyCode, int shift);
  void TxtHotKey_Change(int index);
  void TxtHotKey_LostFocus(int index);
  void TxtHotKey_MouseDown(int index, int button, int shift, float x, float y);
  void mnuNumKey_Click(int index);
  void mnuClearKey_Click();

  // --- side-key learning (shell/main_window_learning.cpp)
  void cmdCustom_Click(int index);
  void TimerCustom_Timer();
  // The side-key buttons' captions from the engine's slots and learning state.
  void ShowSideKeyCaption(int slot);

  // --- window, tray and menus (shell/FrmMain_tray.cpp)
  void cmdHide_Click();
  // The close box and cmdHide: an unload request; the Unload event decides.
  void RequestUnload();
  // Unload event: hides (cancel = true) unless the exit command ran, else the exit path.
  void Form_Unload(bool& cancel);
  void mnuShowForm_Click();
  void FlySysTray_MouseDown(int button);
  void FlySysTray_MouseDblClick(int button);
  void mnuGotoTesk_Click();
  // Whether key strokes go out with the keys' own scan codes; the menu item's
  // check mark follows it.
  void mnuRealScanCodes_Click();
  void setRealScanCodes(bool on);
  bool realScanCodes() const { return synthesis_.realScanCodes(); }

  // --- shutdown (shell/FrmMain_exit.cpp)
  void cmdExit_Click();
  void mnuEndMe_Click();
  // Logoff or shutdown: the exit path's saving and clean-up, without ending the process.
  void SessionEnding();

  // --- banner and update link (shell/FrmMain_banner.cpp)
  void BannerSetUp();
  void BannerCycle();
  void WebLink_Click();

  // --- target list (shell/main_window_targets.cpp)
  void cmdAddWind_Click();
  void cmdDelWind_Click();
  void lstWindows_KeyUp(int keyCode, int shift);

 private:
  void BuildLayout();
  void BuildMenus();
  void WireEvents();
  void ShowRunState();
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

  std::unique_ptr<targets::FrmWind> frmWind_;
  std::unique_ptr<targets::FrmWind> retiredFrmWind_;
  bool exitPathTaken_ = false;
};

}  // namespace quorvane::shell
