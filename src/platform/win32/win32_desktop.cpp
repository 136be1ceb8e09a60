#include "platform/win32/win32_desktop.h"

#include <psapi.h>

#include <algorithm>
#include <vector>

#include "platform/reported_text.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "trace/stopped_exception.h"

namespace quorvane::platform::win32 {

namespace {

HWND Hwnd(WindowId id) { return reinterpret_cast<HWND>(id); }
WindowId Id(HWND hwnd) { return reinterpret_cast<WindowId>(hwnd); }

constexpr DWORD AllProcessAccess = 0x001F0FFF;  // PROCESS_ALL_ACCESS as older systems define it
constexpr DWORD AllTokenAccess = 0x000F00FF;    // TOKEN_ALL_ACCESS without TOKEN_ADJUST_SESSIONID
constexpr DWORD ModuleListBytes = 250;
// The longest path the wide calls give, in UTF-16 units with its NUL.
constexpr DWORD PathBufferUnits = 32768;

// The executable as the process's first module, read with full access. The
// wide call gives the true name, whatever the ANSI code page holds: a name
// the code page lacks would come back with '?' for each such letter and
// then stand for every game whose name differs only there.
std::optional<std::string> FirstModulePath(std::uint32_t processId) {
  UniqueKernelHandle process(::OpenProcess(AllProcessAccess, FALSE, processId));
  if (!process) return std::nullopt;
  // Only the first entry, the executable, is used.
  HMODULE modules[ModuleListBytes] = {};
  DWORD needed = 0;
  if (!::EnumProcessModules(process.get(), modules, ModuleListBytes, &needed)) return std::nullopt;
  std::wstring buffer(PathBufferUnits, L'\0');
  const DWORD n = ::GetModuleFileNameExW(process.get(), modules[0], buffer.data(), PathBufferUnits);
  if (n == 0) return std::nullopt;
  buffer.resize(std::min<DWORD>(n, PathBufferUnits - 1));
  return WideToUtf8(buffer);
}

std::optional<std::string> Usable(std::optional<std::string> reported) {
  if (!reported) return std::nullopt;
  std::string path = PathText(*reported);
  if (path.empty()) return std::nullopt;
  return path;
}

std::vector<BYTE> TokenUserOf(HANDLE process) {
  UniqueKernelHandle token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, token.put())) return {};
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
  if (size == 0) return {};
  std::vector<BYTE> user(size);
  if (!::GetTokenInformation(token.get(), TokenUser, user.data(), size, &size)) return {};
  return user;
}

bool RunsAsThisUser(HANDLE process) {
  const std::vector<BYTE> mine = TokenUserOf(::GetCurrentProcess());
  const std::vector<BYTE> theirs = TokenUserOf(process);
  if (mine.empty() || theirs.empty()) return false;
  return ::EqualSid(reinterpret_cast<const TOKEN_USER*>(mine.data())->User.Sid,
                    reinterpret_cast<const TOKEN_USER*>(theirs.data())->User.Sid) != FALSE;
}

// The integrity level's relative id (medium 0x2000, high 0x3000, system
// 0x4000); nullopt when the token cannot be read, with the reason left in
// GetLastError.
std::optional<DWORD> IntegrityOf(HANDLE process) {
  UniqueKernelHandle token;
  if (!::OpenProcessToken(process, TOKEN_QUERY, token.put())) return std::nullopt;
  DWORD size = 0;
  ::GetTokenInformation(token.get(), TokenIntegrityLevel, nullptr, 0, &size);
  if (size == 0) return std::nullopt;
  std::vector<BYTE> label(size);
  if (!::GetTokenInformation(token.get(), TokenIntegrityLevel, label.data(), size, &size)) return std::nullopt;
  const PSID sid = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid;
  const UCHAR count = *::GetSidSubAuthorityCount(sid);
  if (count == 0) return std::nullopt;
  return *::GetSidSubAuthority(sid, count - 1U);
}

std::uint64_t StartTimeOf(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!::GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// For an ordinary process of the same user, with the least access there is:
// the image name and the start time, from one open. The path is the true
// one, as the module path is.
std::optional<ProcessIdentity> LimitedIdentity(std::uint32_t processId) {
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return std::nullopt;
  bool elevated = false;
  if (const std::optional<DWORD> theirs = IntegrityOf(process.get())) {
    if (!RunsAsThisUser(process.get())) return std::nullopt;
    const std::optional<DWORD> mine = IntegrityOf(::GetCurrentProcess());
    elevated = mine && *theirs > *mine;
  } else if (::GetLastError() == ERROR_ACCESS_DENIED) {
    // A token this program may not read belongs to a process above it: an
    // elevated game of the same user, typically.
    elevated = true;
  } else {
    return std::nullopt;
  }
  std::wstring path(PathBufferUnits, L'\0');
  DWORD length = static_cast<DWORD>(path.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length) || length == 0) return std::nullopt;
  path.resize(length);
  return ProcessIdentity{WideToUtf8(path), StartTimeOf(process.get()), elevated};
}

