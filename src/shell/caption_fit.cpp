#include "shell/caption_fit.h"

#include <algorithm>
#include <optional>

#include "platform/forms/list_controls.h"

namespace quorvane::shell {

forms::Font FitToCaptions(platform::FormHost& host, std::span<const platform::Caption> captions, forms::Font font,
                          double smallest) {
  constexpr double Step = 0.25;
  for (;;) {
    const std::optional<int> spare = host.leastCaptionSpare(captions, font);
    if (!spare || *spare >= 0 || font.size - Step < smallest) return font;
    font.size -= Step;
  }
}

std::vector<platform::Caption> CaptionsOf(const forms::Form& form, std::span<const forms::Control* const> skip) {
  std::vector<platform::Caption> captions;
  for (const forms::Control* c : form.controls()) {
    if (!c || std::find(skip.begin(), skip.end(), c) != skip.end()) continue;
    switch (c->kind()) {
      case forms::ControlKind::Label:
      case forms::ControlKind::Frame:
      case forms::ControlKind::CheckBox:
      case forms::ControlKind::Button: captions.push_back({c, c->text()}); break;
      case forms::ControlKind::ComboBox:
        for (const std::string& item : static_cast<const forms::ComboBox*>(c)->items()) captions.push_back({c, item});
        break;
      default: break;
    }
  }
  return captions;
}

}  // namespace quorvane::shell
