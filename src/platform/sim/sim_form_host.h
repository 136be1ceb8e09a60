#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/form_host.h"
#include "platform/sim/sim_surface.h"

namespace quorvane::sim {

// Gives each form a window id; the models are the whole truth here.
class SimFormHost : public platform::FormHost {
 public:
  // `timers`: where the custom controls' own timers tick (the virtual clock).
  explicit SimFormHost(forms::TimerHost* timers = nullptr) : timers_(timers) {}

  void create(forms::Form& form) override;
  void destroy(forms::Form& form) override;
  void center(forms::Form& form) override { centered.insert(&form); }
  void bringToFront(forms::Form& form) override {
    broughtToFront.push_back({&form, form.visible(), form.windowState()});
  }

  std::set<const forms::Form*> created;
  std::set<const forms::Form*> centered;
  int destroyedCount = 0;
  // Each request to bring a form to the front, with how the form was then.
  struct FrontRequest {
    const forms::Form* form;
    bool visible;
    forms::WindowState state;
  };
  std::vector<FrontRequest> broughtToFront;

  // Fonts: the families a test gives the system for each script, and the
  // caption measure it chooses (none: nothing can be measured). Each
  // measurement asked is recorded with its font.
  std::vector<std::string> fontFamilies(platform::FontScript script) override { return families[script]; }
  std::optional<int> leastCaptionSpare(std::span<const platform::Caption> captions, const forms::Font& font) override;
  std::map<platform::FontScript, std::vector<std::string>> families;
  // The pixels one caption leaves to spare in `font`.
  std::function<int(const platform::Caption&, const forms::Font&)> captionSpare;
  std::vector<forms::Font> measuredFonts;

  // The site a created form's custom control got, or null.
  SimUserControlSite* siteOf(const forms::Control& control) const {
    auto it = sites_.find(&control);
    return it == sites_.end() ? nullptr : it->second.get();
  }

 private:
  forms::TimerHost* timers_;
  std::map<const forms::Control*, std::unique_ptr<SimUserControlSite>> sites_;
  std::uintptr_t nextId_ = 0x10000;
};

}  // namespace quorvane::sim
