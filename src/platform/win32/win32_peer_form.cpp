#include "platform/win32/win32_peer_form.h"

#include <wtsapi32.h>

#include <commctrl.h>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_peer_controls.h"

namespace quorvane::platform::win32 {

namespace {

constexpr int FirstControlId = 100;  // clear of IDOK / IDCANCEL, which IsDialogMessage sends

// The icon's width in pixels, 0 when it cannot be told.
int IconWidth(HICON icon) {
  ICONINFO info{};
  if (!::GetIconInfo(icon, &info)) return 0;
  UniqueBitmap color(info.hbmColor);
  UniqueBitmap mask(info.hbmMask);
  BITMAP bm{};
  if (color && ::GetObjectW(color.get(), sizeof bm, &bm)) return bm.bmWidth;
  if (mask && ::GetObjectW(mask.get(), sizeof bm, &bm)) return bm.bmWidth;
  return 0;
}

}  // namespace

FormWindow::FormWindow(forms::Form& form, FormOptions options, const FormWindowEnvironment& env, HWND owner)
    : form_(&form), formKey_(&form), options_(std::move(options)), env_(env) {
  dpi_ = SystemDpi();
  back_ = ToColorRef(form.backColor());
  taskbarCreated_ = ::RegisterWindowMessageW(L"TaskbarCreated");
  const RECT r = targetRect();
  ::CreateWindowExW(exStyle(), env_.formClass, Utf8ToWide(form.text()).c_str(), style(), r.left, r.top,
                    r.right - r.left, r.bottom - r.top, owner, nullptr, env_.instance, this);
  if (!window_) return;
  const UINT actual = DpiOf(hwnd());
  if (actual != dpi_) {
    dpi_ = actual;
    applyPlace();
  }
  form.setWindowId(reinterpret_cast<std::uintptr_t>(hwnd()));
  // Unlocks come only to windows that asked; waking up comes to every window.
  if (options_.onSessionResumed)
    sessionNotices_ = ::WTSRegisterSessionNotification(hwnd(), NOTIFY_FOR_THIS_SESSION) != FALSE;
  form.attachPeer(this);
  createControls();
  stackControls();
  applyIcon();
  applyShowState();
}

FormWindow::~FormWindow() {
  if (sessionNotices_ && window_) ::WTSUnRegisterSessionNotification(hwnd());
  disconnect();
  window_.reset();
}

void FormWindow::disconnect() {
  for (auto& peer : peers_) peer->disconnect();
  if (form_ && form_->peer() == this) form_->attachPeer(nullptr);
  form_ = nullptr;
  if (window_) ::ShowWindow(hwnd(), SW_HIDE);
}

void FormWindow::setOwner(HWND owner) {
  if (window_) ::SetWindowLongPtrW(hwnd(), GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

DWORD FormWindow::style() const {
  DWORD s = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
  if (options_.frame == FormOptions::Frame::Main) s |= WS_MINIMIZEBOX;
  return s;
}

DWORD FormWindow::exStyle() const { return WS_EX_CONTROLPARENT; }

RECT FormWindow::targetRect() const {
  forms::Twips place = form_ ? form_->place() : forms::Twips{};
  const RECT client{0, 0, layout::TwipsToPixels(place.width, dpi_), layout::TwipsToPixels(place.height, dpi_)};
  const RECT frame = WindowRectForClient(client, style(), exStyle(), dpi_);
  const int left = layout::TwipsToPixels(place.left, dpi_);
  const int top = layout::TwipsToPixels(place.top, dpi_);
  return {left, top, left + (frame.right - frame.left), top + (frame.bottom - frame.top)};
}

void FormWindow::createControls() {
  if (!form_) return;
  int id = FirstControlId;
  for (forms::Control* control : form_->controls()) {
    std::unique_ptr<Win32Peer> peer = MakePeer(*control, *this);
    if (!peer) continue;
    Win32Peer* raw = peer.get();
    peers_.push_back(std::move(peer));
    byControl_[control] = raw;
    raw->create(parentFor(control->container()), id++);
    if (raw->hwnd()) byWindow_[raw->hwnd()] = raw;
  }
}

void FormWindow::stackControls() {
  std::map<HWND, std::vector<Win32Peer*>> siblings;
  std::vector<HWND> parents;
  for (auto& peer : peers_) {
    if (!peer->hwnd()) continue;
    HWND parent = ::GetParent(peer->hwnd());
    if (siblings.find(parent) == siblings.end()) parents.push_back(parent);
    siblings[parent].push_back(peer.get());
  }
  for (HWND parent : parents) {
    const std::vector<Win32Peer*>& group = siblings[parent];
    std::vector<layout::StackItem> items;
    for (Win32Peer* p : group) {
      forms::Twips place = p->model() ? p->model()->place() : forms::Twips{};
      items.push_back({place, p->isContainer()});
    }
    HWND after = HWND_TOP;
    for (std::size_t i : layout::StackingOrder(items)) {
      ::SetWindowPos(group[i]->hwnd(), after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      after = group[i]->hwnd();
    }
  }
  for (auto& peer : peers_) peer->stacked();
}

HWND FormWindow::parentFor(const forms::Control* container) const {
  if (container && container != formKey_) {
    if (Win32Peer* p = peerOf(container); p && p->isContainer() && p->hwnd()) return p->hwnd();
  }
  return hwnd();
}

HWND FormWindow::windowOf(const forms::Control& control) const {
  if (&control == formKey_) return hwnd();
  Win32Peer* p = peerOf(&control);
  return p ? p->hwnd() : nullptr;
}

Win32Peer* FormWindow::peerOf(HWND window) const {
  auto it = byWindow_.find(window);
  return it == byWindow_.end() ? nullptr : it->second;
}

Win32Peer* FormWindow::peerOf(const forms::Control* control) const {
  auto it = byControl_.find(control);
  return it == byControl_.end() ? nullptr : it->second;
}

void FormWindow::registerWindow(HWND window, Win32Peer* peer) {
  if (window) byWindow_[window] = peer;
}

void FormWindow::addToolTip(HWND control, const std::string& utf8) {
  if (!window_ || !control) return;
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = hwnd();
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  // A control has one tip: a new text replaces the tool, an empty one removes it.
  if (tooltip_) ::SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (utf8.empty()) return;
  if (!tooltip_) {
    tooltip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd(), nullptr,
                                 env_.instance, nullptr);
    if (!tooltip_) return;
  }
  std::wstring text = Utf8ToWide(utf8);
  tool.lpszText = text.data();  // copied by the tool tip
  ::SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

HBRUSH FormWindow::backgroundOf(const forms::Control* container) {
  if (container && container != formKey_) {
    if (Win32Peer* p = peerOf(container)) return p->backgroundBrush();
  }
  return brush_.get(back_);
}

void FormWindow::invalidateContainer(const forms::Control* container) {
  HWND target = parentFor(container);
  if (target) ::InvalidateRect(target, nullptr, TRUE);
}

void FormWindow::paintContainer(HWND window, HDC dc, const forms::Control* container, HBRUSH background) {
  RECT area{};
  ::GetClientRect(window, &area);
  ::FillRect(dc, &area, background);
  for (auto& peer : peers_) {
    if (peer->containerKey() == container) peer->paintOnContainer(dc);
  }
}

bool FormWindow::route(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (msg) {
    case WM_COMMAND: {
      // No control: a menu, an accelerator, or IDOK / IDCANCEL made up by
      // IsDialogMessage for Enter and Esc. None of them means anything here.
      result = 0;
      if (lParam == 0) return true;
      if (Win32Peer* peer = peerOf(reinterpret_cast<HWND>(lParam))) {
        // The handler may close this form: nothing here is touched after it.
        if (peer->model()) peer->command(HIWORD(wParam));
        return true;
      }
      return false;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORLISTBOX: {
      Win32Peer* peer = peerOf(reinterpret_cast<HWND>(lParam));
      if (!peer) return false;
      HBRUSH brush = peer->controlColor(reinterpret_cast<HDC>(wParam));
      if (!brush) return false;
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default: return false;
  }
}

// --- the form's own state

void FormWindow::applyPlace() {
  if (!window_) return;
  const RECT r = targetRect();
  mirroring_ = true;
  ::SetWindowPos(hwnd(), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  mirroring_ = false;
}

void FormWindow::applyShowState() {
  if (!window_ || !form_) return;
  HWND w = hwnd();
  mirroring_ = true;
  if (!form_->visible()) {
    // A window state set while hidden waits for the next show.
    ::ShowWindow(w, SW_HIDE);
  } else if (form_->windowState() == forms::WindowState::Minimized) {
    if (!::IsWindowVisible(w)) ::ShowWindow(w, SW_SHOWMINNOACTIVE);
    else if (!::IsIconic(w)) ::ShowWindow(w, SW_MINIMIZE);
  } else if (::IsIconic(w)) {
    ::ShowWindow(w, SW_RESTORE);
    ::SetForegroundWindow(w);
  } else if (!::IsWindowVisible(w)) {
    ::ShowWindow(w, SW_SHOW);
    ::SetForegroundWindow(w);
  }
  mirroring_ = false;
}

void FormWindow::applyIcon() {
  if (!window_) return;
  HICON icon = form_ ? reinterpret_cast<HICON>(form_->icon()) : nullptr;
  HICON small = icon ? icon : env_.smallIcon;
  // A small picture stretched to the large size looks poor in Alt+Tab: the
  // large slot keeps the program's own large icon then.
  HICON big = icon && IconWidth(icon) >= ::GetSystemMetrics(SM_CXICON) ? icon : env_.bigIcon;
  ::SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  ::SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
}

void FormWindow::center() {
  if (!window_) return;
  RECT r{};
  ::GetWindowRect(hwnd(), &r);
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoW(::MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY), &mi)) return;
  const RECT& work = mi.rcWork;
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  const int x = work.left + ((work.right - work.left) - width) / 2;
  const int y = work.top + ((work.bottom - work.top) - height) / 2;
  mirroring_ = true;
  ::SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  mirroring_ = false;
  reportPlace();
}

void FormWindow::reportPlace() {
  if (!window_ || !form_ || mirroring_ || ::IsIconic(hwnd())) return;
  RECT r{};
  ::GetWindowRect(hwnd(), &r);
  forms::Twips place = form_->place();
  const int left = layout::PixelsToTwips(r.left, dpi_);
  const int top = layout::PixelsToTwips(r.top, dpi_);
  if (left == place.left && top == place.top) return;
  place.left = left;
  place.top = top;
  mirroring_ = true;
  form_->setPlace(place);
  mirroring_ = false;
}

void FormWindow::reportState(UINT sizeKind) {
  if (!form_ || mirroring_) return;
  forms::WindowState state = form_->windowState();
  if (sizeKind == SIZE_MINIMIZED) state = forms::WindowState::Minimized;
  else if (sizeKind == SIZE_RESTORED) state = forms::WindowState::Normal;
  if (state == form_->windowState()) return;
  mirroring_ = true;
  form_->setWindowState(state);
  mirroring_ = false;
}

void FormWindow::onDpiChanged(UINT dpi, const RECT* suggested) {
  dpi_ = dpi ? dpi : dpi_;
  for (auto& peer : peers_) peer->dpiChanged();
  const RECT size = targetRect();
  const int x = suggested ? suggested->left : size.left;
  const int y = suggested ? suggested->top : size.top;
  mirroring_ = true;
  ::SetWindowPos(hwnd(), nullptr, x, y, size.right - size.left, size.bottom - size.top, SWP_NOZORDER | SWP_NOACTIVATE);
  mirroring_ = false;
  reportPlace();
  ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FormWindow::textChanged(const forms::Control& c) {
  if (window_) ::SetWindowTextW(hwnd(), Utf8ToWide(c.text()).c_str());
}

void FormWindow::enabledChanged(const forms::Control& c) {
  if (window_) ::EnableWindow(hwnd(), c.enabled() ? TRUE : FALSE);
}

void FormWindow::visibleChanged(const forms::Control&) {
  if (!mirroring_) applyShowState();
}

void FormWindow::colorChanged(const forms::Control& c) {
  back_ = ToColorRef(c.backColor());
  if (window_) ::RedrawWindow(hwnd(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void FormWindow::placeChanged(const forms::Control&) {
  if (!mirroring_) applyPlace();
}

void FormWindow::focusRequested(const forms::Control&) {
  if (window_) ::SetFocus(hwnd());
}

void FormWindow::iconChanged(const forms::Control&) { applyIcon(); }

void FormWindow::detached(const forms::Control&) { form_ = nullptr; }

// --- the window procedure

LRESULT CALLBACK FormWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<FormWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    // Owned from the first message, so a window whose creation fails later
    // is still known (and released at WM_NCDESTROY).
    self->window_.reset(hwnd);
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    if (self->window_.get() == hwnd) self->window_.release();
    self->tooltip_ = nullptr;
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  return self->handle(msg, wParam, lParam);
}

LRESULT FormWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND w = hwnd();
  LRESULT result = 0;
  if (route(msg, wParam, lParam, result)) return result;
  if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
    for (auto& peer : peers_) peer->taskbarCreated();
    return 0;
  }
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole area
    case WM_PAINT: {
      PaintDC dc(w);
      if (dc) paintContainer(w, dc.get(), formKey_, brush_.get(back_));
      return 0;
    }
    case WM_PRINTCLIENT:
      // Themed controls draw their parent's background behind themselves.
      paintContainer(w, reinterpret_cast<HDC>(wParam), formKey_, brush_.get(back_));
      return 0;
    case WM_SYSCOMMAND:
      // The close box and Alt+F4 come this way; a WM_CLOSE that comes
      // without it was posted from outside.
      if ((wParam & 0xFFF0) == SC_CLOSE) {
        if (form_) {
          if (options_.onClose) options_.onClose(*form_);
          else form_->setVisible(false);
        }
        return 0;
      }
      break;
    case WM_CLOSE:
      // Never DefWindowProc: the program decides what closing means.
      if (form_) {
        if (options_.onCloseRequest) options_.onCloseRequest(*form_);
        else if (options_.onClose) options_.onClose(*form_);
        else form_->setVisible(false);
      }
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    case WM_WTSSESSION_CHANGE:
      if (wParam == WTS_SESSION_UNLOCK && form_ && options_.onSessionResumed) options_.onSessionResumed(*form_);
      return 0;
    case WM_POWERBROADCAST:
      if ((wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) && form_ && options_.onSessionResumed)
        options_.onSessionResumed(*form_);
      return TRUE;
    case WM_ENDSESSION:
      if (wParam && form_ && options_.onSessionEnding) options_.onSessionEnding(*form_);
      return 0;
    case WM_SIZE: reportState(static_cast<UINT>(wParam)); break;
    case WM_MOVE: reportPlace(); break;
    case WM_DPICHANGED: onDpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_SYSCOLORCHANGE:
      back_ = form_ ? ToColorRef(form_->backColor()) : back_;
      for (auto& peer : peers_)
        if (peer->model()) peer->colorChanged(*peer->model());
      break;
    case WM_ACTIVATE:
      // Windows gives the focus back to the control that had it only in
      // dialogs; a form does the same.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(w, focus)) lastFocus_ = focus;
      } else if (lastFocus_ && ::IsWindow(lastFocus_) && ::IsChild(w, lastFocus_) && !HIWORD(wParam)) {
        ::SetFocus(lastFocus_);
        return 0;
      }
      break;
    default: break;
  }
  return ::DefWindowProcW(w, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32
