#include "platform/win32/win32_held_keys_file.h"

#include <utility>

#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

Win32HeldKeysFile::~Win32HeldKeysFile() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

std::optional<std::string> Win32HeldKeysFile::read(const std::string& path, std::size_t maxBytes) {
  UniqueFileHandle file(::CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes(maxBytes, '\0');
  std::size_t got = 0;
  while (got < maxBytes) {
    DWORD read = 0;
    if (!::ReadFile(file.get(), bytes.data() + got, static_cast<DWORD>(maxBytes - got), &read, nullptr))
      return std::nullopt;
    if (read == 0) break;
    got += read;
  }
  bytes.resize(got);
  return bytes;
}

void Win32HeldKeysFile::keep(const std::string& path, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    wish_ = Wish{path, std::move(bytes)};
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { run(); });
      } catch (...) {
        // No thread: the wish is carried out here, late rather than never.
        const Wish wish = std::move(*wish_);
        wish_.reset();
        carryOut(wish);
        return;
      }
    }
  }
  changed_.notify_all();
}

void Win32HeldKeysFile::finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return (!wish_ && !busy_) || !thread_.joinable(); });
}

void Win32HeldKeysFile::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return wish_.has_value() || stopping_; });
    if (!wish_) return;
    const Wish wish = std::move(*wish_);
    wish_.reset();
    busy_ = true;
    lock.unlock();
    carryOut(wish);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

void Win32HeldKeysFile::carryOut(const Wish& wish) {
  const std::wstring path = Utf8ToWide(wish.path);
  if (wish.bytes.empty()) {
    ::DeleteFileW(path.c_str());
    return;
  }
  // A copy that then takes the file's place: a kill in between leaves one or the other whole.
  const std::wstring copy = path + L".new";
  {
    UniqueFileHandle file(
        ::CreateFileW(copy.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    DWORD written = 0;
    if (!::WriteFile(file.get(), wish.bytes.data(), static_cast<DWORD>(wish.bytes.size()), &written, nullptr) ||
        written != wish.bytes.size()) {
      file.reset();
      ::DeleteFileW(copy.c_str());
      return;
    }
  }
  if (!::MoveFileExW(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) ::DeleteFileW(copy.c_str());
}

}  // namespace quorvane::platform::win32
