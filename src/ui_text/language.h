#pragma once
// The languages of the interface and how the settings file names them.
#include <optional>
#include <string_view>

namespace quorvane::ui_text {

enum class Language { Chinese, English };

// The value the settings file holds for a language: "zh-CN" or "en".
std::string_view LanguageValue(Language language);
// A value of the file, in any case; nothing for any other text, which then
// counts as no choice at all.
std::optional<Language> ParseLanguage(std::string_view value);

}  // namespace quorvane::ui_text
