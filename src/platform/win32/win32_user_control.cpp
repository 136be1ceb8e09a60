#include "platform/win32/win32_user_control.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>

#include "platform/win32/win32_dpi.h"

namespace quorvane::platform::win32 {

namespace {

constexpr wchar_t ClassName[] = L"QuorvaneUserControl";

int ShiftState() {
  return (::GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (::GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

int HeldButtons(WPARAM wParam) {
  return ((wParam & MK_LBUTTON) ? 1 : 0) | ((wParam & MK_RBUTTON) ? 2 : 0) | ((wParam & MK_MBUTTON) ? 4 : 0);
}

float X(LPARAM lParam) { return static_cast<float>(GET_X_LPARAM(lParam)); }
float Y(LPARAM lParam) { return static_cast<float>(GET_Y_LPARAM(lParam)); }

WNDCLASSEXW ClassDescription() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcW;  // each window switches to its own procedure at WM_NCCREATE
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = nullptr;  // WM_SETCURSOR decides
  wc.lpszClassName = ClassName;
  return wc;
}

}  // namespace

std::unique_ptr<Win32UserControlWindow> CreateUserControlWindow(HWND parent, forms::UserControl& control, int x, int y,
                                                                int width, int height, forms::TimerHost* timers) {
  std::unique_ptr<Win32UserControlWindow> window(new Win32UserControlWindow(control, timers));
  if (!window->create(parent, x, y, width, height)) return nullptr;
  window->attached_ = true;
  control.siteAttached(*window);
  control.resized();
  return window;
}

Win32UserControlWindow::Win32UserControlWindow(forms::UserControl& control, forms::TimerHost* timers)
    : control_(control), timers_(timers) {
  WNDCLASSEXW wc = ClassDescription();
  wc.lpfnWndProc = &Win32UserControlWindow::WindowProc;
  class_ = WindowClass(wc);
  taskbarCreatedMessage_ = ::RegisterWindowMessageW(L"TaskbarCreated");
}

bool Win32UserControlWindow::create(HWND parent, int x, int y, int width, int height) {
  if (!class_) return false;
  HWND hwnd = ::CreateWindowExW(WS_EX_CONTROLPARENT, ClassName, L"",
                                WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_TABSTOP, x, y, std::max(width, 0),
                                std::max(height, 0), parent, nullptr, ::GetModuleHandleW(nullptr), this);
  if (!hwnd) return false;
  window_.reset(hwnd);
  const UINT dpi = DpiOf(hwnd);
  twipsX_ = twipsY_ = std::max(1, 1440 / static_cast<int>(dpi ? dpi : 96));
  if (!surface_) {
    surface_ = std::make_unique<Win32Surface>(hwnd);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    surface_->resize(client.right, client.bottom);
  }
  return true;
}

Win32UserControlWindow::~Win32UserControlWindow() {
  if (attached_) {
    attached_ = false;
    control_.siteDetached();
  }
  children_.clear();
  if (window_) ::SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
  window_.reset();
}

void Win32UserControlWindow::setBounds(int x, int y, int width, int height) {
  if (window_)
    ::SetWindowPos(window_.get(), nullptr, x, y, std::max(width, 0), std::max(height, 0),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32UserControlWindow::notifyTaskbarCreated() {
  if (attached_) control_.taskbarCreated();
}

void Win32UserControlWindow::setCapture() {
  if (!window_) return;
  explicitCapture_ = true;
  ::SetCapture(window_.get());
}

void Win32UserControlWindow::releaseCapture() {
  explicitCapture_ = false;
  if (window_ && ::GetCapture() == window_.get() && !buttonCapture_) ::ReleaseCapture();
}

void Win32UserControlWindow::setCursor(CursorKind cursor) {
  cursor_ = cursor;
  ::SetCursor(cursors_.get(cursor));
}

void Win32UserControlWindow::setSizeTwips(int width, int height) {
  forms::Twips place = control_.place();
  place.width = std::max(width, 0);
  place.height = std::max(height, 0);
  control_.setPlace(place);
  const int w = static_cast<int>(std::lround(static_cast<double>(place.width) / twipsX_));
  const int h = static_cast<int>(std::lround(static_cast<double>(place.height) / twipsY_));
  // No WM_SIZE comes when the size is already right, so a settled layout ends here.
  if (window_) ::SetWindowPos(window_.get(), nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32UserControlWindow::pumpMessages() {
  // DoEvents: run what is queued now, not what the handlers queue meanwhile
  // forever; a WM_QUIT found here is put back for the real loop.
  MSG msg;
  for (int budget = 10000; budget > 0 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); --budget) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

void Win32UserControlWindow::addChild(forms::Control& child) {
  auto* box = dynamic_cast<forms::TextBox*>(&child);
  if (!box || !window_) return;
  for (const auto& c : children_)
    if (c->box() == box) return;
  children_.push_back(std::make_unique<Win32ChildField>(window_.get(), *box, twipsX_, twipsY_));
}

void Win32UserControlWindow::removeChild(forms::Control& child) {
  std::erase_if(children_, [&](const auto& c) { return c->box() == &child; });
}

void Win32UserControlWindow::setChildCursor(forms::Control& child, CursorKind cursor) {
  for (const auto& c : children_)
    if (c->box() == &child) c->setCursor(cursors_.get(cursor == CursorKind::Default ? CursorKind::IBeam : cursor));
}

forms::TimerHost* Win32UserControlWindow::timers() {
  if (timers_) return timers_;
  if (!ownTimers_) ownTimers_ = std::make_unique<Win32TimerHost>();
  return ownTimers_.get();
}

Win32ChildField* Win32UserControlWindow::fieldOf(HWND edit) const {
  for (const auto& c : children_)
    if (c->hwnd() == edit) return c.get();
  return nullptr;
}

LRESULT CALLBACK Win32UserControlWindow::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32UserControlWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages before the site is attached (creation) or after it is gone go
  // to the default procedure: the control must not see a half-made host.
  if (!self || !self->attached_ || self->window_.get() != hwnd) {
    if (msg == WM_ERASEBKGND) return 1;
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  return self->handle(msg, wParam, lParam);
}

void Win32UserControlWindow::buttonDown(int button, WPARAM wParam, LPARAM lParam) {
  // Keys go to the control's text field, as with a control made of one.
  HWND focus = ::GetFocus();
  if (focus != window_.get() && !fieldOf(focus))
    ::SetFocus(children_.empty() ? window_.get() : children_.front()->hwnd());
  if (::GetCapture() != window_.get()) ::SetCapture(window_.get());
  buttonCapture_ = true;
  control_.mouseDown(button, ShiftState(), X(lParam), Y(lParam));
  (void)wParam;
}

void Win32UserControlWindow::buttonUp(int button, WPARAM wParam, LPARAM lParam) {
  const bool othersHeld = HeldButtons(wParam) != 0;
  if (!othersHeld) buttonCapture_ = false;
  control_.mouseUp(button, ShiftState(), X(lParam), Y(lParam));
  if (button == 1 && window_) {
    RECT client{};
    ::GetClientRect(window_.get(), &client);
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (::PtInRect(&client, p)) control_.click();
  }
  if (!othersHeld && !explicitCapture_ && window_ && ::GetCapture() == window_.get()) ::ReleaseCapture();
}

LRESULT Win32UserControlWindow::handle(UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND hwnd = window_.get();
  if (msg == taskbarCreatedMessage_ && taskbarCreatedMessage_ != 0) {
    control_.taskbarCreated();
    return 0;
  }
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // the image covers the whole client area
    case WM_PAINT: {
      PaintDC paint(hwnd);
      surface_->blitTo(paint.get());
      control_.paint();
      return 0;
    }
    case WM_SIZE:
      surface_->resize(LOWORD(lParam), HIWORD(lParam));
      control_.resized();
      ::InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == hwnd && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(cursors_.get(cursor_));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN: buttonDown(1, wParam, lParam); return 0;
    case WM_RBUTTONDOWN: buttonDown(2, wParam, lParam); return 0;
    case WM_MBUTTONDOWN: buttonDown(4, wParam, lParam); return 0;
    case WM_LBUTTONUP: buttonUp(1, wParam, lParam); return 0;
    case WM_RBUTTONUP: buttonUp(2, wParam, lParam); return 0;
    case WM_MBUTTONUP: buttonUp(4, wParam, lParam); return 0;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click is still a press (fast clicks on a
      // step button must each step), and then the double click.
      buttonDown(1, wParam, lParam);
      control_.dblClick();
      return 0;
    case WM_RBUTTONDBLCLK: buttonDown(2, wParam, lParam); return 0;
    case WM_MBUTTONDBLCLK: buttonDown(4, wParam, lParam); return 0;
    case WM_MOUSEMOVE: control_.mouseMove(HeldButtons(wParam), ShiftState(), X(lParam), Y(lParam)); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) != hwnd) {
        buttonCapture_ = false;
        explicitCapture_ = false;
      }
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      control_.keyDown(static_cast<int>(wParam), ShiftState());
      if (msg == WM_SYSKEYDOWN) break;
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      control_.keyUp(static_cast<int>(wParam), ShiftState());
      if (msg == WM_SYSKEYUP) break;
      return 0;
    case WM_CHAR: control_.keyPress(static_cast<int>(wParam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (!children_.empty()) {
        ::SetFocus(children_.front()->hwnd());
        return 0;
      }
      control_.gotFocus();
      return 0;
    case WM_KILLFOCUS:
      if (children_.empty()) control_.lostFocus();
      return 0;
    case WM_COMMAND:
      if (Win32ChildField* field = fieldOf(reinterpret_cast<HWND>(lParam))) {
        field->onEditNotify(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
      if (Win32ChildField* field = fieldOf(reinterpret_cast<HWND>(lParam))) {
        if (HBRUSH brush = field->onCtlColor(reinterpret_cast<HDC>(wParam))) return reinterpret_cast<LRESULT>(brush);
      }
      break;
    default: break;
  }
  return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32
