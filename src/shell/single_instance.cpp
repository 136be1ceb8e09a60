#include "shell/single_instance.h"

#include <string>

#include "ui_text/ui_text.h"

namespace quorvane::single_instance {

bool EnsureSingleInstance(platform::Shell& shell, ui_text::Language language) {
  // Made and tested in one step, so two copies started at the same moment
  // cannot both find it missing. A failed create counts as no other
  // instance: a guard that cannot work must not keep the program from running.
  if (shell.createNamedEvent(InstanceEventName) != platform::NamedEventCreation::AlreadyExists) return true;
  shell.messageBox(std::string(ui_text::Get(language, ui_text::Text::SecondInstance)),
                   std::string(ui_text::Get(language, ui_text::Text::SecondInstanceTitle)),
                   platform::MB_OK_ | platform::MB_ICONEXCLAMATION_);
  return false;
}

}  // namespace quorvane::single_instance
