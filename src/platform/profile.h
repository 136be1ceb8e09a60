#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane::platform {

// What GetPrivateProfileStringA left: the whole buffer, turned to UTF-8 (NULs
// and all), and the count of ANSI bytes the call reported copying.
struct ProfileRead {
  std::string buffer;
  std::uint32_t copied = 0;
};

// The longest text, in UTF-8 bytes, a write takes as its value (or section,
// key or file name). The ANSI call turns each argument into a counted UTF-16
// string of at most 32,767 units with its NUL and 65,535 bytes; past that
// the system does not fail but writes what the failed conversion left, or
// deletes the key. A UTF-8 text never has fewer bytes than UTF-16 units or
// bytes in a double-byte code page, so this bound holds in any of them.
inline constexpr std::size_t MaxProfileTextBytes = 32766;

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
  // WritePrivateProfileStringA(section, key, value, file); false when it
  // failed. An argument longer than MaxProfileTextBytes, or one that cannot
  // be converted, is refused without a call: false, the file unchanged.
  virtual bool writeString(const std::string& file, const std::string& section, const std::string& key,
                           const std::string& value) = 0;
};

}  // namespace quorvane::platform
