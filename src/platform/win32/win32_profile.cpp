#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <string>
#include <string_view>

#include "platform/win32/text_encoding.h"

namespace quorvane::platform::win32 {

namespace {

// The executable's full path; the buffer grows past MAX_PATH for long paths.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace

std::string Win32Profile::exeFolder() {
  std::wstring path = ModulePath();
  const std::size_t slash = path.find_last_of(L'\\');
  if (slash == std::wstring::npos) return {};
  // A drive root keeps its backslash ("C:\"), any other folder loses it.
  path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);
  return WideToUtf8(path);
}

platform::ProfileRead Win32Profile::getString(const std::string& file, const std::string& section,
                                              const std::string& key, std::uint32_t bufferSize) {
  if (bufferSize == 0) return {};
  const std::wstring wideFile = Utf8ToWide(file);
  const std::wstring wideSection = Utf8ToWide(section);
  const std::wstring wideKey = Utf8ToWide(key);
  std::wstring buffer(bufferSize, L'\0');
  // No default string: a null pointer, so a missing value leaves the buffer empty.
  const DWORD copied = ::GetPrivateProfileStringW(wideSection.c_str(), wideKey.c_str(), nullptr, buffer.data(),
                                                  bufferSize, wideFile.c_str());
  return {WideToUtf8(buffer), copied};
}

bool Win32Profile::writeString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value) {
  // A text past the program's bound, or one the conversion gave up on, is
  // refused before the call: the file keeps what it had.
  std::wstring wide[4];
  const std::string* texts[4] = {&file, &section, &key, &value};
  for (int i = 0; i < 4; ++i) {
    // Measured up to a NUL, where the call's C string ends.
    if (std::string_view(*texts[i]).substr(0, texts[i]->find('\0')).size() > MaxProfileTextBytes) return false;
    wide[i] = Utf8ToWide(*texts[i]);
    if (wide[i].empty() && !texts[i]->empty()) return false;  // the conversion failed
  }
  // The system turns the value into the file's ANSI code page: a character
  // the code page lacks is stored as its default character ('?').
  return ::WritePrivateProfileStringW(wide[1].c_str(), wide[2].c_str(), wide[3].c_str(), wide[0].c_str()) != 0;
}

}  // namespace quorvane::platform::win32
