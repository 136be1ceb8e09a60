#include "platform/sim/sim_form_host.h"

namespace quorvane::sim {

void SimFormHost::create(forms::Form& form) {
  form.setWindowId(nextId_);
  nextId_ += 0x10;
  created.insert(&form);
}

void SimFormHost::destroy(forms::Form& form) {
  created.erase(&form);
  centered.erase(&form);
  form.setWindowId(0);
  ++destroyedCount;
}

}  // namespace quorvane::sim
