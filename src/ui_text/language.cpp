#include "ui_text/language.h"

#include "text/case_fold.h"

namespace quorvane::ui_text {

std::string_view LanguageValue(Language language) { return language == Language::English ? "en" : "zh-CN"; }

std::optional<Language> ParseLanguage(std::string_view value) {
  for (const Language l : {Language::Chinese, Language::English})
    if (text::EqualAsciiNoCase(value, LanguageValue(l))) return l;
  return std::nullopt;
}

}  // namespace quorvane::ui_text
