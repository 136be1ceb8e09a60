#include "shell/single_instance.h"

namespace quorvane::single_instance {

bool EnsureSingleInstance(platform::Shell& shell) {
  // Made and tested in one step, so two copies started at the same moment
  // cannot both find it missing. A failed create counts as no other
  // instance: a guard that cannot work must not keep the program from running.
  if (shell.createNamedEvent(InstanceEventName) != platform::NamedEventCreation::AlreadyExists) return true;
  shell.messageBox("Quorvane 已经正系统中运行，请注意屏幕右下角的小图标！", "Quorvane - 重复运行提示",
                   platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  return false;
}

}  // namespace quorvane::single_instance
