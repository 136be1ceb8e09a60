#include "settings/ini_document.h"

#include <algorithm>

#include "text/case_fold.h"
#include "text/trim.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace quorvane::ini {

namespace {

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16Mark = "\xFF\xFE";
constexpr std::string_view NewLine = "\r\n";

std::string_view Trim(std::string_view s) { return text::Trim(s, text::ProfileBlanks); }

// The profile calls take C strings: anything after a NUL never arrives.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

std::string Folded(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = text::AsciiLower(c);
  return folded;
}

// A section header: a line whose first non-blank is '[' with a ']' after it.
std::optional<std::string_view> HeaderName(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() != '[') return std::nullopt;
  const std::size_t close = trimmed.rfind(']');
  if (close == std::string_view::npos || close == 0) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

// The key of an entry line: all before the first '=', or the whole line.
std::string_view KeyOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return Trim(eq == std::string_view::npos ? line : line.substr(0, eq));
}

std::string_view ValueOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return {};
  // The system reads a value as a C string: a NUL in the file ends it.
  std::string_view value = Trim(UpToNul(line.substr(eq + 1)));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

bool Blank(std::string_view line) { return Trim(line).empty(); }

bool Fits(std::string_view text) { return UpToNul(text).size() <= platform::MaxProfileTextBytes; }

}  // namespace

Document::Document(platform::Profile& codePage) : codePage_(codePage) { sections_.emplace_back(); }

Document::Document(platform::Profile& codePage, std::string_view bytes) : codePage_(codePage) { parse(bytes); }

void Document::parse(std::string_view bytes) {
  std::string decoded;
  if (bytes.substr(0, Utf8Mark.size()) == Utf8Mark) {
    mark_ = Utf8Mark;
    utf8_ = true;
    bytes.remove_prefix(Utf8Mark.size());
  } else if (bytes.substr(0, Utf16Mark.size()) == Utf16Mark) {
    // The system reads and writes such a file in UTF-16; the lines are kept
    // as UTF-8 and turned back when the file is written.
    mark_ = Utf16Mark;
    utf8_ = utf16_ = true;
    bytes.remove_prefix(Utf16Mark.size());
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    decoded = text::FromUtf16(units);
    bytes = decoded;
  }
  holdsNul_ = bytes.find('\0') != std::string_view::npos;
  sections_.emplace_back();
  // CR LF, a lone LF and a lone CR all end a line.
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t stop = bytes.find_first_of("\r\n", start);
    if (stop == std::string_view::npos) stop = bytes.size();
    Line line{std::string(bytes.substr(start, stop - start)), {}};
    std::size_t next = stop;
    if (next < bytes.size()) {
      const bool crLf = bytes[next] == '\r' && next + 1 < bytes.size() && bytes[next + 1] == '\n';
      next += crLf ? 2u : 1u;
    }
    line.end = std::string(bytes.substr(stop, next - stop));
    start = next;
    if (const std::optional<std::string_view> name = HeaderName(line.text)) {
      Section section;
      section.name = std::string(*name);
      section.header = std::move(line);
      sections_.push_back(std::move(section));
      continue;
    }
    Section& section = sections_.back();
    section.lines.push_back(std::move(line));
    indexLine(section, section.lines.size() - 1);
  }
  indexSections();
}

void Document::indexLine(Section& section, std::size_t at) const {
  if (!section.header) return;  // lines before any section belong to none
  const std::string_view text = section.lines[at].text;
  if (Blank(text)) return;
  section.keys.emplace(Folded(KeyOf(text)), at);  // the first of a name counts
}

void Document::indexSections() {
  firstSection_.clear();
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (!sections_[i].removed) firstSection_.emplace(Folded(sections_[i].name), i);
}

