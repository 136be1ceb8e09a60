#pragma once
#include "platform/desktop.h"

// Raises the program's rights once at start-up so that the windows of other
// users' and of service processes can be told apart by their executables.
namespace quorvane::mEnablePrivilege {

// True when the system accepted the SeDebugPrivilege adjustment.
bool EnableDebugPrivilege(platform::Desktop& desktop);

}  // namespace quorvane::mEnablePrivilege
