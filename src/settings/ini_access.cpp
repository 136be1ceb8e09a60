#include <algorithm>
#include <string>

#include "settings/ini_file.h"
#include "settings/ini_read.h"
#include "text/utf8.h"

namespace quorvane::ini {

namespace {

// The first `units` UTF-16 code units of a UTF-8 text: the platform counts
// the units it copied, and the buffer past them is the NULs it started as.
std::string FirstUtf16Units(const std::string& utf8, std::uint32_t units) {
  return std::string(text::FirstUtf16Units(utf8, units));
}

std::string ValueOf(const platform::ProfileRead& read) {
  std::string text = read.copied != 0 ? FirstUtf16Units(read.buffer, read.copied) : read.buffer;
  text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  return text;
}

}  // namespace

std::string AppFolder(platform::Profile& profile) {
  std::string folder = profile.exeFolder();
  // A drive root already carries its backslash: "C:\" and not "C:\\".
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

std::string IniPathFor(platform::Profile& profile) { return AppFolder(profile) + IniFileName; }

std::string ReadIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                         const std::string& key) {
  return ValueOf(profile.getString(file, section, key, ValueBufferSize));
}

std::string ReadWholeIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                              const std::string& key) {
  std::uint32_t size = ValueBufferSize;
  for (;;) {
    platform::ProfileRead read = profile.getString(file, section, key, size);
    // The call fills all but the last unit only when the value may go on.
    if (read.copied + 1 < size || size >= WholeValueLimit) return ValueOf(read);
    size = std::min(size * 4, WholeValueLimit);
  }
}

bool WriteIniValue(platform::Profile& profile, const std::string& file, const std::string& section,
                   const std::string& key, const std::string& value) {
  return profile.writeString(file, section, key, value);
}

}  // namespace quorvane::ini
