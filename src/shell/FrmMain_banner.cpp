// PLACEHOLDER: the web banner and the update link.
#include "shell/FrmMain.h"

namespace quorvane::shell {
void FrmMain::BannerSetUp() {}
void FrmMain::BannerCycle() {}
void FrmMain::WebLink_Click() {}
}  // namespace quorvane::shell