std::optional<std::string> ImageNamePath(std::uint32_t processId) {
  std::optional<ProcessIdentity> identity = LimitedIdentity(processId);
  if (!identity) return std::nullopt;
  return std::move(identity->imagePath);
}

// What the title and class-name calls may write, their NUL included.
constexpr int TextBufferUnits = 255;

// GetWindowTextW / GetClassNameW: the count they return is the text's
// length. The wide calls, so a title outside the system's code page (a
// Chinese game on an English system) shows as it is, not as "????".
template <typename Call>
std::string WindowTextOf(HWND window, Call call) {
  std::wstring buffer(TextBufferUnits, L'\0');
  const int n = call(window, buffer.data(), TextBufferUnits);
  buffer.resize(static_cast<std::size_t>(std::clamp(n, 0, TextBufferUnits - 1)));
  return WindowLineText(WideToUtf8(buffer));
}

// What the enumeration's callback gets as its context.
struct Enumeration {
  const std::function<bool(WindowId)>& callback;
  trace::Sink* faults;
};

BOOL CALLBACK EnumWindowsTrampoline(HWND hwnd, LPARAM context) {
  const auto& enumeration = *reinterpret_cast<const Enumeration*>(context);
  try {
    return enumeration.callback(Id(hwnd)) ? TRUE : FALSE;
  } catch (...) {
    // Nothing may unwind through the system's enumeration.
    trace::WriteStoppedException(enumeration.faults, "the window enumeration");
    return FALSE;
  }
}

// SetWinEventHook hands its callback no context: the desktop that listens is
// found here. There is one per process.
Win32Desktop* foregroundListener = nullptr;

// SeDebugPrivilege record with room for two entries, the second left empty.
struct TwoPrivileges {
  DWORD PrivilegeCount;
  LUID_AND_ATTRIBUTES Privileges[2];
};
static_assert(sizeof(TwoPrivileges) == 28);

}  // namespace

Win32Desktop::Win32Desktop(trace::Sink* faults) : faults_(faults) {
  // Wine's own export: the one sure sign of running there.
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  reportsChanges_ = !(ntdll && ::GetProcAddress(ntdll, "wine_get_version"));
}

Win32Desktop::~Win32Desktop() {
  if (foregroundListener == this) foregroundListener = nullptr;
}

WindowId Win32Desktop::foregroundWindow() { return Id(::GetForegroundWindow()); }

std::uint32_t Win32Desktop::windowProcessId(WindowId window) {
  DWORD processId = 0;
  ::GetWindowThreadProcessId(Hwnd(window), &processId);
  return processId;
}

std::optional<std::string> Win32Desktop::processImagePath(std::uint32_t processId) {
  if (std::optional<std::string> path = Usable(FirstModulePath(processId))) return path;
  return Usable(ImageNamePath(processId));
}

std::optional<ProcessIdentity> Win32Desktop::processIdentity(std::uint32_t processId, ProcessAccess access) {
  // The least access first: a game's process is not opened for everything
  // just to read its name, and this is what may run inside the mouse hook.
  if (std::optional<ProcessIdentity> identity = LimitedIdentity(processId)) {
    if (std::optional<std::string> path = Usable(identity->imagePath)) {
      identity->imagePath = std::move(*path);
      return identity;
    }
  }
  if (access != ProcessAccess::Full) return std::nullopt;
  UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  std::optional<std::string> path = Usable(FirstModulePath(processId));
  if (!path) return std::nullopt;
  // Opened with full access: this program runs at least as high as it.
  return ProcessIdentity{std::move(*path), process ? StartTimeOf(process.get()) : 0, false};
}

void Win32Desktop::enumWindows(const std::function<bool(WindowId)>& callback) {
  const Enumeration enumeration{callback, faults_};
  ::EnumWindows(&EnumWindowsTrampoline, reinterpret_cast<LPARAM>(&enumeration));
}

bool Win32Desktop::isWindowVisible(WindowId window) { return ::IsWindowVisible(Hwnd(window)) != FALSE; }

bool Win32Desktop::isWindowEnabled(WindowId window) { return ::IsWindowEnabled(Hwnd(window)) != FALSE; }

WindowId Win32Desktop::parentWindow(WindowId window) { return Id(::GetParent(Hwnd(window))); }

std::string Win32Desktop::windowText(WindowId window) { return WindowTextOf(Hwnd(window), ::GetWindowTextW); }

std::string Win32Desktop::className(WindowId window) { return WindowTextOf(Hwnd(window), ::GetClassNameW); }

