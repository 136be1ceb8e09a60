#pragma once
// PLACEHOLDER: the in-memory settings files; the full version replaces this
// file and keeps the class name.
#include "platform/profile.h"

namespace quorvane::sim {

class SimProfile : public platform::Profile {
 public:
  std::string exeFolder() override { return folder; }
  platform::ProfileRead getString(const std::string&, const std::string&, const std::string&,
                                  std::uint32_t bufferSize) override {
    return {std::string(bufferSize, '\0'), 0};
  }
  bool writeString(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return true;
  }
  std::string folder = "C:\\Games\\Quorvane";
};

}  // namespace quorvane::sim
