// Any bytes as a profile file, read and written through the program's own
// ReadIniValue, ReadWholeIniValue and WriteIniValue: every read gives clean
// text (a plain one of at most 254 UTF-16 units), a write changes the value
// of its own key and of no other, and a value longer than a profile value
// can be is refused and changes no byte of the file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile.h"
#include "platform/sim/sim_profile.h"
#include "settings/ini_file.h"
#include "settings/ini_read.h"
#include "text/utf8.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

const std::array<const char*, 2> Sections = {"Quorvane", "Main"};
const std::array<const char*, 4> Keys = {"cb0", "Windows", "svWaitTime", "A"};
using Grid = std::array<std::array<std::string, Keys.size()>, Sections.size()>;

Grid ReadAll(quorvane::platform::Profile& profile, const std::string& path) {
  Grid g;
  for (std::size_t s = 0; s < Sections.size(); ++s)
    for (std::size_t k = 0; k < Keys.size(); ++k) {
      std::string v = quorvane::ini::ReadIniValue(profile, path, Sections[s], Keys[k]);
      Require(v.size() <= 254 * 4 && v.find('\0') == std::string::npos && quorvane::text::IsValidUtf8(v));
      // The target list is read whole. A byte the code page lacks reads as
      // three: a whole value this short was not cut by the plain read.
      if (std::string_view(Keys[k]) == "Windows") {
        const std::string whole = quorvane::ini::ReadWholeIniValue(profile, path, Sections[s], Keys[k]);
        Require(whole.find('\0') == std::string::npos && quorvane::text::IsValidUtf8(whole));
        if (whole.size() <= 254 / 3) Require(whole == v);
      }
      g[s][k] = std::move(v);
    }
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quorvane::sim::SimProfile profile;
  const std::string path = "C:\\Games\\Quorvane\\Quorvane.ini";
  profile.setFile(path, std::string(reinterpret_cast<const char*>(data), size));

  const std::array<std::string, 5> values = {"2", "", "魔兽争霸.exe|war3.exe|", std::string(300, 'x'),
                                             std::string(quorvane::platform::MaxProfileTextBytes + 1, 'y')};
  Grid expected = ReadAll(profile, path);
  // The input also picks which key each write goes to, so every key meets every file.
  for (std::size_t w = 0; w < values.size(); ++w) {
    const std::size_t pick = size ? data[w % size] : w;
    const std::size_t s = pick % Sections.size();
    const std::size_t k = (pick / Sections.size()) % Keys.size();
    const std::string before = profile.file(path).value_or("");
    const bool written = quorvane::ini::WriteIniValue(profile, path, Sections[s], Keys[k], values[w]);
    Require(written == (values[w].size() <= quorvane::platform::MaxProfileTextBytes));
    if (written) expected[s][k] = values[w].substr(0, 254);
    else Require(profile.file(path).value_or("") == before);
    Require(ReadAll(profile, path) == expected);
  }
  return 0;
}
