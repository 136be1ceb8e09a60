#pragma once
#include "platform/shell.h"
#include "ui_text/language.h"

// The single-instance guard.
namespace quorvane::single_instance {

inline constexpr const char* InstanceEventName = "Quorvane";

// True when no other instance runs (this one now holds the marker); false
// after the warning box has been shown, in `language`, and the program must
// end at once.
bool EnsureSingleInstance(platform::Shell& shell, ui_text::Language language);

}  // namespace quorvane::single_instance
