#include "shell/font_choice.h"

#include <algorithm>

#include "text/case_fold.h"
#include "ui_text/fonts.h"

namespace quorvane::shell {

std::string ChooseFace(platform::FormHost& host, ui_text::Language language) {
  const platform::FontScript script = ui_text::ScriptOf(language);
  const std::vector<std::string> families = host.fontFamilies(script);
  for (const ui_text::FaceChoice& face : ui_text::Faces(language)) {
    const auto has = [&face](const std::string& f) { return text::EqualAsciiNoCase(f, face.name); };
    if (std::any_of(families.begin(), families.end(), has)) return face.name;
  }
  // Every family holds Latin letters; a Chinese text in one without
  // Chinese would show boxes.
  if (script == platform::FontScript::Chinese && !families.empty()) return families.front();
  return ui_text::Faces(language).front().name;
}

}  // namespace quorvane::shell
