#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/log_output.h"

namespace quorvane::trace {

// The log's file, bounded in size: when the next line would take it past the
// limit, the file becomes the one previous file (its name and ".1", in place
// of an older one) and the line starts a fresh file. So the log never takes
// more than twice the limit on the disk, and the latest lines are always in
// the file of the plain name. A line longer than the limit on its own still
// gets a fresh file of its own; the log's lines are far shorter.
class RotatingFile {
 public:
  RotatingFile(platform::LogOutput& output, std::string path, std::uint64_t limitBytes);

  // Appends the lines (each ending in its line break) in as few calls as the limit
  // allows. Returns how many of them were not written: an append that
  // failed, or a file that was full and could not be renamed, loses its lines.
  std::size_t write(std::span<const std::string> lines);

  const std::string& path() const { return path_; }
  std::string previousPath() const { return path_ + ".1"; }
  std::uint64_t limit() const { return limit_; }

 private:
  // The file's size as last known; asked of the system when not known.
  std::uint64_t size();

  platform::LogOutput& output_;
  std::string path_;
  std::uint64_t limit_;
  // Unknown at first and after a failed append (part of it may have landed).
  std::optional<std::uint64_t> size_;
};

}  // namespace quorvane::trace
