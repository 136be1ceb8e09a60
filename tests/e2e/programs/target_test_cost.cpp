// Times the target test (which window is in front, which process owns it,
// which executable that process runs, is it in the target list) with the
// real Windows calls:
//   target_test_cost.exe <target exe name> [calls]
// Prints "calls=<n> result=<0|1> median_us=<x> mean_us=<y> max_us=<z>".
#include "engine/mLowLevelMouHook.h"
#include "shell/FrmMain.h"
#include "targets/mEnumWindows.h"

#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e_args.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_system.h"

using namespace quorvane;

int main() {
  std::wstring targetName;
  int calls = 2000;
  if (!e2e::Args("target_test_cost").positional("target exe name", targetName).positional("calls", calls, false, 1).parse())
    return 1;
  const std::string target = platform::win32::WideToUtf8(targetName);

  platform::win32::Win32System sys(GetModuleHandleW(nullptr));
  shell::FrmMain frm(sys.system);
  frm.lstWindows.addItem("war3.exe");
  frm.lstWindows.addItem(target);

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // The first call brings the hidden picker into existence: not timed.
  bool result = mEnumWindows::IsForegroundTarget(frm);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(calls));
  for (int i = 0; i < calls; ++i) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    result = mEnumWindows::IsForegroundTarget(frm);
    QueryPerformanceCounter(&b);
    times.push_back(static_cast<double>(b.QuadPart - a.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart));
  }
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  std::printf("calls=%d result=%d median_us=%.2f mean_us=%.2f max_us=%.2f\n", calls, result ? 1 : 0,
              times[times.size() / 2], sum / static_cast<double>(times.size()), times.back());
  std::fflush(stdout);
  return 0;
}
