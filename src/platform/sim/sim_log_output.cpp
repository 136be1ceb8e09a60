#include "platform/sim/sim_log_output.h"

#include <utility>

namespace quorvane::sim {

std::optional<std::uint64_t> SimLogOutput::fileSize(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second.size();
}

bool SimLogOutput::append(const std::string& path, std::string_view bytes) {
  ++appendCalls;
  if (failAppends) return false;
  files[path].append(bytes);
  return true;
}

bool SimLogOutput::replace(const std::string& from, const std::string& to) {
  const auto it = files.find(from);
  if (failReplaces || it == files.end()) return false;
  std::string bytes = std::move(it->second);
  files.erase(it);
  files[to] = std::move(bytes);
  return true;
}

bool SimLogOutput::startWriter(std::function<void()> drain) {
  if (failStart) return false;
  drain_ = std::move(drain);
  return true;
}

void SimLogOutput::wakeWriter() noexcept {
  if (drain_) woken_.store(true);
}

void SimLogOutput::stopWriter() {
  if (!drain_) return;
  const std::function<void()> last = std::move(drain_);
  drain_ = nullptr;
  woken_.store(false);
  last();
}

bool SimLogOutput::runWriter() {
  if (!drain_ || !woken_.exchange(false)) return false;
  drain_();
  return true;
}

std::optional<std::string> SimLogOutput::file(const std::string& path) const {
  const auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

}  // namespace quorvane::sim
