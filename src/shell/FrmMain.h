#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "controls/FlySysTray.h"
#include "controls/ScrollVal.h"
#include "controls/iHyperLink.h"
#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/form.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/menu.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/timer.h"
#include "platform/system.h"
#include "targets/target_list.h"

namespace quorvane::targets {
class FrmWind;
}

namespace quorvane::shell {

// The main window: every control of the program and the handlers that drive
// them. Handlers are implemented next to the module whose work they do
// (engine/, settings/, targets/, shell/).
class FrmMain : public forms::Form {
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
  // TimerDelay(0) is part of the design; Load adds 1..8.
  std::vector<std::unique_ptr<forms::Timer>> TimerDelay;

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

  // --- arming, gate and timers (engine/FrmMain_arming.cpp)
  void cmdStart_Click();
  void TimerAD_Timer();
  void chkAllWindHook_Click();
  void TimerDelay_Timer(int index);
  // The platform reports a new foreground window: the gate follows at once.
  void ForegroundChanged();
  // Called by the hook before it judges a click: recomputes the gate when
  // the foreground window is no longer the one it was computed for.
  void RefreshGateIfForegroundMoved();
  // The foreground window the gate was last computed for.
  platform::WindowId gateForeground = 0;

  // --- key fields (engine/FrmMain_hotkeys.cpp)
  void TxtHotKey_KeyDown(int index, int keyCode, int shift);
  void TxtHotKey_Change(int index);
  void TxtHotKey_LostFocus(int index);
  void TxtHotKey_MouseDown(int index, int button, int shift, float x, float y);
  void mnuNumKey_Click(int index);
  void mnuClearKey_Click();

  // --- side-key learning (engine/FrmMain_learning.cpp)
  void cmdCustom_Click(int index);
  void TimerCustom_Timer();

  // --- window, tray and menus (shell/FrmMain_tray.cpp)
  void cmdHide_Click();
  // The close box and cmdHide: an unload request; the Unload event decides.
  void RequestUnload();
  // Unload event: hides (cancel = true) while cmdExit is enabled, else the exit path.
  void Form_Unload(bool& cancel);
  void mnuShowForm_Click();
  void FlySysTray_MouseDown(int button);
  void FlySysTray_MouseDblClick(int button);
  void mnuGotoTesk_Click();

  // --- shutdown (shell/FrmMain_exit.cpp)
  void cmdExit_Click();
  void mnuEndMe_Click();
  // Logoff or shutdown: the exit path's saving and clean-up, without ending the process.
  void SessionEnding();

  // --- banner and update link (shell/FrmMain_banner.cpp)
  void BannerSetUp();
  void BannerCycle();
  void WebLink_Click();

  // --- target list (targets/FrmMain_targets.cpp)
  void cmdAddWind_Click();
  void cmdDelWind_Click();
  void lstWindows_KeyUp(int keyCode, int shift);

 private:
  void BuildLayout();
  void BuildMenus();
  void WireEvents();
  void CreateTimerDelay(int index);
  // Save, unhook, stop the main timer, remove the tray icon; runs once.
  // tellUser: a target list too long to be saved is reported in a message box.
  void TakeExitPath(bool tellUser);

  std::unique_ptr<targets::FrmWind> frmWind_;
  std::unique_ptr<targets::FrmWind> retiredFrmWind_;
  bool exitPathTaken_ = false;
};

}  // namespace quorvane::shell
