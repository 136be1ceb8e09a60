#include "platform/sim/sim_form_host.h"

namespace quorvane::sim {

void SimFormHost::create(forms::Form& form) {
  form.setWindowId(nextId_);
  nextId_ += 0x10;
  created.insert(&form);
  // Every custom control gets a site and is sized once, as a real host does.
  for (forms::Control* c : form.controls()) {
    if (c->kind() != forms::ControlKind::Custom || sites_.contains(c)) continue;
    auto* control = dynamic_cast<forms::UserControl*>(c);
    if (!control) continue;
    auto site = std::make_unique<SimUserControlSite>(*control, timers_, nextId_);
    nextId_ += 0x10;
    SimUserControlSite& attached = *site;
    sites_[c] = std::move(site);
    attached.attach();
  }
}

void SimFormHost::destroy(forms::Form& form) {
  for (forms::Control* c : form.controls()) sites_.erase(c);  // each site detaches as it goes
  created.erase(&form);
  centered.erase(&form);
  form.setWindowId(0);
  ++destroyedCount;
}

std::optional<int> SimFormHost::leastCaptionSpare(std::span<const platform::Caption> captions,
                                                  const forms::Font& font) {
  if (!captionSpare) return std::nullopt;
  measuredFonts.push_back(font);
  std::optional<int> least;
  for (const platform::Caption& c : captions) {
    const int spare = captionSpare(c, font);
    if (!least || spare < *least) least = spare;
  }
  return least;
}

}  // namespace quorvane::sim
