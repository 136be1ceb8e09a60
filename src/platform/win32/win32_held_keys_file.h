#pragma once
// The held keys' file on Windows: read with CreateFileW and ReadFile; each
// wish written by a thread of its own into a copy beside the file that then
// takes the file's place (MoveFileExW), or the file deleted.
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/held_keys_file.h"

namespace quorvane::platform::win32 {

class Win32HeldKeysFile final : public platform::HeldKeysFile {
 public:
  Win32HeldKeysFile() = default;
  ~Win32HeldKeysFile() override;
  Win32HeldKeysFile(const Win32HeldKeysFile&) = delete;
  Win32HeldKeysFile& operator=(const Win32HeldKeysFile&) = delete;

  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override;
  void keep(const std::string& path, std::string bytes) override;
  void finish() override;

 private:
  struct Wish {
    std::string path;
    std::string bytes;
  };
  void run();
  static void carryOut(const Wish& wish);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Wish> wish_;
  bool busy_ = false;
  bool stopping_ = false;
  // Started with the first wish: most runs never hold a key.
  std::thread thread_;
};

}  // namespace quorvane::platform::win32
