// Times the target gate's decision (which window is in front, which process
// owns it, which executable that process runs, is it in the target list) with
// the real Windows calls:
//   target_test_cost.exe <target exe name> [calls]
// Prints "calls=<n> result=<0|1> median_us=<x> mean_us=<y> max_us=<z>" for a
// decision that queries the process (a gate that has never seen it), then
// "hook_median_us=<x> hook_max_us=<y>" for the hook's look at an unchanged
// window in front.
#include "targets/target_gate.h"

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
  if (!e2e::Args("target_test_cost")
           .positional("target exe name", targetName)
           .positional("calls", calls, false, 1)
           .parse())
    return 1;
  const std::string target = platform::win32::WideToUtf8(targetName);

  platform::win32::Win32System sys(GetModuleHandleW(nullptr));
  const std::vector<std::string> targets{"war3.exe", target};

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const auto time = [&](auto&& call) {
    LARGE_INTEGER a, b;
    QueryPerformanceCounter(&a);
    call();
    QueryPerformanceCounter(&b);
    return static_cast<double>(b.QuadPart - a.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
  };
  bool result = false;
  std::vector<double> times, hookTimes;
  times.reserve(static_cast<std::size_t>(calls));
  hookTimes.reserve(static_cast<std::size_t>(calls));
  for (int i = 0; i < calls; ++i) {
    targets::TargetGate gate(sys.desktop);
    gate.setTargets(targets);
    times.push_back(time([&] { result = gate.judge(sys.desktop.foregroundWindow()).target; }));
    // What the hook itself asks: the window in front, nothing more.
    hookTimes.push_back(time([&] { (void)sys.desktop.foregroundWindow(); }));
  }
  double sum = 0;
  for (double t : times) sum += t;
  std::sort(times.begin(), times.end());
  std::sort(hookTimes.begin(), hookTimes.end());
  std::printf("calls=%d result=%d median_us=%.2f mean_us=%.2f max_us=%.2f\n", calls, result ? 1 : 0,
              times[times.size() / 2], sum / static_cast<double>(times.size()), times.back());
  std::printf("hook_median_us=%.2f hook_max_us=%.2f\n", hookTimes[hookTimes.size() / 2], hookTimes.back());
  std::fflush(stdout);
  return 0;
}
