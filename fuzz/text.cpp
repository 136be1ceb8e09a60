// Any bytes through the text module: walking, counting, cutting, repairing,
// folding, trimming and hexadecimal digits never crash, and each keeps its
// promises on damaged text as on clean text.
//
// Input: four bytes for a count and a hexadecimal value, then the text; the
// text's second half is also compared with its first.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "text/case_fold.h"
#include "text/hex.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace {

namespace text = quorvane::text;

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsPrefix(std::string_view prefix, std::string_view of) { return of.substr(0, prefix.size()) == prefix; }

void Walk(std::string_view t) {
  // The characters cover the text exactly, and a valid one encodes back to its own bytes.
  std::size_t chars = 0, units = 0;
  bool valid = true;
  for (std::size_t pos = 0; pos < t.size();) {
    const text::Decoded d = text::DecodeAt(t, pos);
    Require(d.length >= 1 && d.length <= 4 && pos + d.length <= t.size());
    if (d.valid) {
      std::string again;
      text::AppendUtf8(again, d.codePoint);
      Require(again == t.substr(pos, d.length));
    } else {
      Require(d.length == 1 && d.codePoint == static_cast<unsigned char>(t[pos]));
      valid = false;
    }
    ++chars;
    units += d.valid && d.codePoint > 0xFFFF ? 2 : 1;
    pos += d.length;
  }
  Require(text::CountChars(t) == chars && text::Utf16Length(t) == units);
  Require(text::IsValidUtf8(t) == valid);

  const std::string repaired = text::ToValidUtf8(t);
  Require(text::IsValidUtf8(repaired));
  Require((repaired == t) == valid);
  Require(text::CountChars(repaired) == chars);
}

void Cut(std::string_view t, std::size_t n) {
  const std::size_t chars = text::CountChars(t);
  const std::string_view first = text::FirstChars(t, n);
  Require(IsPrefix(first, t));
  Require(text::CountChars(first) == std::min(n, chars));
  // The cut falls between characters: the rest reads as the remaining ones.
  Require(text::CountChars(first) + text::CountChars(t.substr(first.size())) == chars);
  Require(text::FirstChars(t, chars) == t);

  const std::size_t units = text::Utf16Length(t);
  const std::string_view byUnits = text::FirstUtf16Units(t, n);
  Require(IsPrefix(byUnits, t));
  const std::size_t taken = text::Utf16Length(byUnits);
  const std::size_t wanted = std::min(n, units);
  Require(taken == wanted || (taken == wanted + 1 && taken <= units));
  Require(text::CountChars(byUnits) + text::CountChars(t.substr(byUnits.size())) == chars);
}

void Fold(std::string_view t) {
  const std::string folded = text::FoldCase(t);
  Require(text::FoldCase(folded) == folded);
  Require(folded.size() <= t.size());
  Require(text::CountChars(folded) == text::CountChars(t));
  Require(text::IsValidUtf8(folded) == text::IsValidUtf8(t));

  std::string upper(t);
  for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  Require(text::EqualAsciiNoCase(t, upper) && !text::LessAsciiNoCase(t, upper) && !text::LessAsciiNoCase(upper, t));
  Require(text::FoldCase(upper) == folded);
}

void Compare(std::string_view a, std::string_view b) {
  const bool equal = text::EqualAsciiNoCase(a, b);
  const bool less = text::LessAsciiNoCase(a, b);
  const bool greater = text::LessAsciiNoCase(b, a);
  Require(!(less && greater));
  Require(equal == (!less && !greater));
  if (text::FoldCase(a) != text::FoldCase(b)) Require(!equal);
}

void Trims(std::string_view t) {
  for (std::string_view blanks : {std::string_view(" "), text::ProfileBlanks}) {
    const std::string_view trimmed = text::Trim(t, blanks);
    Require(text::Trim(trimmed, blanks) == trimmed);
    if (!trimmed.empty()) {
      Require(blanks.find(trimmed.front()) == std::string_view::npos);
      Require(blanks.find(trimmed.back()) == std::string_view::npos);
      Require(trimmed.data() >= t.data() && trimmed.data() + trimmed.size() <= t.data() + t.size());
    }
  }
}

void Hex(std::uint32_t value) {
  const std::string digits = text::UpperHex(value);
  Require(!digits.empty() && digits.size() <= 8 && (digits == "0" || digits[0] != '0'));
  std::uint32_t back = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), back, 16);
  Require(error == std::errc() && end == digits.data() + digits.size() && back == value);
  for (char c : digits) Require((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint32_t head = 0;
  const std::size_t headSize = std::min<std::size_t>(size, 4);
  for (std::size_t i = 0; i < headSize; ++i) head = (head << 8) | data[i];
  const std::string_view t(reinterpret_cast<const char*>(data) + headSize, size - headSize);

  Walk(t);
  Cut(t, head % 64);
  Fold(t);
  Compare(t.substr(0, t.size() / 2), t.substr(t.size() / 2));
  Trims(t);
  Hex(head);
  return 0;
}
