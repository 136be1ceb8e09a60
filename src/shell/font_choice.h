#pragma once
#include <string>

#include "platform/form_host.h"
#include "ui_text/language.h"

namespace quorvane::shell {

// The face the system shows a language in: the first of the language's
// faces it has; else, for Chinese, the first family it has that holds
// Chinese, so that no text shows as boxes; else the first face, which the
// system's font mapper then stands in for.
std::string ChooseFace(platform::FormHost& host, ui_text::Language language);

}  // namespace quorvane::shell
