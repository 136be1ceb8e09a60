// Key names as they come back from a settings file or a key field: any text
// looks up to "no key" (-1) or to a code whose own name is that text (or one
// of the few second spellings the table accepts), and every 16-bit code that
// has a name comes back from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bindings/key_names.h"

namespace {

using quorvane::key_names::KeyCodeToName;
using quorvane::key_names::KeyNameToCode;

void Require(bool condition) {
  if (!condition) std::abort();
}

// Second spellings accepted on the way in, never written.
constexpr std::string_view SecondSpellings[] = {"Separate", ":", ",", "`", "{", "|", "}", "\""};

bool IsSecondSpelling(std::string_view name) {
  for (std::string_view s : SecondSpellings)
    if (s == name) return true;
  return false;
}

// Once per run: names are a pure function of the code, so checking all of
// them on every input would only slow the search down.
bool EveryNamedCodeRoundTrips() {
  for (int c = INT16_MIN; c <= INT16_MAX; ++c) {
    const auto code = static_cast<std::int16_t>(c);
    const std::string name = KeyCodeToName(code);
    if (name == "Err") continue;
    Require(KeyNameToCode(name) == code);
  }
  for (std::string_view s : SecondSpellings) Require(KeyNameToCode(s) >= 0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool checked = EveryNamedCodeRoundTrips();
  Require(checked);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int16_t code = KeyNameToCode(text);
  if (code == -1) return 0;
  Require(code >= 0);
  const std::string name = KeyCodeToName(code);
  Require(name != "Err");
  Require(name == text || IsSecondSpelling(text));
  // The name written for a code found by its second spelling leads back too.
  Require(KeyNameToCode(name) == code);
  return 0;
}
