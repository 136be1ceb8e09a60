#pragma once
// The languages of the interface and how the settings file names them.
#include <optional>
#include <string_view>

namespace quorvane::settings {

enum class Language { Chinese, English };

// "Language" in section "Quorvane": "zh-CN" or "en".
inline constexpr std::string_view LanguageKey = "Language";

// The value the file holds for a language.
std::string_view LanguageValue(Language language);
// A value of the file, in any case; nothing for any other text, which then
// counts as no choice at all.
std::optional<Language> ParseLanguage(std::string_view value);

}  // namespace quorvane::settings
