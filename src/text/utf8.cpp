#include "text/utf8.h"

namespace quorvane::text {

namespace {

constexpr bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }
constexpr bool IsSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }
constexpr char32_t LastCodePoint = 0x10FFFF;

std::size_t Utf16UnitsOf(const Decoded& d) { return d.valid && d.codePoint > 0xFFFF ? 2 : 1; }

}  // namespace

Decoded DecodeAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {0, 0, false};
  const auto lead = static_cast<unsigned char>(text[pos]);
  if (lead < 0x80) return {lead, 1, true};
  const Decoded stray{lead, 1, false};
  std::size_t length = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, cp = lead & 0x1Fu, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, cp = lead & 0x0Fu, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, cp = lead & 0x07u, minimum = 0x10000;
  } else {
    return stray;
  }
  if (length > text.size() - pos) return stray;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[pos + i]);
    if (!IsContinuation(next)) return stray;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < minimum || cp > LastCodePoint || IsSurrogate(cp)) return stray;
  return {cp, length, true};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > LastCodePoint || IsSurrogate(cp)) cp = ReplacementChar;
  const auto byte = [&out](char32_t b) { out += static_cast<char>(static_cast<unsigned char>(b)); };
  if (cp < 0x80) {
    byte(cp);
  } else if (cp < 0x800) {
    byte(0xC0 | (cp >> 6));
    byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    byte(0xE0 | (cp >> 12));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  } else {
    byte(0xF0 | (cp >> 18));
    byte(0x80 | ((cp >> 12) & 0x3F));
    byte(0x80 | ((cp >> 6) & 0x3F));
    byte(0x80 | (cp & 0x3F));
  }
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

std::string ToValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t pos = 0; pos < bytes.size();) {
    const Decoded d = DecodeAt(bytes, pos);
    if (d.valid) out.append(bytes.substr(pos, d.length));
    else AppendUtf8(out, ReplacementChar);
    pos += d.length;
  }
  return out;
}

std::size_t CountChars(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += DecodeAt(text, pos).length) ++count;
  return count;
}

std::string_view FirstChars(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (std::size_t taken = 0; taken < count && pos < text.size(); ++taken) pos += DecodeAt(text, pos).length;
  return text.substr(0, pos);
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const Decoded d = DecodeAt(text, pos);
    units += Utf16UnitsOf(d);
    pos += d.length;
  }
  return units;
}

std::string_view FirstUtf16Units(std::string_view text, std::size_t units) {
  std::size_t pos = 0;
  std::size_t counted = 0;
  while (pos < text.size() && counted < units) {
    const Decoded d = DecodeAt(text, pos);
    counted += Utf16UnitsOf(d);
    pos += d.length;
  }
  return text.substr(0, pos);
}

}  // namespace quorvane::text
