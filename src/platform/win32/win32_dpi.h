#pragma once
// Per-monitor DPI for the program's windows. The DPI calls of Windows 10 are
// looked up at run time, so the program still starts on older systems (and
// under Wine versions without them), where the system DPI serves instead.
#include <windows.h>

namespace quorvane::platform::win32 {

// The DPI the window is drawn at (96 when nothing better is known).
UINT DpiOf(HWND window);
// The DPI new top-level windows start at.
UINT SystemDpi();

// The window rectangle whose client area is `client`, for the given styles at `dpi`.
RECT WindowRectForClient(const RECT& client, DWORD style, DWORD exStyle, UINT dpi);

// GetSystemMetrics at a given DPI.
int SystemMetricAt(int index, UINT dpi);

}  // namespace quorvane::platform::win32
