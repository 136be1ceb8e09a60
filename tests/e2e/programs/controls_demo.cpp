// A window holding the program's custom controls as the main window
// configures them: the delay spin control, the update link and the tray
// control. It logs their geometry and every event, one line each, so the
// end-to-end tests can look at the pixels and drive the controls.
//
//   controls_demo.exe --log C:\path\log.txt
//
// Lines (space-separated key=value, CRLF, flushed at once):
//   ready hwnd=<hex> spin=<hex> x=.. y=.. sx=.. sy=.. w=.. h=.. up=l,t,r,b down=.. drag=..
//         arrow=#RRGGBB face=.. shadow=.. highlight=.. back=.. value=.. text=.. field=..
//   change value=.. text=.. field=..     (field: what the EDIT itself shows)
//   scroll type=.. value=..
//   mousedown|mouseup button=.. shift=.. x=.. y=..    dblclick
//   link click
//   fence                                (the middle button released over the window's own background)
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>

#include "controls/link_label.h"
#include "controls/spin_box.h"
#include "controls/tray_icon.h"
#include "e2e_args.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_notify_icon.h"
#include "platform/win32/win32_timer_host.h"
#include "platform/win32/win32_user_control.h"
#include "shell/main_window.h"

namespace {

using namespace quorvane;
using namespace quorvane::platform::win32;

constexpr int SpinX = 20;
constexpr int SpinY = 20;

class Log {
 public:
  explicit Log(const std::wstring& path) : file_(_wfopen(path.c_str(), L"wb")) {}
  ~Log() {
    if (file_) std::fclose(file_);
  }
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;
  explicit operator bool() const { return file_ != nullptr; }
  void line(const std::string& text) {
    if (!file_) return;
    std::fprintf(file_, "%s\r\n", text.c_str());
    std::fflush(file_);
  }

 private:
  FILE* file_;
};

std::string Hex(COLORREF c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return buf;
}

std::string Rect(const platform::PixelRect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

std::string Number(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// The EDIT's own text: what the user sees, not what the model holds.
std::string FieldText(HWND spin) {
  HWND edit = ::FindWindowExW(spin, nullptr, L"EDIT", nullptr);
  if (!edit) return "<none>";
  wchar_t buf[256] = {};
  ::GetWindowTextW(edit, buf, 255);
  return WideToUtf8(buf);
}

forms::PropertyBag DelayControlBag() { return shell::MainWindow::delaySpinDesign(); }

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  // The tests' fence: input is handled in the order it came, so once this
  // line is in the log, so is everything earlier input caused.
  if (msg == WM_MBUTTONUP)
    if (auto* log = reinterpret_cast<Log*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA))) log->line("fence");
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int main() {
  std::wstring logPath;
  if (!e2e::Args("controls_demo").option(L"--log", logPath).parse()) return 2;
  if (logPath.empty()) {
    std::fprintf(stderr, "controls_demo: --log <file> is required\n");
    return 2;
  }
  Log log(logPath);
  if (!log) return 2;

  const HINSTANCE instance = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"QuorvaneControlsDemo";
  WindowClass windowClass(wc);
  if (!windowClass) return 3;
  UniqueWindow window(::CreateWindowExW(0, wc.lpszClassName, L"QuorvaneControlsDemo", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        40, 40, 360, 200, nullptr, nullptr, instance, nullptr));
  if (!window) return 3;
  ::SetWindowLongPtrW(window.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&log));

  Win32TimerHost timers;
  Win32NotifyIcon shell;

  // The delay control, loaded as the main window's design stores it.
  controls::SpinBox spin("svWaitTime");
  spin.setPlace({SpinX * 15, SpinY * 15, 840, 270});
  spin.Control::setFont({"宋体", 9, false, false});
  spin.ReadProperties(DelayControlBag());
  auto report = [&](const std::string& what) {
    log.line(what + " value=" + Number(spin.Value()) + " text=" + spin.valueField.text());
  };

  controls::LinkLabel link("WebLink");
  link.setPlace({SpinX * 15, 60 * 15, 1200, 255});
  link.setBackColor(0x00FFFFFF);
  link.setForeColor(0x00FF0000);
  link.setCaption("检查更新");

  controls::TrayIcon tray("trayIcon", shell);
  tray.setPlace({200 * 15, 20 * 15, 480, 480});

  auto spinHost = CreateUserControlWindow(window.get(), spin, SpinX, SpinY, 56, 18, &timers);
  auto linkHost = CreateUserControlWindow(window.get(), link, SpinX, 60, 80, 17, &timers);
  auto trayHost = CreateUserControlWindow(window.get(), tray, 200, 20, 32, 32, &timers);
  if (!spinHost) return 4;
  tray.setTip("Quorvane - 游戏鼠标助手");
  tray.setInTray(true);

  spin.onChange = [&] {
    log.line("change value=" + Number(spin.Value()) + " text=" + spin.valueField.text() +
             " field=" + FieldText(spinHost->hwnd()));
  };
  spin.onScroll = [&](int type) { report("scroll type=" + std::to_string(type)); };
  auto mouse = [&](const char* what) {
    return [&log, what](int button, int shift, float x, float y) {
      log.line(std::string(what) + " button=" + std::to_string(button) + " shift=" + std::to_string(shift) +
               " x=" + Number(x) + " y=" + Number(y));
    };
  };
  spin.onMouseDown = mouse("mousedown");
  spin.onMouseUp = mouse("mouseup");
  spin.onDblClick = [&] { log.line("dblclick"); };
  link.onClick = [&] { log.line("link click"); };

  ::UpdateWindow(window.get());
  POINT origin{0, 0};
  ::ClientToScreen(spinHost->hwnd(), &origin);
  char head[128];
  std::snprintf(head, sizeof head, "ready hwnd=%llx spin=%llx",
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window.get())),
                static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(spinHost->hwnd())));
  log.line(std::string(head) + " x=" + std::to_string(SpinX) + " y=" + std::to_string(SpinY) +
           " sx=" + std::to_string(origin.x) + " sy=" + std::to_string(origin.y) +
           " w=" + std::to_string(spinHost->surface().width()) + " h=" + std::to_string(spinHost->surface().height()) +
           " up=" + Rect(spin.UpRect()) + " down=" + Rect(spin.DownRect()) + " drag=" + Rect(spin.DragRect()) +
           " arrow=" + Hex(::GetSysColor(COLOR_BTNTEXT)) + " face=" + Hex(::GetSysColor(COLOR_BTNFACE)) +
           " shadow=" + Hex(::GetSysColor(COLOR_BTNSHADOW)) + " highlight=" + Hex(::GetSysColor(COLOR_BTNHIGHLIGHT)) +
           " back=" + Hex(::GetSysColor(COLOR_WINDOW)) + " value=" + Number(spin.Value()) +
           " text=" + spin.valueField.text() + " field=" + FieldText(spinHost->hwnd()));

  const int code = RunMessageLoop();
  tray.setInTray(false);
  return code;
}
