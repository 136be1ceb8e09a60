#pragma once
// The diagnostic log's output on Windows: the local clock, a file appended to
// with CreateFileW and WriteFile (opened for each batch, so the user may
// read, move or delete it while the program runs), and a writer thread that
// waits on an event.
#include <windows.h>

#include <atomic>
#include <functional>
#include <thread>

#include "platform/log_output.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

class Win32LogOutput final : public platform::LogOutput {
 public:
  Win32LogOutput();
  ~Win32LogOutput() override;
  Win32LogOutput(const Win32LogOutput&) = delete;
  Win32LogOutput& operator=(const Win32LogOutput&) = delete;

  LogTime now() noexcept override;
  std::optional<std::uint64_t> fileSize(const std::string& path) override;
  bool append(const std::string& path, std::string_view bytes) override;
  bool replace(const std::string& from, const std::string& to) override;

  bool startWriter(std::function<void()> drain) override;
  void wakeWriter() noexcept override;
  void stopWriter() override;

 private:
  void run();

  UniqueKernelHandle wake_;
  std::function<void()> drain_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace quorvane::platform::win32
