// The shared table of profile-file cases against kernel32's own profile
// functions, through the program's ReadIniValue and WriteIniValue. Prints
// one line per case and exits with the number of failed reads.
//
//   profile_cases.exe <folder>     (each case gets its own file there)
#include <windows.h>

#include <cstdio>
#include <string>

#include "../../shared/profile_cases.h"
#include "e2e_args.h"
#include "platform/profile.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_profile.h"
#include "settings/ini_file.h"
#include "settings/ini_read.h"

namespace {

using namespace quorvane;
using platform::win32::UniqueFileHandle;

bool PutFile(const std::string& path, const std::string& bytes) {
  UniqueFileHandle file(::CreateFileW(platform::win32::Utf8ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  DWORD written = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

}  // namespace

int main() {
  std::wstring folderName = L".";
  if (!e2e::Args("profile_cases").positional("folder", folderName, false).parse()) return 2;
  const std::string folder = platform::win32::WideToUtf8(folderName);
  platform::win32::Win32Profile profile;
  int failures = 0;

  // The executable's folder as the settings path is built from it.
  const std::string iniPath = ini::IniPathFor(profile);
  const std::size_t cut = iniPath.rfind("\\Quorvane.ini");
  if (cut == std::string::npos || cut + 13 != iniPath.size() || (cut > 0 && iniPath[cut - 1] == '\\')) {
    std::printf("FAIL settings path \"%s\"\n", iniPath.c_str());
    ++failures;
  }

  int number = 0;
  for (const auto& c : profile_cases::Cases()) {
    // A file of its own per case: the system may keep a recently used
    // profile file cached, and the cases must not meet through it.
    const std::string path = folder + "\\case" + std::to_string(++number) + ".ini";
    const auto result = profile_cases::Run(c, profile, path, [&](const profile_cases::Case& k) {
      ::DeleteFileW(platform::win32::Utf8ToWide(path).c_str());
      if (k.fileExists && !PutFile(path, k.fileBytes)) std::printf("  could not write %s\n", path.c_str());
    });
    std::printf("%s %s\n", result.empty() ? "PASS" : "FAIL", c.name.c_str());
    for (const auto& f : result) std::printf("  %s\n", f.c_str());
    failures += static_cast<int>(result.size());
  }
  // The target list is read whole, past the 254-byte cut, double-byte text included.
  {
    const std::string path = folder + "\\whole.ini";
    std::string targets;
    for (int i = 0; i < 60; ++i) targets += "游戏" + std::to_string(i) + ".exe|";
    ::DeleteFileW(platform::win32::Utf8ToWide(path).c_str());
    ini::WriteIniValue(profile, path, "Quorvane", "Windows", targets);
    const std::string got = ini::ReadWholeIniValue(profile, path, "Quorvane", "Windows");
    const bool ok = got == targets;
    std::printf("%s a long target list is read whole (%zu of %zu bytes)\n", ok ? "PASS" : "FAIL", got.size(),
                targets.size());
    failures += ok ? 0 : 1;
  }
  // The longest value a write takes comes back whole; a longer one is
  // refused before the call and the value before it stays.
  {
    const std::string path = folder + "\\limit.ini";
    ::DeleteFileW(platform::win32::Utf8ToWide(path).c_str());
    std::string longest;
    for (int i = 0;; ++i) {
      const std::string piece = "游戏" + std::to_string(i) + ".exe|";
      if (longest.size() + piece.size() > platform::MaxProfileTextBytes - 2) break;
      longest += piece;
    }
    longest += std::string(platform::MaxProfileTextBytes - 1 - longest.size(), 'x') + "|";
    std::string lines;
    const bool written = ini::WriteIniValue(profile, path, "Quorvane", "Windows", longest);
    const bool whole = ini::ReadWholeIniValue(profile, path, "Quorvane", "Windows") == longest;
    for (std::size_t length :
         {std::size_t{32767}, std::size_t{32809}, std::size_t{65535}, std::size_t{65536}, std::size_t{70012}}) {
      const bool refused = !ini::WriteIniValue(profile, path, "Quorvane", "Windows", std::string(length, 'x'));
      const bool kept = ini::ReadWholeIniValue(profile, path, "Quorvane", "Windows") == longest;
      if (refused && kept) continue;
      lines += ' ';
      lines += std::to_string(length);
      lines += refused ? " changed the value" : " was written";
    }
    const bool ok = written && whole && lines.empty();
    std::printf("%s the longest value is kept whole and a longer one refused%s%s\n", ok ? "PASS" : "FAIL",
                written && whole ? "" : " (the longest value did not come back)", lines.c_str());
    failures += ok ? 0 : 1;
  }
  std::fflush(stdout);
  return failures;
}
