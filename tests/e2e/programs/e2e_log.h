#pragma once
// What the probe and the engine host share: one microsecond clock for every
// process, so their logs can be compared, and an append-only log file whose
// lines are on disk as soon as they are written.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/win32/unique_handle.h"

namespace quorvane::e2e {

// QueryPerformanceCounter in microseconds.
inline std::int64_t NowMicroseconds() {
  LARGE_INTEGER freq{}, count{};
  ::QueryPerformanceFrequency(&freq);
  ::QueryPerformanceCounter(&count);
  const std::int64_t f = freq.QuadPart > 0 ? freq.QuadPart : 1;
  return count.QuadPart / f * 1000000 + count.QuadPart % f * 1000000 / f;
}

class LogFile {
 public:
  LogFile() = default;
  // An empty path gives a log that writes nothing.
  explicit LogFile(const std::wstring& path) {
    if (!path.empty())
      file_.reset(::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  explicit operator bool() const { return static_cast<bool>(file_); }

  // Unbuffered: the line is on disk when the call returns. The tests read
  // while the program still holds the file open.
  void line(const std::string& text) {
    if (!file_) return;
    const std::string out = text + "\r\n";
    DWORD written = 0;
    ::WriteFile(file_.get(), out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  }

 private:
  platform::win32::UniqueFileHandle file_;
};

}  // namespace quorvane::e2e
