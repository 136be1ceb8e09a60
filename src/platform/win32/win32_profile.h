#pragma once
// The settings file through kernel32's profile functions, in the ANSI code
// page at the call as the program has always stored it.
#include <string>

#include "platform/profile.h"

namespace quorvane::platform::win32 {

class Win32Profile : public platform::Profile {
 public:
  Win32Profile() = default;

  std::string exeFolder() override;
  platform::ProfileRead getString(const std::string& file, const std::string& section, const std::string& key,
                                  std::uint32_t bufferSize) override;
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
};

}  // namespace quorvane::platform::win32
