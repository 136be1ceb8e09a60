#include "platform/win32/win32_form_host.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_peer_controls.h"

namespace quorvane::platform::win32 {

namespace {

constexpr const wchar_t* FormClassName = L"Quorvane.Form";
constexpr const wchar_t* ContainerClassName = L"Quorvane.Container";
constexpr const wchar_t* OwnerClassName = L"Quorvane.Owner";

WNDCLASSEXW ClassOf(HINSTANCE instance, const wchar_t* name, WNDPROC proc, HICON big, HICON small) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = proc;
  wc.hInstance = instance;
  wc.hIcon = big;
  wc.hIconSm = small;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = name;
  return wc;
}

HICON LoadIconSized(HINSTANCE instance, int resource, int metric) {
  if (resource == 0) return nullptr;
  const int size = ::GetSystemMetrics(metric);
  return static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(resource), IMAGE_ICON, size, size, 0));
}

// Windows gives the foreground only to the process the user last worked
// with, or to one the process in front allowed; the shell allows a tray
// icon's owner while it handles the icon's click, so SetForegroundWindow
// alone usually does it. When the lock still refuses, this thread shares the
// input state of the thread in front for the moment of the call, which the
// lock accepts.
void BringToForeground(HWND window) {
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  if (::SetForegroundWindow(window) && ::GetForegroundWindow() == window) {
    ::BringWindowToTop(window);
    return;
  }
  const DWORD own = ::GetCurrentThreadId();
  HWND front = ::GetForegroundWindow();
  const DWORD frontThread = front ? ::GetWindowThreadProcessId(front, nullptr) : 0;
  const bool attached = frontThread != 0 && frontThread != own && ::AttachThreadInput(own, frontThread, TRUE);
  ::SetForegroundWindow(window);
  ::BringWindowToTop(window);
  if (attached) ::AttachThreadInput(own, frontThread, FALSE);
}

}  // namespace

Win32FormHost::Win32FormHost(HINSTANCE instance, forms::TimerHost* timers, int iconResource)
    : instance_(instance), timers_(timers), bigIcon_(LoadIconSized(instance, iconResource, SM_CXICON)),
      smallIcon_(LoadIconSized(instance, iconResource, SM_CXSMICON)),
      formClass_(ClassOf(instance, FormClassName, &FormWindow::WindowProc, bigIcon_.get(), smallIcon_.get())),
      containerClass_(ClassOf(instance, ContainerClassName, &ContainerPeer::WindowProc, nullptr, nullptr)) {
  // Tool tips need their class; the program's own set-up asks only for the
  // extended combo box classes.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&icc);
}

Win32FormHost::~Win32FormHost() {
  retired_.clear();
  windows_.clear();
}

std::vector<std::string> Win32FormHost::fontFamilies(FontScript script) { return FontFamilies(script); }

std::optional<int> Win32FormHost::leastCaptionSpare(std::span<const Caption> captions, const forms::Font& font) {
  std::vector<UINT> dpis{96, 120, 144, 192};
  if (std::find(dpis.begin(), dpis.end(), SystemDpi()) == dpis.end()) dpis.push_back(SystemDpi());
  return LeastCaptionSpare(captions, font, dpis);
}

void Win32FormHost::setOptions(const std::string& formName, FormOptions options) {
  options_[formName] = std::move(options);
}

FormWindow* Win32FormHost::find(const forms::Form& form) const {
  for (const auto& w : windows_)
    if (w->form() == &form) return w.get();
  return nullptr;
}

HWND Win32FormHost::ownerWindow() {
  if (!owner_) {
    // Never shown: a window owned by a hidden tool window gets no taskbar
    // button. A class of its own: the system's default for WM_CLOSE would
    // destroy it with every window it owns and leave the process running.
    if (!ownerClass_) ownerClass_ = WindowClass::ForMessages(OwnerClassName, &Win32FormHost::OwnerProc);
    owner_.reset(::CreateWindowExW(WS_EX_TOOLWINDOW, OwnerClassName, L"Quorvane", WS_POPUP, 0, 0, 0, 0, nullptr,
                                   nullptr, ::GetModuleHandleW(nullptr), this));
  }
  return owner_.get();
}

void Win32FormHost::setOnOwnerCloseRequest(std::function<void()> onCloseRequest) {
  onOwnerCloseRequest_ = std::move(onCloseRequest);
}

LRESULT CALLBACK Win32FormHost::OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
  } else if (msg == WM_CLOSE) {
    auto* self = reinterpret_cast<Win32FormHost*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && self->onOwnerCloseRequest_) {
      // A copy: the request ends the program, and nothing may unwind into the system.
      const std::function<void()> request = self->onOwnerCloseRequest_;
      try {
        request();
      } catch (...) {
      }
    }
    return 0;  // never destroyed from outside
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

void Win32FormHost::create(forms::Form& form) {
  if (find(form)) return;
  auto it = options_.find(form.name());
  FormOptions options = it == options_.end() ? FormOptions{} : it->second;
  const bool owned = options.frame == FormOptions::Frame::Dialog || hiddenFromTaskList_;
  FormWindowEnvironment env;
  env.instance = instance_;
  env.formClass = FormClassName;
  env.containerClass = ContainerClassName;
  env.bigIcon = bigIcon_.get();
  env.smallIcon = smallIcon_.get();
  env.timers = timers_;
  auto window = std::make_unique<FormWindow>(form, std::move(options), env, owned ? ownerWindow() : nullptr);
  if (!window->valid()) {
    // No window: the form stays without peers and with window id 0.
    window->disconnect();
    form.setWindowId(0);
    return;
  }
  windows_.push_back(std::move(window));
}

void Win32FormHost::destroy(forms::Form& form) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->form() == &form; });
  if (it == windows_.end()) return;
  std::unique_ptr<FormWindow> window = std::move(*it);
  windows_.erase(it);
  window->disconnect();
  window->destroyWindow();
  form.setWindowId(0);
  retired_.push_back(std::move(window));
}

void Win32FormHost::center(forms::Form& form) {
  if (FormWindow* w = find(form)) w->center();
}

void Win32FormHost::bringToFront(forms::Form& form) {
  if (FormWindow* w = find(form)) BringToForeground(w->hwnd());
}

void Win32FormHost::hideFromTaskList() {
  hiddenFromTaskList_ = true;
  for (const auto& w : windows_)
    if (w->frame() == FormOptions::Frame::Main) w->setOwner(ownerWindow());
}

void Win32FormHost::freeRetired() {
  if (!retired_.empty()) retired_.clear();
}

bool Win32FormHost::preTranslateMessage(MSG& msg) {
  // The loop calls this between messages, so no retired form is in use.
  freeRetired();
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  for (const auto& w : windows_) {
    if (w->hwnd() == root) return ::IsDialogMessageW(root, &msg) != FALSE;
  }
  return false;
}

HWND Win32FormHost::windowOf(const forms::Control& control) const {
  for (const auto& w : windows_) {
    if (HWND h = w->windowOf(control)) return h;
  }
  return nullptr;
}

HWND Win32FormHost::firstWindow() const { return windows_.empty() ? nullptr : windows_.front()->hwnd(); }

}  // namespace quorvane::platform::win32
