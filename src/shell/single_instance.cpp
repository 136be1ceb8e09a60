#include "shell/single_instance.h"

#include <string>

#include "ui_text/ui_text.h"

namespace quorvane::single_instance {

bool EnsureSingleInstance(platform::Shell& shell, ui_text::Language language) {
  // Made and tested in one step, so two copies started at the same moment
  // cannot both find it missing. A failed create counts as no other
  // instance: a guard that cannot work must not keep the program from running.
  using platform::NamedEventCreation;
  if (shell.createNamedEvent(InstanceEventName) != NamedEventCreation::AlreadyExists) return true;
  // A copy that was just told to exit gives the marker up as its last act:
  // a start in that moment waits for it rather than warn and leave nothing
  // running. This copy's own hold would keep the marker alive meanwhile.
  shell.releaseNamedEvent(InstanceEventName);
  if (shell.waitForNamedEventGone(InstanceEventName, EndingCopyWaitMs)) {
    if (shell.createNamedEvent(InstanceEventName) != NamedEventCreation::AlreadyExists) return true;
    // Another copy started in the same moment was quicker.
    shell.releaseNamedEvent(InstanceEventName);
  }
  shell.messageBox(std::string(ui_text::Get(language, ui_text::Text::SecondInstance)),
                   std::string(ui_text::Get(language, ui_text::Text::SecondInstanceTitle)),
                   platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  // After the warning, so the player sees where the program is.
  shell.askRunningCopyToShow();
  return false;
}

void ReleaseInstance(platform::Shell& shell) { shell.releaseNamedEvent(InstanceEventName); }

}  // namespace quorvane::single_instance
