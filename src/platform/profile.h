#pragma once
#include <cstdint>
#include <string>

namespace quorvane::platform {

// What GetPrivateProfileStringA left: the whole buffer, turned to UTF-8 (NULs
// and all), and the count of ANSI bytes the call reported copying.
struct ProfileRead {
  std::string buffer;
  std::uint32_t copied = 0;
};

// The settings file (kernel32 profile functions, ANSI code page at the call).
class Profile {
 public:
  virtual ~Profile() = default;
  // The folder of the running executable as the system reports it: a drive
  // root with its backslash, other folders without one.
  virtual std::string exeFolder() = 0;
  // GetPrivateProfileStringA(section, key, NULL, buffer, bufferSize, file).
  virtual ProfileRead getString(const std::string& file, const std::string& section, const std::string& key,
                                std::uint32_t bufferSize) = 0;
  // WritePrivateProfileStringA(section, key, value, file); false when it failed.
  virtual bool writeString(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

}  // namespace quorvane::platform
