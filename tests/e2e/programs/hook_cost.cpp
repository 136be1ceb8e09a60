// What the mouse hook costs: the same bursts of injected mouse events timed
// with no low-level hook, with a bare hook that only passes events on, and
// with the engine's own hook procedure, in alternating rounds of one run so
// that drift of the machine falls on all three alike. A last burst times the
// key strokes and clicks the engine injects, sent alone with no hook.
//
//   hook_cost.exe [--rounds N] [--cycles N] [--ways none,bare,engine]
//
// --ways keeps only the ways named (the last burst comes with "engine");
// "none" alone times what another process's hook, or its absence, costs
// this program's window.
//
// Three threads, as on a player's desktop: the hook thread (the engine's),
// a window thread (the game: a window that counts what it receives) and an
// injecting thread (the mouse). A burst lasts from its first SendInput to
// the moment the window has received its last message.
//
// Output, one line per burst (start: its first event's moment, in
// microseconds on the probe's clock), then the medians:
//   burst round=R way=none|bare|engine|inject kind=pass|swallow events=N us=T [start=S]
//   median way=W kind=K events=N us=T per_event_us=P
// Exit 0, or 1 when a burst lost events or the engine did not swallow what it
// should have (the figures would be meaningless then).
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e_args.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_input.h"
#include "targets/target_gate.h"

namespace {

using namespace quorvane;
using namespace quorvane::platform::win32;

double NowMicroseconds() {
  static const double perMicrosecond = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1e6;
  }();
  LARGE_INTEGER c{};
  ::QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / perMicrosecond;
}

enum class Way { None, Bare, Engine, Inject };
const char* WayName(Way w) {
  switch (w) {
    case Way::None: return "none";
    case Way::Bare: return "bare";
    case Way::Engine: return "engine";
    case Way::Inject: return "inject";
  }
  return "?";
}

// Rows as a player might set them: right button = key A plus a left click,
// wheel up = key B; left, middle and wheel down stay the game's own.
constexpr BYTE KeyRight = 'A';
constexpr BYTE KeyWheelUp = 'B';
constexpr int WindowX = 0, WindowY = 0, WindowW = 400, WindowH = 300;

// ---------------------------------------------------------------------------
// The game stand-in: counts the messages that matter and notes when the
// burst's last one arrived.

struct Receiver {
  std::atomic<UINT> marker{0};
  std::atomic<int> wanted{0};
  std::atomic<double> lastAt{0};
  std::map<UINT, std::atomic<int>> counts;  // fixed keys, made before the thread starts
  UniqueKernelHandle done{::CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::atomic<HWND> window{nullptr};

  Receiver() {
    for (UINT m : std::initializer_list<UINT>{WM_KEYDOWN, WM_KEYUP, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP,
                                              WM_MBUTTONUP, WM_MOUSEWHEEL})
      counts[m] = 0;
  }
  void arm(UINT message, int count) {
    for (auto& [m, n] : counts) n = 0;
    marker = message;
    wanted = count;
    ::ResetEvent(done.get());
  }
  int count(UINT m) const { return counts.at(m).load(); }
  void seen(UINT m) {
    auto it = counts.find(m);
    if (it == counts.end()) return;
    const int n = ++it->second;
    if (m == marker.load() && n == wanted.load()) {
      lastAt = NowMicroseconds();
      ::SetEvent(done.get());
    }
  }
};

Receiver* TheReceiver = nullptr;

LRESULT CALLBACK ReceiverProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TheReceiver->seen(msg);
  switch (msg) {
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU: return 0;  // keep them off the default handling, which forwards or opens menus
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

void RunReceiverWindow(Receiver& r) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = ReceiverProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"QuorvaneHookCost";
  ::RegisterClassW(&wc);
  UniqueWindow w(::CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"HookCost", WS_POPUP | WS_VISIBLE, WindowX,
                                   WindowY, WindowW, WindowH, nullptr, nullptr, wc.hInstance, nullptr));
  if (!w) return;
  ::SetForegroundWindow(w.get());
  ::SetFocus(w.get());
  r.window = w.get();
  MSG m;
  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  w.release();  // destroyed by WM_CLOSE already
}

// ---------------------------------------------------------------------------
// The hook thread: installs what the injecting thread asks for and pumps, as
// a low-level hook is only called while its thread reads messages.

constexpr UINT MsgSetWay = WM_APP + 1;

// Posted with MsgSetWay; the sender waits on `ready`, so it outlives the call.
struct WayRequest {
  Way way;
  HANDLE ready;
  std::atomic<bool>* ok;
};

