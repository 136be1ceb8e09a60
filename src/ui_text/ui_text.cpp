#include "ui_text/ui_text.h"

#include <array>

namespace quorvane::ui_text {

namespace {

constexpr std::uint16_t PrimaryChinese = 0x04;

using Index = std::array<const char*, TextCount>;

Index MakeIndex(std::span<const Entry> table) {
  Index index{};
  for (const Entry& e : table) {
    const int at = static_cast<int>(e.id);
    if (at >= 0 && at < TextCount && e.text) index[static_cast<std::size_t>(at)] = e.text;
  }
  return index;
}

const Index& IndexOf(Language language) {
  static const Index chinese = MakeIndex(ChineseTable());
  static const Index english = MakeIndex(EnglishTable());
  return language == Language::English ? english : chinese;
}

}  // namespace

std::span<const Entry> Table(Language language) {
  return language == Language::English ? EnglishTable() : ChineseTable();
}

std::string_view Get(Language language, Text id) {
  const int at = static_cast<int>(id);
  if (at < 0 || at >= TextCount) return {};
  const auto i = static_cast<std::size_t>(at);
  if (const char* text = IndexOf(language)[i]) return text;
  const char* chinese = IndexOf(Language::Chinese)[i];
  return chinese ? chinese : "";
}

std::string Fill(Language language, Text id, std::string_view value) {
  std::string text(Get(language, id));
  const std::size_t at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

Language ForInterfaceLanguage(std::uint16_t languageId) {
  return (languageId & 0x3FF) == PrimaryChinese ? Language::Chinese : Language::English;
}

Language Other(Language language) { return language == Language::English ? Language::Chinese : Language::English; }

}  // namespace quorvane::ui_text
