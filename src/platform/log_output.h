#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::platform {

// A moment of the local clock, to the millisecond: a log line's stamp.
struct LogTime {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t millisecond = 0;
  bool operator==(const LogTime&) const = default;
};

// What the diagnostic log needs of the system: the time of each line, a
// file to append to, and a writer that runs on a thread of its own, so that
// the threads that report (the hook's among them) never wait for a disk.
class LogOutput {
 public:
  virtual ~LogOutput() = default;

  // The local time now. Any thread; never blocks, never allocates.
  virtual LogTime now() noexcept = 0;

  // --- the file; called by the writer only
  // The file's size in bytes; nullopt when it does not exist or cannot be looked at.
  virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
  // Appends `bytes` at the file's end, creating the file when it is missing;
  // false when not all of them were written.
  virtual bool append(const std::string& path, std::string_view bytes) = 0;
  // Renames file `from` to `to`, replacing a file `to`; false when it failed.
  virtual bool replace(const std::string& from, const std::string& to) = 0;

  // --- the writer
  // From now on `drain` runs on the writer's own thread after wakeWriter(),
  // one run for any number of wakes meanwhile. False when there is no such
  // thread; nothing runs then.
  virtual bool startWriter(std::function<void()> drain) = 0;
  // Any thread; never blocks, never allocates. Nothing happens while no writer runs.
  virtual void wakeWriter() noexcept = 0;
  // `drain` runs once more, for what was handed over before, then the
  // writer ends; returns when it has ended.
  virtual void stopWriter() = 0;
};

}  // namespace quorvane::platform
