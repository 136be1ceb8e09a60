// A steady stream of mixed mouse input for soak runs: moves, presses of the
// left, right and middle buttons, wheel turns and side buttons, at a fixed
// rate, always inside one rectangle of the screen (the window that should get
// them), in a repeatable order.
//
//   mouse_soak.exe [--seconds S] [--steps N] [--rate N] [--x X --y Y --width W --height H]
//
// Runs for S seconds or N steps (a step is one or two events), whichever
// comes first; 10 seconds when neither is given. A fixed number of steps
// feeds the same input however busy the machine is.
// Prints "done events=N steps=N seconds=S" at the end.
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "e2e_args.h"

namespace {

double NowSeconds() {
  LARGE_INTEGER f{}, c{};
  ::QueryPerformanceFrequency(&f);
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / static_cast<double>(f.QuadPart);
}

struct Options {
  double seconds = 0;
  int steps = 0;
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
    case 0:
      Send(Mouse(MOUSEEVENTF_RIGHTDOWN));
      Send(Mouse(MOUSEEVENTF_RIGHTUP));
      return 2;
    case 1:
      Send(Mouse(MOUSEEVENTF_LEFTDOWN));
      Send(Mouse(MOUSEEVENTF_LEFTUP));
      return 2;
    case 2:
      Send(Mouse(MOUSEEVENTF_MIDDLEDOWN));
      Send(Mouse(MOUSEEVENTF_MIDDLEUP));
      return 2;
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
  if (!quorvane::e2e::Args("mouse_soak")
           .option(L"--seconds", o.seconds, 0.0)
           .option(L"--steps", o.steps, 1)
           .option(L"--rate", o.rate, 1)
           .option(L"--x", o.x)
           .option(L"--y", o.y)
           .option(L"--width", o.width, 1)
           .option(L"--height", o.height, 1)
           .parse())
    return 2;
  if (o.seconds <= 0 && o.steps <= 0) o.seconds = 10;

  std::uint32_t seed = 12345;
  long events = 0, steps = 0;
  const double start = NowSeconds(), interval = 1.0 / o.rate;
  double next = start;
  while ((o.seconds <= 0 || NowSeconds() - start < o.seconds) && (o.steps <= 0 || steps < o.steps)) {
    events += Step(seed, o);
    ++steps;
    // Paced against the start, so a slow step is made up rather than lost.
    next += interval * 1.0;
    const double wait = next - NowSeconds();
    if (wait > 0.002) ::Sleep(static_cast<DWORD>(wait * 1000));
  }
  std::printf("done events=%ld steps=%ld seconds=%.1f\n", events, steps, NowSeconds() - start);
  std::fflush(stdout);
  return 0;
}
