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
  const std::string ansiFile = Utf8ToAnsi(file);
  const std::string ansiSection = Utf8ToAnsi(section);
  const std::string ansiKey = Utf8ToAnsi(key);
  std::string buffer(bufferSize, '\0');
  // No default string: a null pointer, so a missing value leaves the buffer empty.
  const DWORD copied = ::GetPrivateProfileStringA(ansiSection.c_str(), ansiKey.c_str(), nullptr, buffer.data(),
                                                  bufferSize, ansiFile.c_str());
  return {AnsiToUtf8(buffer), copied};
}

bool Win32Profile::writeString(const std::string& file, const std::string& section, const std::string& key,
                               const std::string& value) {
  // The call itself cannot be trusted with a text it cannot convert: it
  // reports success and writes stray memory in its place (or deletes the
  // key), so such a write is refused before the call.
  std::string ansi[4];
  const std::string* texts[4] = {&file, &section, &key, &value};
  for (int i = 0; i < 4; ++i) {
    // Measured up to a NUL, where the call's C string ends.
    if (std::string_view(*texts[i]).substr(0, texts[i]->find('\0')).size() > MaxProfileTextBytes) return false;
    ansi[i] = Utf8ToAnsi(*texts[i]);
    if (ansi[i].empty() && !texts[i]->empty()) return false;  // the conversion failed
  }
  return ::WritePrivateProfileStringA(ansi[1].c_str(), ansi[2].c_str(), ansi[3].c_str(), ansi[0].c_str()) != 0;
}

}  // namespace quorvane::platform::win32
