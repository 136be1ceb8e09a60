#include "trace/rotating_file.h"

#include <utility>

namespace quorvane::trace {

RotatingFile::RotatingFile(platform::LogOutput& output, std::string path, std::uint64_t limitBytes)
    : output_(output), path_(std::move(path)), limit_(limitBytes) {}

std::uint64_t RotatingFile::size() {
  if (!size_) size_ = output_.fileSize(path_).value_or(0);
  return *size_;
}

std::size_t RotatingFile::write(std::span<const std::string> lines) {
  std::size_t lost = 0;
  std::string pending;
  std::size_t pendingLines = 0;
  const auto flush = [&] {
    if (pendingLines == 0) return;
    if (output_.append(path_, pending)) {
      size_ = size() + pending.size();
    } else {
      size_.reset();
      lost += pendingLines;
    }
    pending.clear();
    pendingLines = 0;
  };
  for (const std::string& line : lines) {
    if (size() + pending.size() + line.size() > limit_ && size() + pending.size() > 0) {
      flush();
      if (size() > 0) {
        // A full file that cannot be renamed (open in a program that
        // forbids it) takes no more lines: the bound holds.
        if (!output_.replace(path_, previousPath())) {
          ++lost;
          continue;
        }
        size_ = 0;
      }
    }
    pending += line;
    ++pendingLines;
  }
  flush();
  return lost;
}

}  // namespace quorvane::trace
