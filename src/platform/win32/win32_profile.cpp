#include "platform/win32/win32_profile.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"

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

platform::FileError ErrorOf(DWORD error) {
  switch (error) {
    case ERROR_SUCCESS: return platform::FileError::None;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return platform::FileError::NotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return platform::FileError::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return platform::FileError::InUse;
    case ERROR_CANT_RESOLVE_FILENAME: return platform::FileError::LinkLoop;
    default: return platform::FileError::Other;
  }
}

platform::FileError LastError() { return ErrorOf(::GetLastError()); }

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

bool Win32Profile::deleteSection(const std::string& file, const std::string& section) {
  const std::wstring wideFile = Utf8ToWide(file);
  const std::wstring wideSection = Utf8ToWide(section);
  return ::WritePrivateProfileStringW(wideSection.c_str(), nullptr, nullptr, wideFile.c_str()) != 0;
}

std::vector<std::string> Win32Profile::sectionNames(const std::string& file) {
  const std::wstring wideFile = Utf8ToWide(file);
  // The names come as one block, each ended by a NUL and the block by a
  // second; a block that did not fit is reported as two units short.
  std::wstring buffer(4096, L'\0');
  DWORD copied = 0;
  for (;;) {
    copied = ::GetPrivateProfileSectionNamesW(buffer.data(), static_cast<DWORD>(buffer.size()), wideFile.c_str());
    if (copied + 2 < buffer.size() || buffer.size() >= 1024 * 1024) break;
    buffer.assign(buffer.size() * 4, L'\0');
  }
  std::vector<std::string> names;
  const std::wstring_view block(buffer.data(), std::min<std::size_t>(copied, buffer.size()));
  for (std::size_t start = 0; start < block.size();) {
    std::size_t end = block.find(L'\0', start);
    if (end == std::wstring_view::npos) end = block.size();
    if (end > start) names.push_back(WideToUtf8(block.substr(start, end - start)));
    start = end + 1;
  }
  return names;
}

platform::FileLook Win32Profile::lookAtFile(const std::string& path) {
  const std::wstring widePath = Utf8ToWide(path);
  const DWORD attributes = ::GetFileAttributesW(widePath.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const platform::FileError error = LastError();
    if (error == platform::FileError::NotFound) return {platform::FileState::Missing, false};
    if (error == platform::FileError::LinkLoop) return {platform::FileState::LinkLoop, false};
    return {platform::FileState::Unreadable, false};
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {platform::FileState::Folder, false};
  const bool readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  // Shares everything, so this look never stands in anyone's way.
  UniqueFileHandle file(::CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    if (LastError() == platform::FileError::NotFound) return {platform::FileState::Missing, false};
    return {platform::FileState::Unreadable, readOnly};
  }
  // A file opened by another program may still have its bytes locked.
  char byte = 0;
  DWORD read = 0;
  if (!::ReadFile(file.get(), &byte, 1, &read, nullptr)) return {platform::FileState::Unreadable, readOnly};
  return {platform::FileState::Readable, readOnly};
}

platform::FileError Win32Profile::copyFile(const std::string& from, const std::string& to) {
  const std::wstring wideFrom = Utf8ToWide(from);
  const std::wstring wideTo = Utf8ToWide(to);
  if (::CopyFileW(wideFrom.c_str(), wideTo.c_str(), FALSE)) return platform::FileError::None;
  return LastError();
}

platform::FileError Win32Profile::replaceFile(const std::string& replacement, const std::string& target) {
  const std::wstring wideReplacement = Utf8ToWide(replacement);
  const std::wstring wideTarget = Utf8ToWide(target);
  if (::MoveFileExW(wideReplacement.c_str(), wideTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return platform::FileError::None;
  return LastError();
}

void Win32Profile::deleteFile(const std::string& path) {
  const std::wstring widePath = Utf8ToWide(path);
  ::DeleteFileW(widePath.c_str());
}

platform::FileBytes Win32Profile::readFile(const std::string& path) {
  const std::wstring widePath = Utf8ToWide(path);
  UniqueFileHandle file(::CreateFileW(widePath.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return {LastError(), {}};
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size)) return {LastError(), {}};
  // A settings file is small; one past a few hundred megabytes is no settings file.
  constexpr LONGLONG Largest = 256LL * 1024 * 1024;
  if (size.QuadPart > Largest) return {platform::FileError::Other, {}};
  platform::FileBytes result;
  result.bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < result.bytes.size()) {
    DWORD got = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(result.bytes.size() - done, 1u << 20));
    if (!::ReadFile(file.get(), result.bytes.data() + done, want, &got, nullptr)) return {LastError(), {}};
    if (got == 0) break;  // shorter than its size said: what is there
    done += got;
  }
  result.bytes.resize(done);
  return result;
}

platform::FileError Win32Profile::writeFile(const std::string& path, std::string_view bytes) {
  const std::wstring widePath = Utf8ToWide(path);
  UniqueFileHandle file(
      ::CreateFileW(widePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return LastError();
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD put = 0;
    const auto want = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    if (!::WriteFile(file.get(), bytes.data() + done, want, &put, nullptr)) return LastError();
    if (put == 0) return platform::FileError::Other;
    done += put;
  }
  if (!::FlushFileBuffers(file.get())) return LastError();
  return platform::FileError::None;
}

std::string Win32Profile::toAnsi(std::string_view utf8) { return Utf8ToAnsi(utf8); }

std::string Win32Profile::fromAnsi(std::string_view bytes) { return AnsiToUtf8(bytes); }

platform::FinalPath Win32Profile::finalPath(const std::string& path) {
  const std::wstring widePath = Utf8ToWide(path);
  // No access asked for: the open only follows the links.
  UniqueFileHandle file(::CreateFileW(widePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file) {
    const platform::FileError error = LastError();
    if (error == platform::FileError::LinkLoop) return {error, path};
    return {platform::FileError::None, path};  // missing or held: the path as it is
  }
  std::wstring resolved(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(file.get(), resolved.data(), static_cast<DWORD>(resolved.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {platform::FileError::None, path};
    if (n < resolved.size()) {
      resolved.resize(n);
      break;
    }
    resolved.resize(n + 1);
  }
  // The answer comes in the long-path form: "\\?\C:\..." or "\\?\UNC\server\...".
  constexpr std::wstring_view Unc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view Long = L"\\\\?\\";
  if (resolved.starts_with(Unc)) resolved = L"\\\\" + resolved.substr(Unc.size());
  else if (resolved.starts_with(Long)) resolved = resolved.substr(Long.size());
  return {platform::FileError::None, WideToUtf8(resolved)};
}

void Win32Profile::pause(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

}  // namespace quorvane::platform::win32
