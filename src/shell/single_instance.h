#pragma once
#include "platform/shell.h"
#include "ui_text/language.h"

// The single-instance guard.
namespace quorvane::single_instance {

inline constexpr const char* InstanceEventName = "Quorvane";
// How long a start waits for a copy that is ending to let go of the marker.
inline constexpr int EndingCopyWaitMs = 2000;

// True when no other instance runs (this one now holds the marker). A
// marker still held by a copy that is ending is waited for, briefly. When
// another copy runs: the warning box in `language`, then that copy is asked
// to show its window in front, and false: the program must end at once.
bool EnsureSingleInstance(platform::Shell& shell, ui_text::Language language);

// The exit's last step before the process ends: the marker goes, so a copy
// started now runs instead of warning.
void ReleaseInstance(platform::Shell& shell);

}  // namespace quorvane::single_instance
