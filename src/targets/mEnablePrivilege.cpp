#include "targets/mEnablePrivilege.h"

namespace quorvane::mEnablePrivilege {

bool EnableDebugPrivilege(platform::Desktop& desktop) { return desktop.enableDebugPrivilege(); }

}  // namespace quorvane::mEnablePrivilege
