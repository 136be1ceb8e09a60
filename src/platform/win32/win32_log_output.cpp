#include "platform/win32/win32_log_output.h"

#include <algorithm>
#include <utility>

#include "platform/win32/text_encoding.h"

namespace quorvane::platform::win32 {

Win32LogOutput::Win32LogOutput() : wake_(::CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

Win32LogOutput::~Win32LogOutput() { stopWriter(); }

LogTime Win32LogOutput::now() noexcept {
  SYSTEMTIME t{};
  ::GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::optional<std::uint64_t> Win32LogOutput::fileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(Utf8ToWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

bool Win32LogOutput::append(const std::string& path, std::string_view bytes) {
  // Shared every way: a viewer may hold the file open, and the user may delete it meanwhile.
  UniqueFileHandle file(::CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
    DWORD written = 0;
    if (!::WriteFile(file.get(), bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool Win32LogOutput::replace(const std::string& from, const std::string& to) {
  return ::MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

bool Win32LogOutput::startWriter(std::function<void()> drain) {
  if (!wake_ || thread_.joinable()) return false;
  drain_ = std::move(drain);
  stopping_.store(false);
  try {
    thread_ = std::thread([this] { run(); });
  } catch (...) {
    drain_ = nullptr;
    return false;
  }
  running_.store(true);
  return true;
}

void Win32LogOutput::wakeWriter() noexcept {
  if (running_.load()) ::SetEvent(wake_.get());
}

void Win32LogOutput::stopWriter() {
  if (!thread_.joinable()) return;
  running_.store(false);
  stopping_.store(true);
  ::SetEvent(wake_.get());
  thread_.join();
  drain_ = nullptr;
}

void Win32LogOutput::run() {
  // Writing a file may wait on the disk; the program's other threads come first.
  ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
  for (;;) {
    ::WaitForSingleObject(wake_.get(), INFINITE);
    // Read before the drain: the drain after a stop request writes what came before it.
    const bool last = stopping_.load();
    try {
      drain_();
    } catch (...) {
      // Nothing may end this thread but a stop; the log counts what it lost.
    }
    if (last) return;
  }
}

}  // namespace quorvane::platform::win32
