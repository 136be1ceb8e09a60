#include "platform/win32/win32_user_control_field.h"

#include <commctrl.h>
#include <windowsx.h>

#include <cmath>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"

namespace quorvane::platform::win32 {

namespace {

constexpr UINT_PTR SubclassId = 0x5156;  // any id unique to this subclass

int ShiftState() {
  return (::GetKeyState(VK_SHIFT) < 0 ? 1 : 0) | (::GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
         (::GetKeyState(VK_MENU) < 0 ? 4 : 0);
}

COLORREF Translate(std::uint32_t oleColor) {
  if ((oleColor >> 24) == 0x80) return ::GetSysColor(static_cast<int>(oleColor & 0xFF));
  return oleColor & 0x00FFFFFF;
}

DWORD AlignmentStyle(forms::Alignment a) {
  switch (a) {
    case forms::Alignment::Right: return ES_RIGHT;
    case forms::Alignment::Center: return ES_CENTER;
    default: return ES_LEFT;
  }
}

std::wstring WindowText(HWND hwnd) {
  const int n = ::GetWindowTextLengthW(hwnd);
  if (n <= 0) return {};
  std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
  const int got = ::GetWindowTextW(hwnd, text.data(), n + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return text;
}

}  // namespace

Win32ChildField::Win32ChildField(HWND parent, forms::TextBox& box, int twipsPerPixelX, int twipsPerPixelY)
    : parent_(parent), box_(&box), twipsX_(twipsPerPixelX > 0 ? twipsPerPixelX : 15),
      twipsY_(twipsPerPixelY > 0 ? twipsPerPixelY : 15), cursor_(::LoadCursorW(nullptr, IDC_IBEAM)) {
  create();
  box.attachPeer(this);
}

Win32ChildField::~Win32ChildField() {
  if (box_ && box_->peer() == this) box_->attachPeer(nullptr);
  destroyEdit();
}

void Win32ChildField::create() {
  if (!box_) return;
  createdAlignment_ = box_->alignment();
  const RECT r = pixelPlace();
  DWORD style = WS_CHILD | ES_AUTOHSCROLL | AlignmentStyle(createdAlignment_);
  if (box_->visible()) style |= WS_VISIBLE;
  if (box_->locked()) style |= ES_READONLY;
  if (!box_->enabled()) style |= WS_DISABLED;
  syncing_ = true;
  edit_.reset(::CreateWindowExW(0, L"EDIT", Utf8ToWide(box_->text()).c_str(), style, r.left, r.top, r.right - r.left,
                                r.bottom - r.top, parent_, nullptr, ::GetModuleHandleW(nullptr), nullptr));
  syncing_ = false;
  if (!edit_) return;
  ::SetWindowSubclass(edit_.get(), &Win32ChildField::SubclassProc, SubclassId, reinterpret_cast<DWORD_PTR>(this));
  fontChanged(*box_);
  applySelection();
}

void Win32ChildField::destroyEdit() {
  if (edit_) ::RemoveWindowSubclass(edit_.get(), &Win32ChildField::SubclassProc, SubclassId);
  edit_.reset();
}

RECT Win32ChildField::pixelPlace() const {
  const forms::Twips& t = box_->place();
  auto px = [](int twips, int per) { return static_cast<int>(std::lround(static_cast<double>(twips) / per)); };
  const int left = px(t.left, twipsX_);
  const int top = px(t.top, twipsY_);
  return RECT{left, top, left + px(t.width, twipsX_), top + px(t.height, twipsY_)};
}

void Win32ChildField::reportSelection() {
  if (!edit_ || !box_) return;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(edit_.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  box_->userSelected(static_cast<int>(start), static_cast<int>(end - start));
}

void Win32ChildField::applySelection() {
  if (!edit_ || !box_) return;
  DWORD start = 0;
  DWORD end = 0;
  ::SendMessageW(edit_.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const int wantStart = box_->selStart();
  const int wantEnd = wantStart + box_->selLength();
  // The model follows the EDIT as the user moves the caret, so a difference
  // here is a selection the program asked for.
  if (static_cast<int>(start) != wantStart || static_cast<int>(end) != wantEnd)
    ::SendMessageW(edit_.get(), EM_SETSEL, static_cast<WPARAM>(wantStart), static_cast<LPARAM>(wantEnd));
}

void Win32ChildField::applyReadOnly() {
  if (!edit_ || !box_) return;
  const bool readOnly = (::GetWindowLongW(edit_.get(), GWL_STYLE) & ES_READONLY) != 0;
  if (readOnly != box_->locked()) ::SendMessageW(edit_.get(), EM_SETREADONLY, box_->locked() ? TRUE : FALSE, 0);
}

void Win32ChildField::textChanged(const forms::Control&) {
  if (!edit_ || !box_) return;
  const std::wstring wanted = Utf8ToWide(box_->text());
  if (WindowText(edit_.get()) == wanted) return;  // the user's own typing coming back
  syncing_ = true;
  ::SetWindowTextW(edit_.get(), wanted.c_str());
  syncing_ = false;
}

void Win32ChildField::enabledChanged(const forms::Control&) {
  if (edit_ && box_) ::EnableWindow(edit_.get(), box_->enabled() ? TRUE : FALSE);
}

void Win32ChildField::visibleChanged(const forms::Control&) {
  if (edit_ && box_) ::ShowWindow(edit_.get(), box_->visible() ? SW_SHOWNA : SW_HIDE);
}

void Win32ChildField::valueChanged(const forms::Control&) {
  if (!edit_ || !box_) return;
  if (box_->alignment() != createdAlignment_) {
    // An EDIT takes its alignment only when it is made.
    const bool hadFocus = ::GetFocus() == edit_.get();
    destroyEdit();
    create();
    if (hadFocus && edit_) ::SetFocus(edit_.get());
    return;
  }
  applyReadOnly();
  applySelection();
}

void Win32ChildField::colorChanged(const forms::Control&) {
  if (edit_) ::InvalidateRect(edit_.get(), nullptr, TRUE);
}

void Win32ChildField::fontChanged(const forms::Control&) {
  if (!edit_ || !box_) return;
  UniqueFont fresh = CreateModelFont(box_->font(), DpiOf(edit_.get()));
  if (!fresh) return;
  ::SendMessageW(edit_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(fresh.get()), TRUE);
  font_ = std::move(fresh);  // the old font is no longer in use
}

void Win32ChildField::placeChanged(const forms::Control&) {
  if (!edit_ || !box_) return;
  const RECT r = pixelPlace();
  RECT before{};
  ::GetWindowRect(edit_.get(), &before);
  ::MoveWindow(edit_.get(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  if (before.right - before.left != r.right - r.left) {
    // An EDIT that was narrower keeps the text scrolled as it was then;
    // writing the text again lays it out afresh for the new width.
    const std::wstring text = WindowText(edit_.get());
    syncing_ = true;
    ::SetWindowTextW(edit_.get(), text.c_str());
    syncing_ = false;
    ::SendMessageW(edit_.get(), EM_SETSEL, static_cast<WPARAM>(box_->selStart()),
                   static_cast<LPARAM>(box_->selStart() + box_->selLength()));
  }
}

void Win32ChildField::focusRequested(const forms::Control&) {
  if (edit_) ::SetFocus(edit_.get());
}

void Win32ChildField::detached(const forms::Control&) { box_ = nullptr; }

void Win32ChildField::onEditNotify(WORD code) {
  if (code != EN_CHANGE || syncing_ || !edit_ || !box_) return;
  reportSelection();
  box_->userEditedText(WideToUtf8(WindowText(edit_.get())));
}

HBRUSH Win32ChildField::onCtlColor(HDC dc) {
  if (!box_) return nullptr;
  const COLORREF back = Translate(box_->backColor());
  if (!background_ || back != backgroundColor_) {
    background_.reset(::CreateSolidBrush(back));
    backgroundColor_ = back;
  }
  ::SetTextColor(dc, box_->enabled() ? Translate(box_->foreColor()) : ::GetSysColor(COLOR_GRAYTEXT));
  ::SetBkColor(dc, back);
  return background_.get();
}

LRESULT CALLBACK Win32ChildField::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                               DWORD_PTR self) noexcept {
  return reinterpret_cast<Win32ChildField*>(self)->handle(hwnd, msg, wParam, lParam);
}

LRESULT Win32ChildField::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto base = [&] { return ::DefSubclassProc(hwnd, msg, wParam, lParam); };
  if (!box_) return base();
  switch (msg) {
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT && cursor_) {
        ::SetCursor(cursor_);
        return TRUE;
      }
      return base();
    case WM_GETDLGCODE: return base() | DLGC_WANTARROWS;
    case WM_KEYDOWN: {
      // The program's handler sees the key before the EDIT moves its caret.
      box_->userKeyDown(static_cast<int>(wParam), ShiftState());
      const LRESULT r = base();
      reportSelection();
      return r;
    }
    case WM_KEYUP: {
      box_->userKeyUp(static_cast<int>(wParam), ShiftState());
      return base();
    }
    case WM_CHAR: {
      box_->userKeyPress(static_cast<int>(wParam));
      const LRESULT r = base();
      reportSelection();
      return r;
    }
    case WM_SETFOCUS: {
      const LRESULT r = base();
      reportSelection();
      box_->userGotFocus();
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = base();
      reportSelection();
      box_->userLostFocus();
      return r;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const LRESULT r = base();
      reportSelection();
      const int button = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4;
      if (box_)
        box_->userMouseDown(button, ShiftState(), static_cast<float>(GET_X_LPARAM(lParam)),
                            static_cast<float>(GET_Y_LPARAM(lParam)));
      return r;
    }
    case WM_MOUSEMOVE: {
      const LRESULT r = base();
      if (wParam & MK_LBUTTON) reportSelection();
      return r;
    }
    case WM_LBUTTONUP: {
      // Click after the EDIT has placed its caret, so a handler's selection wins.
      const LRESULT r = base();
      reportSelection();
      RECT client{};
      ::GetClientRect(hwnd, &client);
      const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (box_ && ::PtInRect(&client, p)) box_->userClick();
      return r;
    }
    case WM_LBUTTONDBLCLK: {
      const LRESULT r = base();
      reportSelection();
      if (box_) box_->userDblClick();
      return r;
    }
    default: return base();
  }
}

}  // namespace quorvane::platform::win32
