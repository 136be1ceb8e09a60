#include "platform/sim/sim_profile.h"

#include <algorithm>
#include <string_view>

#include "text/case_fold.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace quorvane::sim {

namespace {

using text::EqualAsciiNoCase;

std::string_view Trim(std::string_view s) { return text::Trim(s, text::ProfileBlanks); }

// The narrow calls take C strings: anything after a NUL never arrives.
std::string_view UpToNul(std::string_view s) { return s.substr(0, s.find('\0')); }

// Bytes in the stand-in code page to the program's UTF-8: valid sequences
// pass, every byte of a broken one becomes U+FFFD. NULs pass.
std::string ToUtf8(std::string_view bytes) { return text::ToValidUtf8(bytes); }

// One line of the file: [begin, end) its text, next where the following line
// starts. CR LF, a lone LF and a lone CR all end a line.
struct Line {
  std::size_t begin = 0, end = 0, next = 0;
};

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// Where the first line starts: a file saved by an editor that marks UTF-8
// starts with its mark, and the system skips it.
std::size_t FirstLineStart(std::string_view bytes) {
  return bytes.substr(0, Utf8Bom.size()) == Utf8Bom ? Utf8Bom.size() : 0;
}

// The line that starts at `start` (which must be inside the file). The file
// is walked line by line on every call, without a list of its lines: a
// settings file is read some forty times per load.
Line LineAt(std::string_view bytes, std::size_t start) {
  // Two plain searches: a character-set search costs a call per byte, and a
  // target list is one line of tens of kilobytes.
  std::size_t stop = bytes.find('\n', start);
  if (stop == std::string_view::npos) stop = bytes.size();
  const std::size_t cr = bytes.substr(0, stop).find('\r', start);
  if (cr != std::string_view::npos) stop = cr;
  Line line{start, stop, 0};
  line.next = line.end;
  if (line.next < bytes.size()) {
    if (bytes[line.next] == '\r' && line.next + 1 < bytes.size() && bytes[line.next + 1] == '\n') line.next += 2;
    else line.next += 1;
  }
  return line;
}

enum class LineKind { Blank, Section, Entry };

struct ParsedLine {
  LineKind kind = LineKind::Blank;
  std::string_view name;       // section or key name, trimmed
  std::string_view value;      // trimmed, quotes removed
  std::size_t valueStart = 0;  // file offset just after '=', or npos
};

ParsedLine Parse(std::string_view bytes, const Line& line) {
  const std::string_view text = bytes.substr(line.begin, line.end - line.begin);
  const std::string_view trimmed = Trim(text);
  ParsedLine p;
  if (trimmed.empty()) return p;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.rfind(']');
    if (close != std::string_view::npos && close > 0) {
      p.kind = LineKind::Section;
      p.name = Trim(trimmed.substr(1, close - 1));
      return p;
    }
  }
  p.kind = LineKind::Entry;
  const std::size_t eq = text.find('=');
  if (eq == std::string_view::npos) {
    p.name = trimmed;
    p.valueStart = std::string_view::npos;
    return p;
  }
  p.name = Trim(text.substr(0, eq));
  p.valueStart = line.begin + eq + 1;
  // The system reads a value as a C string: a NUL in the file ends it.
  std::string_view value = Trim(UpToNul(text.substr(eq + 1)));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  p.value = value;
  return p;
}

// Where a key sits: the section's header line, the key's line if present,
// and, when it is not, the last non-blank line of the section (where a new
// key goes after).
struct Location {
  std::optional<Line> header;
  std::optional<Line> key;
  Line lastOfSection;
};

// Only the first section of the name is searched, and in it the first key of
// the name, as the system's profile functions do.
Location Locate(std::string_view bytes, std::string_view section, std::string_view key) {
  Location at;
  for (std::size_t start = FirstLineStart(bytes); start < bytes.size();) {
    const Line line = LineAt(bytes, start);
    start = line.next;
    const ParsedLine p = Parse(bytes, line);
    if (!at.header) {
      if (p.kind == LineKind::Section && EqualAsciiNoCase(p.name, section)) {
        at.header = line;
        at.lastOfSection = line;
      }
      continue;
    }
    if (p.kind == LineKind::Section) break;
    if (p.kind == LineKind::Blank) continue;
    at.lastOfSection = line;
    if (EqualAsciiNoCase(p.name, key)) {
      at.key = line;
      break;  // the rest of the section, however long, is not needed
    }
  }
  return at;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
}

std::string WithoutTrailingSlash(std::string path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return text::LessAsciiNoCase(a, b);
}

