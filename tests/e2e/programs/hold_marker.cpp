// Holds the program's single-instance marker as a copy that is ending
// would, and lets it go once a copy started meanwhile waits for it:
//   hold_marker.exe [--name Quorvane] [--seconds 60]
// Prints "held" once it holds the marker, "found" when another process
// holds it too (a copy has reached its check), "waiting" when that one has
// let go of its own hold again (it waits for the marker to go), then
// "released" as it lets go. Ends 0 after "released"; 1 when the marker was
// taken already; 2 when no copy came to wait within the seconds given (it
// lets go then too).
#include <windows.h>

#include <cstdio>
#include <string>

#include "e2e_args.h"
#include "platform/win32/unique_handle.h"

namespace {

// What NtQueryObject tells of an object: how many handles are open on it.
struct ObjectBasicInformation {
  ULONG attributes;
  ACCESS_MASK grantedAccess;
  ULONG handleCount;
  ULONG pointerCount;
  ULONG reserved[10];
};
using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);

void Say(const char* what) {
  std::printf("%s\n", what);
  std::fflush(stdout);
}

}  // namespace

int main() {
  std::wstring name = L"Quorvane";
  int seconds = 60;
  if (!quorvane::e2e::Args("hold_marker").option(L"--name", name).option(L"--seconds", seconds, 1).parse()) return 3;
  const auto query = reinterpret_cast<QueryObject>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
  if (!query) return 3;
  quorvane::platform::win32::UniqueKernelHandle marker(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
  if (!marker || GetLastError() == ERROR_ALREADY_EXISTS) {
    Say("taken");
    return 1;
  }
  Say("held");
  const auto handles = [&] {
    ObjectBasicInformation info{};
    ULONG got = 0;
    return query(marker.get(), 0 /* ObjectBasicInformation */, &info, sizeof info, &got) == 0 ? info.handleCount : 0;
  };
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  bool found = false;
  while (GetTickCount64() < deadline) {
    const ULONG open = handles();
    if (!found && open >= 2) {
      found = true;
      Say("found");
    } else if (found && open == 1) {
      Say("waiting");
      marker.reset();
      Say("released");
      return 0;
    }
    Sleep(1);
  }
  return 2;
}
