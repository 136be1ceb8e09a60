// A plain top-level window that writes every key and mouse message it gets to
// a log, one line each, so the end-to-end tests can see exactly what an
// application in the foreground receives.
//
//   probe.exe --log C:\path\log.txt [--title ProbeA] [--class ProbeA]
//             [--x 0 --y 0 --width 400 --height 300] [--moves]
//
// Line format (space-separated key=value, CRLF):
//   t=<us> msg=<number> name=<WM_...> w=<wParam> scan=<key scan code>
//   ext=<extended-key bit> prev=<key was already down> data=<mouseData as
//   the hook sees it> mt=<GetMessageTime, ms> x=.. y=..
// The first line is "t=<us> ready hwnd=<hex>"; activation and focus changes
// are logged too, to explain a test that clicked the wrong window.
// t is QueryPerformanceCounter in microseconds when the probe handled the
// message: one clock for every process, so the probe's and the host's times
// can be compared. mt is when the input entered the system, which does not
// depend on how soon the probe got to run.
#include <windows.h>
#include <windowsx.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "e2e_args.h"
#include "e2e_log.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"

namespace {

using namespace quorvane::platform::win32;
using quorvane::e2e::LogFile;
using quorvane::e2e::NowMicroseconds;

struct Options {
  std::wstring log;
  std::wstring title = L"Probe";
  std::wstring className;
  int x = 0, y = 0, width = 400, height = 300;
  bool moves = false;
};

struct Probe {
  LogFile* log;
  bool moves;
};

const char* MessageName(UINT msg) {
  switch (msg) {
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_RBUTTONDBLCLK: return "WM_RBUTTONDBLCLK";
    case WM_MBUTTONDOWN: return "WM_MBUTTONDOWN";
    case WM_MBUTTONUP: return "WM_MBUTTONUP";
    case WM_MBUTTONDBLCLK: return "WM_MBUTTONDBLCLK";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_XBUTTONDOWN: return "WM_XBUTTONDOWN";
    case WM_XBUTTONUP: return "WM_XBUTTONUP";
    case WM_XBUTTONDBLCLK: return "WM_XBUTTONDBLCLK";
    case WM_MOUSEHWHEEL: return "WM_MOUSEHWHEEL";
    default: return nullptr;
  }
}

bool IsKeyMessage(UINT msg) { return msg >= WM_KEYDOWN && msg <= WM_SYSKEYUP; }

void LogInput(Probe& probe, UINT msg, WPARAM wParam, LPARAM lParam) {
  const char* name = MessageName(msg);
  if (!name) return;
  if (msg == WM_MOUSEMOVE && !probe.moves) return;
  char buf[256];
  if (IsKeyMessage(msg) || msg == WM_CHAR) {
    std::snprintf(buf, sizeof buf, "t=%lld msg=%u name=%s w=%llu scan=%u ext=%u prev=%u data=0 mt=%lu",
                  static_cast<long long>(NowMicroseconds()), msg, name, static_cast<unsigned long long>(wParam),
                  static_cast<unsigned>((lParam >> 16) & 0xFF), static_cast<unsigned>((lParam >> 24) & 1),
                  static_cast<unsigned>((lParam >> 30) & 1), static_cast<unsigned long>(::GetMessageTime()));
  } else {
    // Wheel delta and side-button number travel in the high word, as in the
    // hook's mouseData; other mouse messages carry key-state bits there.
    std::int32_t data = 0;
    if (msg == WM_MOUSEWHEEL || msg == WM_MOUSEHWHEEL || msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP ||
        msg == WM_XBUTTONDBLCLK)
      data = static_cast<std::int32_t>(static_cast<std::uint32_t>(HIWORD(wParam)) << 16);
    std::snprintf(buf, sizeof buf, "t=%lld msg=%u name=%s w=%llu scan=0 ext=0 prev=0 data=%d mt=%lu x=%d y=%d",
                  static_cast<long long>(NowMicroseconds()), msg, name, static_cast<unsigned long long>(wParam),
                  static_cast<int>(data), static_cast<unsigned long>(::GetMessageTime()), GET_X_LPARAM(lParam),
                  GET_Y_LPARAM(lParam));
  }
  probe.log->line(buf);
}

void LogEvent(Probe& probe, const char* what) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "t=%lld %s", static_cast<long long>(NowMicroseconds()), what);
  probe.log->line(buf);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* probe = reinterpret_cast<Probe*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!probe) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_SETFOCUS: LogEvent(*probe, "focus"); break;
    case WM_KILLFOCUS: LogEvent(*probe, "unfocus"); break;
    case WM_ACTIVATE: LogEvent(*probe, LOWORD(wParam) == WA_INACTIVE ? "inactive" : "active"); break;
    case WM_DESTROY:
      LogEvent(*probe, "closed");
      ::PostQuitMessage(0);
      return 0;
    default:
      LogInput(*probe, msg, wParam, lParam);
      // Side buttons: TRUE tells the system the message was handled.
      if (msg == WM_XBUTTONDOWN || msg == WM_XBUTTONUP || msg == WM_XBUTTONDBLCLK) return TRUE;
      // Swallow Alt so a test's Alt press does not open the system menu.
      if (msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP) return 0;
      break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

bool ParseOptions(Options& o) {
  if (!quorvane::e2e::Args("probe")
           .option(L"--log", o.log)
           .option(L"--title", o.title)
           .option(L"--class", o.className)
           .option(L"--x", o.x)
           .option(L"--y", o.y)
           .option(L"--width", o.width, 1)
           .option(L"--height", o.height, 1)
           .flag(L"--moves", o.moves)
           .parse())
    return false;
  if (o.log.empty()) {
    std::fprintf(stderr, "probe: --log <file> is required\n");
    return false;
  }
  if (o.className.empty()) o.className = L"QuorvaneProbe_" + o.title;
  return true;
}

}  // namespace

int main() {
  Options options;
  if (!ParseOptions(options)) return 2;

  LogFile log(options.log);
  if (!log) {
    std::fprintf(stderr, "probe: cannot open the log file\n");
    return 2;
  }
  Probe probe{&log, options.moves};

  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = options.className.c_str();
  WindowClass windowClass(wc);
  if (!windowClass) return 3;

  UniqueWindow window(::CreateWindowExW(0, options.className.c_str(), options.title.c_str(),
                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, options.x, options.y, options.width,
                                        options.height, nullptr, nullptr, instance, &probe));
  if (!window) return 3;
  ::UpdateWindow(window.get());
  char ready[64];
  std::snprintf(ready, sizeof ready, "ready hwnd=%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window.get())));
  LogEvent(probe, ready);

  MSG msg{};
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  // WM_DESTROY already ran: the window is gone.
  window.release();
  return 0;
}
