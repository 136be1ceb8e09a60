// Start-up: the single-instance guard, then the window's Load sequence.
#include "settings/mINIFile.h"
#include "shell/FrmMain.h"
#include "shell/mMyEndPro.h"
#include "shell/mStyleXP.h"
#include "shell/settings_binding.h"
#include "shell/standard_font.h"
#include "shell/web_addresses.h"
#include "targets/mEnablePrivilege.h"


namespace quorvane::shell {

bool FrmMain::Form_Initialize() {
  if (!mMyEndPro::EnsureSingleInstance(sys.shell)) return false;
  mStyleXP::InitStyleXP(sys.shell);
  sys.shell.hideFromTaskList();
  mEnablePrivilege::EnableDebugPrivilege(sys.desktop);  // without it fewer processes can be told apart
  return true;
}

void FrmMain::Form_Load() {
  IniPath = mINIFile::IniPathFor(sys.profile);
  setText(WindowCaption);
  WebLink.setVisible(true);
  WebLink.setCaption(CreditLine);
  Label11.setText(ProductTitle);
  Label12.setText(BypassHint);
  LoadSettings(*this);
  PushEngineConfig();
  PushGateInputs();
  ApplyStandardFont(*this);
  setIcon(FlySysTray.TrayIcon().handle);
  FlySysTray.setInTray(true);
  BannerSetUp();
}

bool FrmMain::Start() {
  if (!Form_Initialize()) return false;
  // The windows exist (hidden) before Load, as the tray icon needs its own.
  sys.forms.create(*this);
  Form_Load();
  sys.forms.center(*this);
  setWindowState(forms::WindowState::Normal);
  setVisible(true);
  return true;
}

}  // namespace quorvane::shell
