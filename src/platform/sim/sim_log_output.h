#pragma once
// The diagnostic log's output on the simulated desktop: files kept as byte
// strings by path, a clock the test sets, and a writer that runs only when
// the test says so, so that a test sees what waits in between.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log_output.h"

namespace quorvane::sim {

class SimLogOutput final : public platform::LogOutput {
 public:
  // --- platform::LogOutput
  platform::LogTime now() noexcept override { return time; }
  std::optional<std::uint64_t> fileSize(const std::string& path) override;
  bool append(const std::string& path, std::string_view bytes) override;
  bool replace(const std::string& from, const std::string& to) override;
  bool startWriter(std::function<void()> drain) override;
  void wakeWriter() noexcept override;
  void stopWriter() override;

  // --- the test's side
  // The writer runs its drain, when it was woken since its last run. False when it did not run.
  bool runWriter();
  bool writerRunning() const { return static_cast<bool>(drain_); }
  bool writerWoken() const { return woken_.load(); }
  // The file's bytes; nullopt when there is no such file.
  std::optional<std::string> file(const std::string& path) const;

  platform::LogTime time{2026, 3, 14, 9, 26, 53, 589};
  std::map<std::string, std::string> files;
  // Failure switches: appends write nothing, renames move nothing, the writer cannot start.
  bool failAppends = false;
  bool failReplaces = false;
  bool failStart = false;
  int appendCalls = 0;

 private:
  std::function<void()> drain_;
  std::atomic<bool> woken_{false};
};

}  // namespace quorvane::sim
