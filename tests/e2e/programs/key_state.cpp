// What the system sees of keys, as GetAsyncKeyState reports it to any program:
//   key_state.exe --key <virtual-key code> [--key ...]
// Prints "<code>=1" for a key down, "<code>=0" for one up, one a line.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e_args.h"

int main() {
  std::vector<int> keys;
  const bool parsed = quorvane::e2e::Args("key_state")
                          .each(L"--key",
                                [&keys](const std::wstring& v) {
                                  const std::optional<long> n = quorvane::e2e::ParseNumber(v);
                                  if (!n || *n < 1 || *n > 254) return false;
                                  keys.push_back(static_cast<int>(*n));
                                  return true;
                                })
                          .parse();
  if (!parsed || keys.empty()) return 1;
  for (const int vk : keys) std::printf("%d=%d\n", vk, (::GetAsyncKeyState(vk) & 0x8000) != 0 ? 1 : 0);
  std::fflush(stdout);
  return 0;
}
