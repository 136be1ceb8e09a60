// Watches one top-level window by its title and logs, with the probe's
// microsecond clock, each time it is shown, hidden or gone, so a test can
// time how long hiding or ending a program takes without the cost of
// starting a program per look:
//
//   window_watch.exe --log C:\path\log.txt --title "<window title>" [--seconds N]
//
// Lines: "t=<us> ready", then "t=<us> visible=<0|1>" or "t=<us> gone" at each
// change (the first state counts as a change). Ends after N seconds (60).
#include <windows.h>

#include <string>

#include "e2e_args.h"
#include "e2e_log.h"

int main() {
  std::wstring logPath, title;
  int seconds = 60;
  if (!quorvane::e2e::Args("window_watch")
           .option(L"--log", logPath)
           .option(L"--title", title)
           .option(L"--seconds", seconds, 1)
           .parse() ||
      logPath.empty() || title.empty())
    return 2;
  quorvane::e2e::LogFile log(logPath);
  if (!log) return 2;
  auto line = [&log](const char* what) {
    log.line("t=" + std::to_string(quorvane::e2e::NowMicroseconds()) + " " + what);
  };
  line("ready");
  const auto end = quorvane::e2e::NowMicroseconds() + static_cast<long long>(seconds) * 1000000;
  int last = -2;  // -1 gone, 0 hidden, 1 visible
  while (quorvane::e2e::NowMicroseconds() < end) {
    HWND window = ::FindWindowW(nullptr, title.c_str());
    const int state = !window ? -1 : ::IsWindowVisible(window) ? 1 : 0;
    if (state != last) {
      line(state < 0 ? "gone" : state ? "visible=1" : "visible=0");
      last = state;
    }
    ::Sleep(1);
  }
  return 0;
}
