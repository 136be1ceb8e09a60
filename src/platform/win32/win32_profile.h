#pragma once
// The settings file through kernel32's wide profile functions: the path and
// the texts go as UTF-16, so a program folder named outside the ANSI code
// page still finds its file. The system keeps the file itself in the ANSI
// code page, as the program has always stored it: a new file gets no UTF-16
// mark, and an existing ANSI file stays ANSI.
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
