#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace quorvane::platform {

// A small file beside the settings that names the keys the program holds
// down, for as long as it holds any: a process ended hard runs no code of
// its own, so the next copy reads the file at its start and lets those keys
// go. Written by a thread of the platform's, so that the thread the hook
// runs on never waits for a disk.
class HeldKeysFile {
 public:
  virtual ~HeldKeysFile() = default;
  // At most `maxBytes` of the file; none when it is missing or cannot be read.
  virtual std::optional<std::string> read(const std::string& path, std::size_t maxBytes) = 0;
  // Any thread; returns at once. The file is to hold `bytes` from now on, or
  // to go when they are empty; the latest wish wins. A process ended in the
  // middle leaves the file as it was before or after, never a mix.
  virtual void keep(const std::string& path, std::string bytes) = 0;
  // Returns once every wish made before is carried out (the end of the program).
  virtual void finish() = 0;
};

}  // namespace quorvane::platform
