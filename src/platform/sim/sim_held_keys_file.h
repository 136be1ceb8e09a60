#pragma once
// The held keys' file on the simulated desktop: files kept as byte strings
// by path, each wish carried out at once unless the test holds the writer
// back to show what a kill in between would leave.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/held_keys_file.h"

namespace quorvane::sim {

class SimHeldKeysFile final : public platform::HeldKeysFile {
 public:
  std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override {
    ++reads;
    const auto it = files.find(path);
    if (it == files.end() || unreadable) return std::nullopt;
    return it->second.substr(0, maxBytes);
  }
  void keep(const std::string& path, std::string bytes) override {
    wishes.emplace_back(path, std::move(bytes));
    if (!holdWriter) runWriter();
  }
  void finish() override { runWriter(); }

  // --- the test's side
  // The writer carries out the wishes made so far: only the latest counts.
  void runWriter() {
    if (wishes.empty()) return;
    auto [path, bytes] = std::move(wishes.back());
    wishes.clear();
    ++writes;
    if (bytes.empty()) files.erase(path);
    else files[path] = std::move(bytes);
  }

  std::map<std::string, std::string> files;
  std::vector<std::pair<std::string, std::string>> wishes;
  bool holdWriter = false;
  bool unreadable = false;
  int reads = 0;
  int writes = 0;
};

}  // namespace quorvane::sim
