#pragma once
// The fonts each language is shown in: the faces it may take, best first,
// and the size each part of the windows has in them. Which face a system
// has is the shell's to find out; the layout was drawn for the first.
#include <span>
#include <string_view>

#include "platform/form_host.h"
#include "platform/forms/control.h"
#include "ui_text/language.h"

namespace quorvane::ui_text {

// The parts of the windows with fonts of their own.
enum class FontRole {
  Standard,  // the main window's captions, lists and fields
  Title,     // the title band's product name
  Hint,      // the title band's line under it
  Picker,    // the picker's controls
};

struct FaceChoice {
  const char* name;
  // The face's sizes against the first face's: a face that draws larger
  // at the same size is asked for smaller, so that its lines fit the layout.
  double scale;
};

// The faces a language's texts may be shown in, best first: for English the
// faces every Windows has; for Chinese the Chinese faces a Windows may have,
// under both of the names the system may give them.
std::span<const FaceChoice> Faces(Language language);
// The characters a face must hold to show the language.
platform::FontScript ScriptOf(Language language);
// The role's font in `face`: the language's size for the role scaled as
// the face's entry says (a face not in the list takes the first face's
// sizes), in quarter points.
forms::Font RoleFont(Language language, FontRole role, std::string_view face);

}  // namespace quorvane::ui_text