void Win32Desktop::setTopMost(WindowId window, bool onTop) {
  // SWP_NOACTIVATE too: the picker is put into the band while hidden, even
  // while a game has the focus, and must not take the focus from it.
  ::SetWindowPos(Hwnd(window), onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

bool Win32Desktop::setForegroundWindow(WindowId window) { return ::SetForegroundWindow(Hwnd(window)) != FALSE; }

bool Win32Desktop::enableDebugPrivilege() {
  UniqueKernelHandle token;
  if (!::OpenProcessToken(::GetCurrentProcess(), AllTokenAccess, token.put())) return false;
  LUID debug{};
  if (!::LookupPrivilegeValueA(nullptr, "SeDebugPrivilege", &debug)) return false;
  TwoPrivileges wanted{};
  wanted.PrivilegeCount = 1;
  wanted.Privileges[0].Luid = debug;
  wanted.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  TwoPrivileges previous{};
  DWORD returnLength = 0;
  return ::AdjustTokenPrivileges(token.get(), FALSE, reinterpret_cast<PTOKEN_PRIVILEGES>(&wanted), sizeof previous,
                                 reinterpret_cast<PTOKEN_PRIVILEGES>(&previous), &returnLength) != FALSE;
}

std::optional<int> Win32Desktop::measureTextWidth(WindowId window, const std::string& text, const forms::Font& font) {
  const HWND hwnd = Hwnd(window);
  WindowDC dc(hwnd);
  if (!dc) return std::nullopt;
  // The list boxes show their items through the wide calls in this font, so
  // the text is measured the same way: an ANSI measure would count '?' for
  // characters the code page lacks.
  const UniqueFont hfont = CreateModelFont(font, DpiOf(hwnd));
  const SelectedObject selected(dc.get(), hfont.get());
  const std::wstring wide = Utf8ToWide(text);
  RECT rect{0, 0, 0, 0};
  if (::DrawTextW(dc.get(), wide.c_str(), -1, &rect, DT_CALCRECT) == 0) return std::nullopt;
  return static_cast<int>(rect.right - rect.left);
}

std::optional<Rect> Win32Desktop::windowRect(WindowId window) {
  const HWND root = ::GetAncestor(Hwnd(window), GA_ROOT);
  RECT r{};
  if (!root || !::GetWindowRect(root, &r)) return std::nullopt;
  return Rect{r.left, r.top, r.right, r.bottom};
}

bool Win32Desktop::isTaskbar(WindowId window) {
  wchar_t name[64] = {};
  if (::GetClassNameW(Hwnd(window), name, 64) == 0) return false;
  // The taskbar on the main and on other monitors, and the overflow of hidden
  // notification icons (before and since Windows 11).
  for (const wchar_t* shell : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"NotifyIconOverflowWindow",
                               L"TopLevelWindowForOverflowXamlIsland"})
    if (::lstrcmpW(name, shell) == 0) return true;
  return false;
}

void Win32Desktop::setMoveListener(WindowId window, std::function<void()> listener) {
  moveHook_.reset();
  moving_ = nullptr;
  moveListener_ = std::move(listener);
  if (!moveListener_ || window == 0) return;
  DWORD processId = 0;
  ::GetWindowThreadProcessId(Hwnd(window), &processId);
  if (processId == 0) return;
  foregroundListener = this;
  moving_ = Hwnd(window);
  // Only that process's events: every caret and cursor on the desktop moves too.
  moveHook_.reset(::SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                    &Win32Desktop::OnMoveEvent, processId, 0, WINEVENT_OUTOFCONTEXT));
}

void CALLBACK Win32Desktop::OnMoveEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
  Win32Desktop* self = foregroundListener;
  if (!self || hwnd != self->moving_ || object != OBJID_WINDOW || child != CHILDID_SELF) return;
  const std::function<void()> listener = self->moveListener_;
  try {
    if (listener) listener();
  } catch (...) {
    // Nothing may unwind into the system's event dispatch.
    trace::WriteStoppedException(self->faults_, "the move event");
  }
}

void Win32Desktop::setForegroundListener(std::function<void()> listener) {
  listener_ = std::move(listener);
  if (!listener_) {
    foregroundHook_.reset();
    focusHook_.reset();
    if (foregroundListener == this) foregroundListener = nullptr;
    return;
  }
  foregroundListener = this;
  lastForeground_ = ::GetForegroundWindow();
  // Out of context: the reports arrive through this thread's message loop,
  // on the thread that runs the mouse hook. Some systems announce a new
  // active window only as a focus change, so both events are watched and a
  // report goes out only when the foreground window really is another one.
  // (Wine reports neither for other processes: reportsWindowChanges().)
  const auto watch = [](DWORD event) {
    return ::SetWinEventHook(event, event, nullptr, &Win32Desktop::OnWindowEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
  };
  if (!foregroundHook_) foregroundHook_.reset(watch(EVENT_SYSTEM_FOREGROUND));
  if (!focusHook_) focusHook_.reset(watch(EVENT_OBJECT_FOCUS));
}

void CALLBACK Win32Desktop::OnWindowEvent(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  Win32Desktop* self = foregroundListener;
  if (!self) return;
  const HWND foreground = ::GetForegroundWindow();
  if (foreground == self->lastForeground_) return;
  self->lastForeground_ = foreground;
  // A copy: the listener may replace itself while it runs.
  const std::function<void()> listener = self->listener_;
  try {
    if (listener) listener();
  } catch (...) {
    // Nothing may unwind into the system's event dispatch.
    trace::WriteStoppedException(self->faults_, "the foreground event");
  }
}

}  // namespace quorvane::platform::win32