LRESULT CALLBACK BareHook(int nCode, WPARAM wParam, LPARAM lParam) {
  return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

// The engine as the program runs it: right button and wheel up bound, the
// gate's verdict taken from the real window in front (this program's own
// window is the target), and the hook's quick look at the window in front
// on every event a row could take.
struct Engine final : engine::ForegroundProbe {
  explicit Engine(Win32Input& in) : input(in) {
    engine::EngineConfig config;
    config.rows[1].key.code = KeyRight;
    config.rows[1].action = engine::ActionLeftClick;
    config.rows[3].key.code = KeyWheelUp;
    mapping.configure(config);
    gate.setTargets({"hook_cost.exe"});
    mapping.setForegroundProbe(this);
    mapping.start();
    const platform::WindowId front = desktop.foregroundWindow();
    const bool target = gate.judge(front).target;
    mapping.setForeground({front, target, desktop.windowRect(front).value_or(platform::Rect{}), {}});
  }
  std::uintptr_t foregroundWindow() override { return desktop.foregroundWindow(); }
  Win32Input& input;
  engine::InputSynthesis synthesis{input};
  engine::MappingEngine mapping{synthesis, synthesis};
  Win32Desktop desktop;
  targets::TargetGate gate{desktop};
};

class HookThread {
 public:
  explicit HookThread(Engine& engine) : engine_(engine) {}

  void setWay(Way way) {
    bareHook_.reset();
    engine_.input.removeMouseHook();
    if (way == Way::Bare) bareHook_.reset(::SetWindowsHookExW(WH_MOUSE_LL, BareHook, ::GetModuleHandleW(nullptr), 0));
    if (way == Way::Engine) engine_.input.installMouseHook(engine_.mapping);
  }
  bool installed(Way way) const {
    if (way == Way::Bare) return static_cast<bool>(bareHook_);
    if (way == Way::Engine) return engine_.input.mouseHookInstalled();
    return true;
  }

 private:
  Engine& engine_;
  UniqueHook bareHook_;
};

// ---------------------------------------------------------------------------
// Bursts

INPUT Mouse(DWORD flags, LONG dx = 0, LONG dy = 0, LONG data = 0) {
  INPUT in{};
  in.type = INPUT_MOUSE;
  in.mi.dx = dx;
  in.mi.dy = dy;
  in.mi.mouseData = static_cast<DWORD>(data);
  in.mi.dwFlags = flags;
  return in;
}

// Moves and presses of rows the engine leaves alone: every event passes.
std::vector<INPUT> PassBurst(int cycles) {
  std::vector<INPUT> v;
  for (int i = 0; i < cycles; ++i) {
    v.push_back(Mouse(MOUSEEVENTF_MOVE, 1, 0));
    v.push_back(Mouse(MOUSEEVENTF_MOVE, -1, 0));
    v.push_back(Mouse(MOUSEEVENTF_LEFTDOWN));
    v.push_back(Mouse(MOUSEEVENTF_LEFTUP));
    v.push_back(Mouse(MOUSEEVENTF_WHEEL, 0, 0, -WHEEL_DELTA));
    v.push_back(Mouse(MOUSEEVENTF_MIDDLEDOWN));
    v.push_back(Mouse(MOUSEEVENTF_MIDDLEUP));  // last of the cycle: the marker
  }
  return v;
}
constexpr int PassPerCycle = 7;

// Presses of bound rows: the engine swallows each and injects instead.
std::vector<INPUT> SwallowBurst(int cycles) {
  std::vector<INPUT> v;
  for (int i = 0; i < cycles; ++i) {
    v.push_back(Mouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA));
    v.push_back(Mouse(MOUSEEVENTF_RIGHTDOWN));
    v.push_back(Mouse(MOUSEEVENTF_RIGHTUP));
  }
  return v;
}
constexpr int SwallowPerCycle = 3;

struct Result {
  Way way;
  const char* kind;
  int events;
  double us;
};

class Injector {
 public:
  Injector(Receiver& r, Win32Input& input, DWORD hookThreadId, int cycles)
      : r_(r), input_(input), hookThreadId_(hookThreadId), cycles_(cycles) {}