const Document::Section* Document::findSection(std::string_view fileName) const {
  const auto it = firstSection_.find(Folded(fileName));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

Document::Section* Document::findSection(std::string_view fileName) {
  const auto it = firstSection_.find(Folded(fileName));
  return it == firstSection_.end() ? nullptr : &sections_[it->second];
}

std::string Document::toFile(std::string_view text) const {
  return utf8_ ? text::ToValidUtf8(text) : codePage_.toAnsi(text);
}

std::string Document::fromFile(std::string_view bytes) const {
  return utf8_ ? text::ToValidUtf8(bytes) : codePage_.fromAnsi(bytes);
}

std::string Document::value(std::string_view section, std::string_view key) const {
  const Section* s = findSection(Trim(toFile(UpToNul(section))));
  if (!s) return {};
  const auto line = s->keys.find(Folded(Trim(toFile(UpToNul(key)))));
  if (line == s->keys.end()) return {};
  return fromFile(ValueOf(s->lines[line->second].text));
}

Document::Line* Document::lastLine() {
  // The file's last line, wherever it stands: a section added after it needs it ended.
  for (std::size_t i = sections_.size(); i-- > 0;) {
    Section& s = sections_[i];
    if (s.removed) continue;
    if (!s.lines.empty()) return &s.lines.back();
    if (s.header) return &*s.header;
  }
  return nullptr;
}

bool Document::setValue(std::string_view sectionArg, std::string_view keyArg, std::string_view valueArg) {
  if (!Fits(sectionArg) || !Fits(keyArg) || !Fits(valueArg)) return false;
  const std::string section = toFile(UpToNul(sectionArg));
  const std::string key = toFile(UpToNul(keyArg));
  const std::string value = toFile(UpToNul(valueArg));
  Section* s = findSection(Trim(section));
  if (!s) {
    if (Line* last = lastLine(); last && last->end.empty()) last->end = NewLine;
    Section added;
    added.name = std::string(Trim(section));
    added.header = Line{"[" + section + "]", std::string(NewLine)};
    sections_.push_back(std::move(added));
    firstSection_.emplace(Folded(sections_.back().name), sections_.size() - 1);
    s = &sections_.back();
  }
  if (const auto at = s->keys.find(Folded(Trim(key))); at != s->keys.end()) {
    std::string& text = s->lines[at->second].text;
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos) text += "=" + value;
    else text.replace(eq + 1, std::string::npos, value);
    return true;
  }
  // After the section's last non-blank line, before any blank ones.
  std::size_t at = s->lines.size();
  while (at > 0 && Blank(s->lines[at - 1].text)) --at;
  Line& after = at > 0 ? s->lines[at - 1] : *s->header;
  if (after.end.empty()) after.end = NewLine;
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), Line{key + "=" + value, std::string(NewLine)});
  // Only blank lines moved, and no key stands on one.
  indexLine(*s, at);
  return true;
}

void Document::deleteSection(std::string_view section) {
  Section* s = findSection(Trim(toFile(UpToNul(section))));
  if (!s) return;
  s->removed = true;
  // A repeated section of that name now counts as the first.
  indexSections();
}

std::vector<std::string> Document::sectionNames() const {
  std::vector<std::string> names;
  for (std::size_t i = 1; i < sections_.size(); ++i)
    if (!sections_[i].removed) names.push_back(fromFile(UpToNul(sections_[i].name)));
  return names;
}

bool Document::hasContent() const {
  return std::any_of(sections_.begin(), sections_.end(), [](const Section& s) {
    return s.header || std::any_of(s.lines.begin(), s.lines.end(), [](const Line& l) { return !Blank(l.text); });
  });
}

std::string Document::bytes() const {
  std::size_t size = mark_.size();
  for (const Section& s : sections_) {
    if (s.removed) continue;
    if (s.header) size += s.header->text.size() + s.header->end.size();
    for (const Line& l : s.lines) size += l.text.size() + l.end.size();
  }
  std::string out;
  out.reserve(size);
  if (!utf16_) out += mark_;
  for (const Section& s : sections_) {
    if (s.removed) continue;
    if (s.header) out.append(s.header->text).append(s.header->end);
    for (const Line& l : s.lines) out.append(l.text).append(l.end);
  }
  if (!utf16_) return out;
  const std::u16string units = text::ToUtf16(out);
  std::string wide(mark_);
  wide.reserve(mark_.size() + 2 * units.size());
  for (const char16_t unit : units) {
    wide += static_cast<char>(unit & 0xFF);
    wide += static_cast<char>(unit >> 8);
  }
  return wide;
}

}  // namespace quorvane::ini
