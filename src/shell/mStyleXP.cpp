#include "shell/mStyleXP.h"

namespace quorvane::mStyleXP {

bool InitStyleXP(platform::Shell& shell) {
  shell.initCommonControls();  // its answer does not matter
  return true;
}

}  // namespace quorvane::mStyleXP
