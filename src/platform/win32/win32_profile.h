#pragma once
// The settings file through kernel32's wide profile functions: the path and
// the texts go as UTF-16, so a program folder named outside the ANSI code
// page still finds its file. The system keeps the file itself in the ANSI
// code page, as the program has always stored it: a new file gets no UTF-16
// mark, and an existing ANSI file stays ANSI.
#include <string>
#include <string_view>
#include <vector>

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
  bool deleteSection(const std::string& file, const std::string& section) override;
  std::vector<std::string> sectionNames(const std::string& file) override;
  platform::FileLook lookAtFile(const std::string& path) override;
  platform::FileError copyFile(const std::string& from, const std::string& to) override;
  platform::FileError replaceFile(const std::string& replacement, const std::string& target) override;
  void deleteFile(const std::string& path) override;
  platform::FileBytes readFile(const std::string& path) override;
  platform::FileError writeFile(const std::string& path, std::string_view bytes) override;
  std::string toAnsi(std::string_view utf8) override;
  std::string fromAnsi(std::string_view bytes) override;
  platform::FinalPath finalPath(const std::string& path) override;
  void pause(std::uint32_t milliseconds) override;
};

}  // namespace quorvane::platform::win32
