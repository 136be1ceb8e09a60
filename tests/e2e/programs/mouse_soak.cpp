// A steady stream of mixed mouse input for soak runs: moves, presses of the
// left, right and middle buttons, wheel turns and side buttons, at a fixed
// rate, always inside one rectangle of the screen (the window that should get
// them), in a repeatable order.
//
//   mouse_soak.exe --seconds S [--rate N] [--x X --y Y --width W --height H]
//
// Prints "done events=N seconds=S" at the end.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

double NowSeconds() {
  LARGE_INTEGER f{}, c{};
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

struct Options {
  double seconds = 10;
  int rate = 200;
  int x = 0, y = 0, width = 400, height = 300;
};

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0, DWORD data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.mouseData = data;
  in.mi.dwFlags = flags;
  return in;
}

void Send(INPUT in) { ::SendInput(1, &in, sizeof in); }

// One step of the stream; presses are sent with their releases so no button
// stays down when the run ends.
int Step(std::uint32_t& seed, const Options& o) {
  seed = seed * 1664525u + 1013904223u;
  const std::uint32_t r = seed >> 8;
  const int sw = ::GetSystemMetrics(SM_CXSCREEN), sh = ::GetSystemMetrics(SM_CYSCREEN);
  const int px = o.x + 10 + static_cast<int>(r % static_cast<std::uint32_t>(o.width > 20 ? o.width - 20 : 1));
  const int py = o.y + 10 + static_cast<int>((r >> 12) % static_cast<std::uint32_t>(o.height > 20 ? o.height - 20 : 1));
  switch (r % 16) {
    case 0: Send(Mouse(MOUSEEVENTF_RIGHTDOWN)); Send(Mouse(MOUSEEVENTF_RIGHTUP)); return 2;
    case 1: Send(Mouse(MOUSEEVENTF_LEFTDOWN)); Send(Mouse(MOUSEEVENTF_LEFTUP)); return 2;
    case 2: Send(Mouse(MOUSEEVENTF_MIDDLEDOWN)); Send(Mouse(MOUSEEVENTF_MIDDLEUP)); return 2;
    case 3: Send(Mouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA)); return 1;
    case 4: Send(Mouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(-WHEEL_DELTA))); return 1;
    case 5:
      Send(Mouse(MOUSEEVENTF_XDOWN, 0, 0, XBUTTON1));
      Send(Mouse(MOUSEEVENTF_XUP, 0, 0, XBUTTON1));
      return 2;
    default:
      Send(Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, px * 65535 / (sw > 1 ? sw - 1 : 1),
                 py * 65535 / (sh > 1 ? sh - 1 : 1)));
      return 1;
  }
}

}  // namespace

int main() {
  Options o;
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  for (int i = 1; argv && i + 1 < argc; i += 2) {
    const double v = std::wcstod(argv[i + 1], nullptr);
    const wchar_t* k = argv[i];
    if (!std::wcscmp(k, L"--seconds") && v > 0) o.seconds = v;
    else if (!std::wcscmp(k, L"--rate") && v > 0) o.rate = static_cast<int>(v);
    else if (!std::wcscmp(k, L"--x")) o.x = static_cast<int>(v);
    else if (!std::wcscmp(k, L"--y")) o.y = static_cast<int>(v);
    else if (!std::wcscmp(k, L"--width") && v > 0) o.width = static_cast<int>(v);
    else if (!std::wcscmp(k, L"--height") && v > 0) o.height = static_cast<int>(v);
  }
  ::LocalFree(argv);

  std::uint32_t seed = 12345;
  long events = 0;
  const double start = NowSeconds(), interval = 1.0 / o.rate;
  double next = start;
  while (NowSeconds() - start < o.seconds) {
    events += Step(seed, o);
    // Paced against the start, so a slow step is made up rather than lost.
    next += interval * 1.0;
    const double wait = next - NowSeconds();
    if (wait > 0.002) ::Sleep(static_cast<DWORD>(wait * 1000));
  }
  std::printf("done events=%ld seconds=%.1f\n", events, NowSeconds() - start);
  std::fflush(stdout);
  return 0;
}
