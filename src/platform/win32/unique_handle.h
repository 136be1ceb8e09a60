#pragma once
// Move-only owners for the Win32 handles the program holds: each closes its
// handle exactly once, on every path out of the scope that made it.
#include <windows.h>

#include <utility>

namespace quorvane::platform::win32 {

// Traits: `pointer` (the handle type), `invalid()` (the value that owns
// nothing) and `close(h)` (called once for a valid handle).
template <typename Traits>
class UniqueHandle {
 public:
  using pointer = typename Traits::pointer;

  UniqueHandle() noexcept = default;
  explicit UniqueHandle(pointer h) noexcept : h_(h) {}
  ~UniqueHandle() { reset(); }

  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : h_(other.release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }

  pointer get() const noexcept { return h_; }
  explicit operator bool() const noexcept { return h_ != Traits::invalid(); }

  // Gives up ownership without closing.
  pointer release() noexcept { return std::exchange(h_, Traits::invalid()); }

  void reset(pointer h = Traits::invalid()) noexcept {
    const pointer old = std::exchange(h_, h);
    if (old != Traits::invalid()) Traits::close(old);
  }

  // Closes, then lets the caller write the new handle (for out-parameters).
  pointer* put() noexcept {
    reset();
    return &h_;
  }

 private:
  pointer h_ = Traits::invalid();
};

namespace handle_traits {

// Kernel objects that use null for "none" (events, processes, tokens, threads).
struct Kernel {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::CloseHandle(h); }
};

// Kernel objects that use INVALID_HANDLE_VALUE for "none" (CreateFile, snapshots).
struct KernelFile {
  using pointer = HANDLE;
  static pointer invalid() noexcept { return INVALID_HANDLE_VALUE; }
  static void close(pointer h) noexcept { ::CloseHandle(h); }
};

struct Hook {
  using pointer = HHOOK;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::UnhookWindowsHookEx(h); }
};

struct WinEventHook {
  using pointer = HWINEVENTHOOK;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::UnhookWinEvent(h); }
};

template <typename T>
struct GdiObject {
  using pointer = T;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DeleteObject(h); }
};

struct Icon {
  using pointer = HICON;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DestroyIcon(h); }
};

struct Cursor {
  using pointer = HCURSOR;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DestroyCursor(h); }
};

struct Menu {
  using pointer = HMENU;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DestroyMenu(h); }
};

// DCs made by CreateCompatibleDC / CreateDC.
struct MemoryDC {
  using pointer = HDC;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DeleteDC(h); }
};

struct Window {
  using pointer = HWND;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::DestroyWindow(h); }
};

struct Module {
  using pointer = HMODULE;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer h) noexcept { ::FreeLibrary(h); }
};

}  // namespace handle_traits

using UniqueKernelHandle = UniqueHandle<handle_traits::Kernel>;
using UniqueFileHandle = UniqueHandle<handle_traits::KernelFile>;
using UniqueHook = UniqueHandle<handle_traits::Hook>;
using UniqueWinEventHook = UniqueHandle<handle_traits::WinEventHook>;
using UniqueBrush = UniqueHandle<handle_traits::GdiObject<HBRUSH>>;
using UniquePen = UniqueHandle<handle_traits::GdiObject<HPEN>>;
using UniqueFont = UniqueHandle<handle_traits::GdiObject<HFONT>>;
using UniqueBitmap = UniqueHandle<handle_traits::GdiObject<HBITMAP>>;
using UniqueRegion = UniqueHandle<handle_traits::GdiObject<HRGN>>;
using UniqueIcon = UniqueHandle<handle_traits::Icon>;
using UniqueCursor = UniqueHandle<handle_traits::Cursor>;
using UniqueMenu = UniqueHandle<handle_traits::Menu>;
using UniqueMemoryDC = UniqueHandle<handle_traits::MemoryDC>;
using UniqueWindow = UniqueHandle<handle_traits::Window>;
using UniqueModule = UniqueHandle<handle_traits::Module>;

// GetDC / ReleaseDC: the release needs the window too.
class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ::ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  WindowDC(WindowDC&& o) noexcept : hwnd_(o.hwnd_), dc_(std::exchange(o.dc_, nullptr)) {}
  WindowDC& operator=(WindowDC&&) = delete;

  HDC get() const noexcept { return dc_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// BeginPaint / EndPaint for one WM_PAINT.
class PaintDC {
 public:
  explicit PaintDC(HWND hwnd) noexcept : hwnd_(hwnd), dc_(::BeginPaint(hwnd, &ps_)) {}
  ~PaintDC() { ::EndPaint(hwnd_, &ps_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;

  HDC get() const noexcept { return dc_; }
  const PAINTSTRUCT& paint() const noexcept { return ps_; }
  explicit operator bool() const noexcept { return dc_ != nullptr; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// SelectObject into a DC, putting the previous object back at scope end, so
// the caller's brush or font can be deleted safely afterwards.
class SelectedObject {
 public:
  SelectedObject(HDC dc, HGDIOBJ obj) noexcept : dc_(dc), old_(dc && obj ? ::SelectObject(dc, obj) : nullptr) {}
  ~SelectedObject() {
    // HGDI_ERROR, spelled without the header's conversion of 0xFFFFFFFF to long.
    if (old_ && old_ != ::LongToHandle(-1)) ::SelectObject(dc_, old_);
  }
  SelectedObject(const SelectedObject&) = delete;
  SelectedObject& operator=(const SelectedObject&) = delete;
  SelectedObject(SelectedObject&& o) noexcept : dc_(o.dc_), old_(std::exchange(o.old_, nullptr)) {}
  SelectedObject& operator=(SelectedObject&&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// A registered window class, unregistered at scope end. A class that was
// already registered (by an earlier owner in this process) is used but not owned.
class WindowClass {
 public:
  WindowClass() noexcept = default;
  explicit WindowClass(const WNDCLASSEXW& wc) noexcept : instance_(wc.hInstance), name_(wc.lpszClassName) {
    atom_ = ::RegisterClassExW(&wc);
    owned_ = atom_ != 0;
    if (!owned_ && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
      WNDCLASSEXW existing{};
      existing.cbSize = sizeof existing;
      atom_ = static_cast<ATOM>(::GetClassInfoExW(instance_, name_, &existing));
    }
  }
  ~WindowClass() {
    if (owned_) ::UnregisterClassW(name_, instance_);
  }
  WindowClass(const WindowClass&) = delete;
  WindowClass& operator=(const WindowClass&) = delete;
  WindowClass(WindowClass&& o) noexcept
      : instance_(o.instance_), name_(o.name_), atom_(o.atom_), owned_(std::exchange(o.owned_, false)) {}
  WindowClass& operator=(WindowClass&& o) noexcept {
    if (this != &o) {
      if (owned_) ::UnregisterClassW(name_, instance_);
      instance_ = o.instance_;
      name_ = o.name_;
      atom_ = o.atom_;
      owned_ = std::exchange(o.owned_, false);
    }
    return *this;
  }

  // A class for message-only windows of this module: only a name and a procedure.
  static WindowClass ForMessages(const wchar_t* name, WNDPROC proc) noexcept {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = name;
    return WindowClass(wc);
  }

  explicit operator bool() const noexcept { return atom_ != 0; }
  const wchar_t* name() const noexcept { return name_; }

 private:
  HINSTANCE instance_ = nullptr;
  const wchar_t* name_ = nullptr;  // must outlive the object: use string literals
  ATOM atom_ = 0;
  bool owned_ = false;
};

}  // namespace quorvane::platform::win32
