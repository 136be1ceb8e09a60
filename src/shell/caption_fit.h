#pragma once
// Fonts fitted to the captions they show: a face the layout was not drawn
// for may be wider, and a caption cut short reads wrong.
#include <span>
#include <vector>

#include "platform/form_host.h"
#include "platform/forms/form.h"

namespace quorvane::shell {

// Below this a font grows hard to read: a caption still too wide is cut.
inline constexpr double SmallestFontSize = 7;

// `font` at the largest size, from its own down in quarter points to
// `smallest`, at which every caption fits its control; `font` as it is when
// the captions cannot be measured.
forms::Font FitToCaptions(platform::FormHost& host, std::span<const platform::Caption> captions, forms::Font font,
                          double smallest = SmallestFontSize);

// The captions of a form's labels, frames, check boxes and buttons and the
// items of its drop-down lists, but for the controls in `skip`.
std::vector<platform::Caption> CaptionsOf(const forms::Form& form, std::span<const forms::Control* const> skip = {});

}  // namespace quorvane::shell
