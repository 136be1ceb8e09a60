#include "platform/win32/win32_dpi.h"

namespace quorvane::platform::win32 {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForSystemFn = UINT(WINAPI*)();
using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
using MetricForDpiFn = int(WINAPI*)(int, UINT);

constexpr UINT BaseDpi = 96;

// user32 stays loaded for the whole process, so the pointers stay valid.
template <typename Fn>
Fn User32(const char* name) {
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(user32, name)));
}

struct DpiCalls {
  GetDpiForWindowFn forWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  GetDpiForSystemFn forSystem = User32<GetDpiForSystemFn>("GetDpiForSystem");
  AdjustForDpiFn adjust = User32<AdjustForDpiFn>("AdjustWindowRectExForDpi");
  MetricForDpiFn metric = User32<MetricForDpiFn>("GetSystemMetricsForDpi");
};

const DpiCalls& Calls() {
  static const DpiCalls calls;
  return calls;
}

UINT ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  if (!screen) return BaseDpi;
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : BaseDpi;
}

}  // namespace

UINT SystemDpi() {
  if (Calls().forSystem) {
    const UINT dpi = Calls().forSystem();
    if (dpi > 0) return dpi;
  }
  return ScreenDpi();
}

UINT DpiOf(HWND window) {
  if (window && Calls().forWindow) {
    const UINT dpi = Calls().forWindow(window);
    if (dpi > 0) return dpi;
  }
  return SystemDpi();
}

RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r = client;
  if (Calls().adjust && Calls().adjust(&r, style, FALSE, exStyle, dpi)) return r;
  r = client;
  ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
  return r;
}

int SystemMetricAt(int index, UINT dpi) {
  if (Calls().metric) return Calls().metric(index, dpi);
  return ::MulDiv(::GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

}  // namespace quorvane::platform::win32