std::optional<std::string> SimProfile::file(const std::string& path) const {
  const auto it = files_.find(std::string_view(path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

platform::ProfileRead SimProfile::getString(const std::string& file, const std::string& section, const std::string& key,
                                            std::uint32_t bufferSize) {
  ++reads;
  if (onRead) onRead(section, key);
  if (bufferSize == 0) return {};
  std::string_view value;
  const auto it = files_.find(UpToNul(file));
  if (it != files_.end() && !lockedFiles.contains(it->first)) {
    const std::string_view bytes = it->second;
    const Location at = Locate(bytes, Trim(toFile(UpToNul(section))), Trim(toFile(UpToNul(key))));
    if (at.key) value = Parse(bytes, *at.key).value;
  }
  // The line turned to UTF-16, of which at most bufferSize - 1 units are
  // copied; a character past U+FFFF cut in half leaves its first half, which
  // the conversion back to UTF-8 makes U+FFFD.
  const std::string whole = fromFile(value);
  const std::size_t room = bufferSize - 1;
  std::string buffer(text::FirstUtf16Units(whole, room));
  std::size_t copied = text::Utf16Length(buffer);
  if (copied > room) {
    buffer = std::string(text::FirstUtf16Units(whole, room - 1));
    text::AppendUtf8(buffer, text::ReplacementChar);
    copied = room;
  }
  // The rest of the buffer is NULs, which pass the conversion as they are.
  buffer.append(bufferSize - copied, '\0');
  return {std::move(buffer), static_cast<std::uint32_t>(copied)};
}

bool SimProfile::folderWritable(const std::string& file) const {
  const std::string fileFolder = WithoutTrailingSlash(FolderOf(file));
  for (const std::string& locked : unwritableFolders)
    if (EqualAsciiNoCase(WithoutTrailingSlash(locked), fileFolder)) return false;
  return true;
}

bool SimProfile::mayWrite(const std::string& file) const {
  return !readOnlyFiles.contains(file) && !lockedFiles.contains(file) && !folders.contains(file) &&
         folderWritable(file);
}

std::string SimProfile::toFile(std::string_view text) const {
  if (codePage == CodePage::Utf8) return ToUtf8(text);
  std::string bytes;
  for (std::size_t pos = 0; pos < text.size();) {
    const text::Decoded d = text::DecodeAt(text, pos);
    pos += d.length;
    bytes += d.valid && d.codePoint <= 0xFF ? static_cast<char>(d.codePoint) : '?';
  }
  return bytes;
}

std::string SimProfile::fromFile(std::string_view bytes) const {
  if (codePage == CodePage::Utf8) return ToUtf8(bytes);
  std::string text;
  for (const char c : bytes) text::AppendUtf8(text, static_cast<unsigned char>(c));
  return text;
}

bool SimProfile::writeString(const std::string& fileArg, const std::string& sectionArg, const std::string& keyArg,
                             const std::string& valueArg) {
  const std::string file(UpToNul(fileArg));
  if (onWrite) onWrite(ToUtf8(UpToNul(sectionArg)), ToUtf8(UpToNul(keyArg)));
  // As the system's call is given them: each argument up to its NUL, and
  // none past the program's bound, which the Windows backend keeps too.
  const bool fits = UpToNul(fileArg).size() <= platform::MaxProfileTextBytes &&
                    UpToNul(sectionArg).size() <= platform::MaxProfileTextBytes &&
                    UpToNul(keyArg).size() <= platform::MaxProfileTextBytes &&
                    UpToNul(valueArg).size() <= platform::MaxProfileTextBytes;
  const bool ok = fits && mayWrite(file);
  writes.push_back({file, ToUtf8(UpToNul(sectionArg)), ToUtf8(UpToNul(keyArg)), ToUtf8(UpToNul(valueArg)), ok});
  if (!ok) return false;

  const std::string section = toFile(UpToNul(sectionArg));
  const std::string key = toFile(UpToNul(keyArg));
  const std::string value = toFile(UpToNul(valueArg));

  const std::string entry = key + "=" + value;
  auto it = files_.find(file);
  if (it == files_.end()) {
    files_[file] = "[" + section + "]\r\n" + entry + "\r\n";
    return true;
  }
  std::string& bytes = it->second;
  const Location at = Locate(bytes, Trim(section), Trim(key));
  if (!at.header) {
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r') bytes += "\r\n";
    bytes += "[" + section + "]\r\n" + entry + "\r\n";
  } else if (at.key) {
    const Line& line = *at.key;
    const ParsedLine p = Parse(bytes, line);
    if (p.valueStart != std::string_view::npos) bytes.replace(p.valueStart, line.end - p.valueStart, value);
    else bytes.insert(line.end, "=" + value);
  } else {
    const Line& after = at.lastOfSection;
    const bool terminated = after.next > after.end;
    bytes.insert(after.next, terminated ? entry + "\r\n" : "\r\n" + entry + "\r\n");
  }
  return true;
}

bool SimProfile::deleteSection(const std::string& fileArg, const std::string& sectionArg) {
  const std::string file(UpToNul(fileArg));
  if (!mayWrite(file)) return false;
  const auto it = files_.find(file);
  if (it == files_.end()) return true;
  std::string& bytes = it->second;
  const std::string section = toFile(Trim(UpToNul(sectionArg)));
  std::optional<std::size_t> begin;
  std::size_t end = bytes.size();
  for (std::size_t start = FirstLineStart(bytes); start < bytes.size();) {
    const Line line = LineAt(bytes, start);
    start = line.next;
    const ParsedLine p = Parse(bytes, line);
    if (p.kind != LineKind::Section) continue;
    if (begin) {
      end = line.begin;
      break;
    }
    if (EqualAsciiNoCase(p.name, section)) begin = line.begin;
  }
  if (begin) bytes.erase(*begin, end - *begin);
  return true;
}

std::vector<std::string> SimProfile::sectionNames(const std::string& fileArg) {
  std::vector<std::string> names;
  const auto it = files_.find(UpToNul(fileArg));
  if (it == files_.end() || lockedFiles.contains(it->first)) return names;
  const std::string_view bytes = it->second;
  for (std::size_t start = FirstLineStart(bytes); start < bytes.size();) {
    const Line line = LineAt(bytes, start);
    start = line.next;
    const ParsedLine p = Parse(bytes, line);
    if (p.kind == LineKind::Section) names.push_back(fromFile(UpToNul(p.name)));
  }
  return names;
}

std::vector<std::string> SimProfile::filePaths() const {
  std::vector<std::string> paths;
  for (const auto& [path, bytes] : files_) paths.push_back(path);
  return paths;
}

std::optional<std::string> SimProfile::follow(const std::string& path) const {
  std::string at = path;
  // The system gives up after this many links as well.
  for (int hops = 0; hops < 63; ++hops) {
    const auto link = links.find(at);
    if (link == links.end()) return at;
    at = link->second;
  }
  return std::nullopt;
}

platform::FinalPath SimProfile::finalPath(const std::string& path) {
  const std::optional<std::string> target = follow(path);
  if (!target) return {platform::FileError::LinkLoop, path};
  return {platform::FileError::None, *target};
}

platform::FileBytes SimProfile::readFile(const std::string& pathArg) {
  ++reads;
  if (onRead) onRead({}, {});
  const std::optional<std::string> path = follow(pathArg);
  if (!path) return {platform::FileError::LinkLoop, {}};
  if (folders.contains(*path)) return {platform::FileError::AccessDenied, {}};
  const auto it = files_.find(*path);
  if (it == files_.end()) return {platform::FileError::NotFound, {}};
  if (lockedFiles.contains(*path)) return {platform::FileError::InUse, {}};
  return {platform::FileError::None, it->second};
}

platform::FileError SimProfile::writeFile(const std::string& path, std::string_view bytes) {
  platform::FileError error = platform::FileError::None;
  if (lockedFiles.contains(path)) error = platform::FileError::InUse;
  else if (readOnlyFiles.contains(path) || folders.contains(path) || !folderWritable(path))
    error = platform::FileError::AccessDenied;
  fileWrites.push_back({path, std::string(bytes), error == platform::FileError::None});
  if (error != platform::FileError::None) return error;
  links.erase(path);
  files_[path] = std::string(bytes.substr(0, diskRoom.value_or(bytes.size())));
  return platform::FileError::None;
}

platform::FileLook SimProfile::lookAtFile(const std::string& pathArg) {
  const std::optional<std::string> followed = follow(pathArg);
  if (!followed) return {platform::FileState::LinkLoop, false};
  const std::string& path = *followed;
  if (folders.contains(path)) return {platform::FileState::Folder, false};
  if (!files_.contains(path)) return {platform::FileState::Missing, false};
  if (lockedFiles.contains(path)) return {platform::FileState::Unreadable, readOnlyFiles.contains(path)};
  return {platform::FileState::Readable, readOnlyFiles.contains(path)};
}

platform::FileError SimProfile::copyFile(const std::string& from, const std::string& to) {
  if (folders.contains(from)) return platform::FileError::AccessDenied;
  const auto source = files_.find(from);
  if (source == files_.end()) return platform::FileError::NotFound;
  if (lockedFiles.contains(from) || lockedFiles.contains(to)) return platform::FileError::InUse;
  if (readOnlyFiles.contains(to) || folders.contains(to) || !folderWritable(to))
    return platform::FileError::AccessDenied;
  files_[to] = source->second;
  // The copy takes the source's attributes, read-only among them.
  if (readOnlyFiles.contains(from)) readOnlyFiles.insert(to);
  return platform::FileError::None;
}

platform::FileError SimProfile::replaceFile(const std::string& replacement, const std::string& target) {
  const auto source = files_.find(replacement);
  if (source == files_.end()) return platform::FileError::NotFound;
  if (lockedFiles.contains(replacement) || lockedFiles.contains(target)) return platform::FileError::InUse;
  if (readOnlyFiles.contains(target) || folders.contains(target) || !folderWritable(target))
    return platform::FileError::AccessDenied;
  if (onReplace) onReplace(replacement, target);
  std::string bytes = std::move(source->second);
  files_.erase(source);
  links.erase(target);
  files_[target] = std::move(bytes);
  if (readOnlyFiles.erase(replacement) != 0) readOnlyFiles.insert(target);
  return platform::FileError::None;
}

void SimProfile::deleteFile(const std::string& path) {
  if (lockedFiles.contains(path) || readOnlyFiles.contains(path) || !folderWritable(path)) return;
  if (links.erase(path) != 0) return;
  files_.erase(path);
}

void SimProfile::pause(std::uint32_t milliseconds) {
  pauses.push_back(milliseconds);
  if (onPause) onPause();
}

}  // namespace quorvane::sim
