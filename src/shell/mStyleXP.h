#pragma once
#include "platform/shell.h"

namespace quorvane::mStyleXP {

// Registers the common-control classes; true unless the call raised an error.
bool InitStyleXP(platform::Shell& shell);

}  // namespace quorvane::mStyleXP