  bool setWay(Way way) {
    UniqueKernelHandle ready(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    std::atomic<bool> ok{false};
    WayRequest req{way, ready.get(), &ok};
    if (!::PostThreadMessageW(hookThreadId_, MsgSetWay, 0, reinterpret_cast<LPARAM>(&req))) return false;
    return ::WaitForSingleObject(ready.get(), 10000) == WAIT_OBJECT_0 && ok;
  }

  // Sends the events one call each, as a mouse delivers them, and waits for
  // the window to have the burst's last message.
  bool run(const std::vector<INPUT>& events, UINT marker, double& us, double& start) {
    ::SetCursorPos(WindowX + WindowW / 2, WindowY + WindowH / 2);
    r_.arm(marker, cycles_);
    start = NowMicroseconds();
    for (INPUT in : events) ::SendInput(1, &in, sizeof in);
    if (::WaitForSingleObject(r_.done.get(), 10000) != WAIT_OBJECT_0) return false;
    us = r_.lastAt - start;
    return true;
  }

  // The engine's output for a swallow burst, sent with nothing hooked.
  bool runInjectionAlone(double& us) {
    ::SetCursorPos(WindowX + WindowW / 2, WindowY + WindowH / 2);
    r_.arm(WM_LBUTTONUP, cycles_);
    const double start = NowMicroseconds();
    for (int i = 0; i < cycles_; ++i) {
      for (BYTE vk : {KeyWheelUp, KeyRight}) {
        input_.keybdEvent(vk, 255, 0, 0);
        input_.keybdEvent(vk, 255, KEYEVENTF_KEYUP, 0);
      }
      input_.mouseEvent(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, platform::OwnInputSignature);
      input_.mouseEvent(MOUSEEVENTF_LEFTUP, 0, 0, 0, platform::OwnInputSignature);
    }
    if (::WaitForSingleObject(r_.done.get(), 10000) != WAIT_OBJECT_0) return false;
    us = r_.lastAt - start;
    return true;
  }

  Receiver& receiver() { return r_; }

 private:
  Receiver& r_;
  Win32Input& input_;
  DWORD hookThreadId_;
  int cycles_;
};

struct Failure {
  std::string what;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// What the window must have seen for the figures to mean anything.
std::string CheckCounts(const Receiver& r, Way way, bool swallow, int cycles) {
  char buf[200];
  const auto expect = [&](UINT m, int n, const char* name) -> std::string {
    if (r.count(m) == n) return {};
    std::snprintf(buf, sizeof buf, "%s way=%s: %s %d, expected %d", swallow ? "swallow" : "pass", WayName(way), name,
                  r.count(m), n);
    return buf;
  };
  std::string e;
  if (!swallow) {
    e = expect(WM_LBUTTONUP, cycles, "left ups");
    if (e.empty()) e = expect(WM_MOUSEWHEEL, cycles, "wheels");
  } else if (way == Way::Engine) {
    e = expect(WM_RBUTTONDOWN, 0, "right downs");
    if (e.empty()) e = expect(WM_MOUSEWHEEL, 0, "wheels");
    if (e.empty()) e = expect(WM_KEYUP, 2 * cycles, "key ups");
  } else if (way == Way::Inject) {
    e = expect(WM_KEYUP, 2 * cycles, "key ups");
  } else {
    e = expect(WM_RBUTTONDOWN, cycles, "right downs");
    if (e.empty()) e = expect(WM_MOUSEWHEEL, cycles, "wheels");
  }
  return e;
}

int RunRounds(Injector& inj, int rounds, int cycles, const std::vector<Way>& ways, std::atomic<HWND>& window) {
  const std::vector<INPUT> pass = PassBurst(cycles), swallow = SwallowBurst(cycles);
  std::map<std::pair<Way, std::string>, std::vector<double>> times;
  std::map<std::pair<Way, std::string>, int> eventsOf;
  const bool withEngine = std::find(ways.begin(), ways.end(), Way::Engine) != ways.end();
  // A warm-up round that is not counted: first calls fault in code and fonts.
  for (int round = -1; round < rounds; ++round) {
    for (std::size_t k = 0; k < ways.size(); ++k) {
      // The order turns every round, so no way always follows the same one.
      const Way way = ways[(k + static_cast<std::size_t>(round < 0 ? 0 : round)) % ways.size()];
      if (!inj.setWay(way)) {
        std::printf("fault: could not install the %s hook\n", WayName(way));
        return 1;
      }
      for (const bool isSwallow : {false, true}) {
        UINT marker = WM_MBUTTONUP;
        if (isSwallow) marker = way == Way::Engine ? WM_LBUTTONUP : WM_RBUTTONUP;
        double us = 0, start = 0;
        const auto& burst = isSwallow ? swallow : pass;
        const bool ok = inj.run(burst, marker, us, start);
        const std::string bad = CheckCounts(inj.receiver(), way, isSwallow, cycles);
        if (!ok || !bad.empty()) {
          std::printf("fault: round %d %s %s: %s\n", round, WayName(way), isSwallow ? "swallow" : "pass",
                      ok ? bad.c_str() : "the window never received the last event");
          inj.setWay(Way::None);
          return 1;
        }
        const char* kind = isSwallow ? "swallow" : "pass";
        if (round >= 0) {
          std::printf("burst round=%d way=%s kind=%s events=%zu us=%.1f start=%.0f\n", round, WayName(way), kind,
                      burst.size(), us, start);
          times[{way, kind}].push_back(us);
          eventsOf[{way, kind}] = static_cast<int>(burst.size());
        }
      }
    }
    if (!inj.setWay(Way::None)) return 1;
    if (!withEngine) continue;
    double us = 0;
    const bool ok = inj.runInjectionAlone(us);
    const std::string bad = CheckCounts(inj.receiver(), Way::Inject, true, cycles);
    if (!ok || !bad.empty()) {
      std::printf("fault: round %d injection alone: %s\n", round, ok ? bad.c_str() : "the window never got it all");
      return 1;
    }
    if (round >= 0) {
      // Per swallowed mouse event, as the swallow bursts are counted.
      std::printf("burst round=%d way=inject kind=swallow events=%zu us=%.1f\n", round, swallow.size(), us);
      times[{Way::Inject, "swallow"}].push_back(us);
      eventsOf[{Way::Inject, "swallow"}] = static_cast<int>(swallow.size());
    }
    std::fflush(stdout);
    if (::GetForegroundWindow() != window.load()) std::printf("note: the window lost the foreground\n");
  }
  for (const auto& [key, v] : times) {
    const double m = Median(v);
    const int n = eventsOf[key];
    std::printf("median way=%s kind=%s events=%d rounds=%zu us=%.1f per_event_us=%.3f\n", WayName(key.first),
                key.second.c_str(), n, v.size(), m, m / n);
  }
  return 0;
}

// "none,bare,engine" -> the ways, in that order; empty on a word it does not know.
std::vector<Way> ParseWays(const std::wstring& text) {
  std::vector<Way> ways;
  std::size_t from = 0;
  while (from <= text.size()) {
    const std::size_t comma = std::min(text.find(L',', from), text.size());
    const std::wstring word = text.substr(from, comma - from);
    if (word == L"none") ways.push_back(Way::None);
    else if (word == L"bare") ways.push_back(Way::Bare);
    else if (word == L"engine") ways.push_back(Way::Engine);
    else return {};
    from = comma + 1;
  }
  return ways;
}

}  // namespace

int main() {
  int rounds = 15, cycles = 100;
  std::wstring waysText = L"none,bare,engine";
  if (!e2e::Args("hook_cost")
           .option(L"--rounds", rounds, 1)
           .option(L"--cycles", cycles, 1)
           .option(L"--ways", waysText)
           .parse() ||
      ParseWays(waysText).empty()) {
    std::fprintf(stderr, "usage: hook_cost.exe [--rounds N] [--cycles N] [--ways none,bare,engine]\n");
    return 2;
  }
  const std::vector<Way> ways = ParseWays(waysText);

  Receiver receiver;
  TheReceiver = &receiver;
  std::thread windowThread([&receiver] { RunReceiverWindow(receiver); });
  for (int i = 0; i < 500 && !receiver.window.load(); ++i) ::Sleep(10);
  if (!receiver.window.load()) {
    std::printf("fault: no window\n");
    windowThread.join();
    return 1;
  }
  std::printf("ready window=HookCost rounds=%d cycles=%d\n", rounds, cycles);
  std::fflush(stdout);

  // The keys must reach the window: wait until it is in front (the benchmark
  // script focuses it too, as there is no window manager to do so).
  for (int i = 0; i < 300 && ::GetForegroundWindow() != receiver.window.load(); ++i) {
    ::SetForegroundWindow(receiver.window.load());
    ::Sleep(50);
  }
  if (::GetForegroundWindow() != receiver.window.load()) std::printf("note: the window is not in front\n");

  Win32Input input;
  Engine engine(input);
  HookThread hooks(engine);

  // A message queue on this thread before the injector posts to it.
  MSG m;
  ::PeekMessageW(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE);
  std::atomic<int> exitCode{0};
  std::atomic<bool> finished{false};
  const DWORD hookThreadId = ::GetCurrentThreadId();
  std::thread injector([&] {
    Injector inj(receiver, input, hookThreadId, cycles);
    exitCode = RunRounds(inj, rounds, cycles, ways, receiver.window);
    inj.setWay(Way::None);
    finished = true;
    ::PostThreadMessageW(hookThreadId, WM_QUIT, 0, 0);
  });

  while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
    if (m.message == MsgSetWay && m.hwnd == nullptr) {
      auto* req = reinterpret_cast<WayRequest*>(m.lParam);
      hooks.setWay(req->way);
      *req->ok = hooks.installed(req->way);
      ::SetEvent(req->ready);
      continue;
    }
    ::TranslateMessage(&m);
    ::DispatchMessageW(&m);
  }
  injector.join();
  hooks.setWay(Way::None);
  ::PostMessageW(receiver.window.load(), WM_CLOSE, 0, 0);
  windowThread.join();
  std::fflush(stdout);
  return finished ? exitCode.load() : 1;
}
