#include "settings/process_names.h"

#include <algorithm>

#include "settings/settings.h"
#include "targets/target_list.h"
#include "text/case_fold.h"
#include "text/utf8.h"

namespace quorvane::settings {

namespace {

bool IsAscii(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool NeedsEscape(unsigned char b, std::size_t at) {
  return b < 0x20 || b >= 0x7F || b == '%' || b == '|' || b == '[' || b == ']' || (b == ' ' && at == 0);
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// Whether the code page could have made `stored` of `name`: every ASCII
// character the same, every other one a '?' or another character outside
// ASCII in its place (one per UTF-16 unit, as the conversion writes one for
// each). A look-alike in ASCII ('A' for 'Ā') cannot be told from a name of
// its own, and stays as it is.
bool CouldHaveBecome(std::string_view name, std::string_view stored) {
  std::size_t at = 0;
  for (std::size_t pos = 0; pos < name.size();) {
    const text::Decoded c = text::DecodeAt(name, pos);
    pos += c.length;
    const std::size_t units = c.valid && c.codePoint > 0xFFFF ? 2 : 1;
    for (std::size_t u = 0; u < units; ++u) {
      if (at >= stored.size()) return false;
      const text::Decoded s = text::DecodeAt(stored, at);
      const bool asciiKept = c.valid && c.codePoint < 0x80;
      if (asciiKept ? !s.valid || s.codePoint != c.codePoint : s.valid && s.codePoint < 0x80 && s.codePoint != '?')
        return false;
      at += s.length;
    }
  }
  return at == stored.size();
}

}  // namespace

std::string EncodeName(std::string_view name) {
  std::string encoded;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<unsigned char>(name[i]);
    if (!NeedsEscape(b, i)) {
      encoded += name[i];
      continue;
    }
    constexpr std::string_view Digits = "0123456789ABCDEF";
    encoded += '%';
    encoded += Digits[b >> 4];
    encoded += Digits[b & 0x0F];
  }
  return encoded;
}

std::optional<std::string> DecodeName(std::string_view encoded) {
  std::string name;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '%') {
      name += encoded[i];
      continue;
    }
    if (i + 2 >= encoded.size()) return std::nullopt;
    const auto high = HexDigit(encoded[i + 1]);
    const auto low = HexDigit(encoded[i + 2]);
    if (!high || !low) return std::nullopt;
    name += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  if (!text::IsValidUtf8(name)) return std::nullopt;
  return name;
}

std::string SpellingsValue(const std::vector<std::string>& targets) {
  std::string value;
  for (const std::string& name : targets)
    if (!IsAscii(name)) value += EncodeName(name) + targets::TargetList::Separator;
  return value;
}

std::optional<std::vector<std::string>> ParseSpellings(std::string_view value) {
  std::vector<std::string> names;
  // Each piece on its own: one that does not decode costs only its own name.
  for (const std::string& piece : targets::TargetList::Split(value))
    if (std::optional<std::string> name = DecodeName(piece); name && !name->empty()) names.push_back(std::move(*name));
  if (names.empty()) return std::nullopt;
  return names;
}

void RestoreSpellings(std::vector<std::string>& targets, const std::vector<std::string>& spellings) {
  std::vector<bool> used(spellings.size(), false);
  for (std::string& entry : targets) {
    for (std::size_t i = 0; i < spellings.size(); ++i) {
      if (used[i] || !CouldHaveBecome(spellings[i], entry)) continue;
      used[i] = true;
      entry = spellings[i];
      break;
    }
  }
}

namespace {

std::optional<std::string> ProcessOfSection(std::string_view section, std::string_view prefix) {
  if (section.size() <= prefix.size()) return std::nullopt;
  // Section names ignore letter case, as the profile functions compare them.
  if (!text::EqualAsciiNoCase(section.substr(0, prefix.size()), prefix)) return std::nullopt;
  const std::string_view rest = section.substr(prefix.size());
  return DecodeName(rest).value_or(std::string(rest));
}

}  // namespace

std::string GameSection(std::string_view process) { return std::string(GameSectionPrefix) + EncodeName(process); }

std::optional<std::string> GameOfSection(std::string_view section) {
  return ProcessOfSection(section, GameSectionPrefix);
}

std::string LayerSectionOf(std::string_view process) {
  return std::string(GameLayerSectionPrefix) + EncodeName(process);
}

std::optional<std::string> GameOfLayerSection(std::string_view section) {
  return ProcessOfSection(section, GameLayerSectionPrefix);
}

}  // namespace quorvane::settings
