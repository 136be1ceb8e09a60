#pragma once
#include <cstdint>
#include <set>

#include "platform/form_host.h"

namespace quorvane::sim {

// Gives each form a window id; the models are the whole truth here.
class SimFormHost : public platform::FormHost {
 public:
  void create(forms::Form& form) override;
  void destroy(forms::Form& form) override;
  void center(forms::Form& form) override { centered.insert(&form); }

  std::set<const forms::Form*> created;
  std::set<const forms::Form*> centered;
  int destroyedCount = 0;

 private:
  std::uintptr_t nextId_ = 0x10000;
};

}  // namespace quorvane::sim
