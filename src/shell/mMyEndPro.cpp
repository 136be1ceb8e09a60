#include "shell/mMyEndPro.h"

namespace quorvane::mMyEndPro {

bool EnsureSingleInstance(platform::Shell& shell) {
  // A failing open counts as no other instance: the event is created then.
  if (shell.namedEventExists(InstanceEventName)) {
    shell.messageBox("Quorvane 已经正系统中运行，请注意屏幕右下角的小图标！", "Quorvane - 重复运行提示",
                     platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
    return false;
  }
  shell.createNamedEvent(InstanceEventName);
  return true;
}

}  // namespace quorvane::mMyEndPro
