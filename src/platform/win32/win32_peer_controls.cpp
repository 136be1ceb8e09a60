#include "platform/win32/win32_peer_controls.h"

#include <commctrl.h>
#include <windowsx.h>

#include "platform/forms/button.h"
#include "platform/forms/check_box.h"
#include "platform/forms/list_controls.h"
#include "platform/forms/static_controls.h"
#include "platform/forms/text_box.h"
#include "platform/forms/user_control.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_peer_form.h"

namespace quorvane::platform::win32 {

namespace {

HINSTANCE Instance() { return ::GetModuleHandleW(nullptr); }

constexpr DWORD ChildStyle = WS_CHILD | WS_CLIPSIBLINGS;

HWND MakeChild(const wchar_t* cls, DWORD style, DWORD exStyle, const layout::PixelBox& box, HWND parent, int id,
               void* param = nullptr) {
  return ::CreateWindowExW(exStyle, cls, L"", style, box.left, box.top, box.width, box.height, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), param);
}

// uxtheme is looked up at run time: it is absent on some systems and Wine
// builds, and the program only needs it to turn themes off.
void DisableTheme(HWND window) {
  using SetWindowThemeFn = HRESULT(WINAPI*)(HWND, LPCWSTR, LPCWSTR);
  static const SetWindowThemeFn setTheme = [] {
    HMODULE uxtheme = ::LoadLibraryW(L"uxtheme.dll");
    return uxtheme ? reinterpret_cast<SetWindowThemeFn>(
                         reinterpret_cast<void*>(::GetProcAddress(uxtheme, "SetWindowTheme")))
                   : nullptr;
  }();
  if (setTheme) setTheme(window, L"", L"");
}

std::wstring Wide(const std::string& utf8) { return Utf8ToWide(utf8); }

}  // namespace

std::unique_ptr<Win32Peer> MakePeer(forms::Control& control, FormWindow& form) {
  switch (control.kind()) {
    case forms::ControlKind::Button: return std::make_unique<ButtonPeer>(control, form);
    case forms::ControlKind::CheckBox: return std::make_unique<CheckBoxPeer>(control, form);
    case forms::ControlKind::TextBox: return std::make_unique<TextBoxPeer>(control, form);
    case forms::ControlKind::ComboBox:
    case forms::ControlKind::ListBox: return std::make_unique<ListPeer>(control, form);
    case forms::ControlKind::Label: return std::make_unique<LabelPeer>(control, form);
    case forms::ControlKind::Frame:
    case forms::ControlKind::PictureBox: return std::make_unique<ContainerPeer>(control, form);
    case forms::ControlKind::Line: return std::make_unique<LinePeer>(control, form);
    case forms::ControlKind::Custom: return std::make_unique<CustomPeer>(control, form);
    case forms::ControlKind::Form: break;
  }
  return nullptr;
}

// --- ButtonPeer

void ButtonPeer::create(HWND parent, int id) {
  hwnd_ = MakeChild(L"BUTTON", ChildStyle | WS_TABSTOP | BS_PUSHBUTTON, 0, pixelPlace(), parent, id);
  mirrorModel();
}

void ButtonPeer::command(WORD notification) {
  if (notification == BN_CLICKED && model_) static_cast<forms::Button*>(model_)->userClick();
}

HBRUSH ButtonPeer::controlColor(HDC dc) {
  // A push button asks only for what shows around its rounded corners.
  ::SetBkMode(dc, TRANSPARENT);
  return form_.backgroundOf(containerKey_);
}

// --- CheckBoxPeer

void CheckBoxPeer::create(HWND parent, int id) {
  // Three-state, so the greyed value (2) can be shown; never automatic, so
  // a click only reaches the model, which decides the new value.
  hwnd_ = MakeChild(L"BUTTON", ChildStyle | WS_TABSTOP | BS_3STATE, 0, pixelPlace(), parent, id);
  applyTheme();
  mirrorModel();
  if (model_) valueChanged(*model_);
}

void CheckBoxPeer::command(WORD notification) {
  if (notification == BN_CLICKED && model_) static_cast<forms::CheckBox*>(model_)->userClick();
}

void CheckBoxPeer::valueChanged(const forms::Control& c) {
  if (!hwnd_) return;
  const int v = static_cast<const forms::CheckBox&>(c).value();
  const WPARAM state = v == 1 ? BST_CHECKED : v == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
  ::SendMessageW(hwnd_, BM_SETCHECK, state, 0);
}

void CheckBoxPeer::colorChanged(const forms::Control& c) {
  Win32Peer::colorChanged(c);
  applyTheme();
}

void CheckBoxPeer::applyTheme() {
  // A themed check box draws its caption in the theme's colour whatever the
  // program asks; a caption with a colour of its own needs the plain look.
  if (hwnd_ && model_ && model_->foreColor() != layout::DefaultForeColor) DisableTheme(hwnd_);
}

// --- TextBoxPeer

namespace {
DWORD AlignmentStyle(forms::Alignment a) {
  switch (a) {
    case forms::Alignment::Right: return ES_RIGHT;
    case forms::Alignment::Center: return ES_CENTER;
    case forms::Alignment::Left: break;
  }
  return ES_LEFT;
}
}  // namespace

void TextBoxPeer::create(HWND parent, int id) {
  // An edit control takes its alignment only when it is made.
  const auto* box = static_cast<const forms::TextBox*>(model_);
  const DWORD align = box ? AlignmentStyle(box->alignment()) : ES_LEFT;
  hwnd_ = MakeChild(L"EDIT", ChildStyle | WS_TABSTOP | ES_AUTOHSCROLL | align, WS_EX_CLIENTEDGE, pixelPlace(), parent,
                    id);
  subclass(hwnd_);
  mirrorModel();
  if (model_) valueChanged(*model_);
}

void TextBoxPeer::valueChanged(const forms::Control& c) {
  if (!hwnd_) return;
  const auto& box = static_cast<const forms::TextBox&>(c);
  ::SendMessageW(hwnd_, EM_SETREADONLY, box.locked() ? TRUE : FALSE, 0);
  // Later changes of alignment are passed on too; how far the system's edit
  // control follows them after creation varies.
  const LONG_PTR style = (::GetWindowLongPtrW(hwnd_, GWL_STYLE) &
                          ~static_cast<LONG_PTR>(ES_LEFT | ES_CENTER | ES_RIGHT)) |
                         static_cast<LONG_PTR>(AlignmentStyle(box.alignment()));
  ::SetWindowLongPtrW(hwnd_, GWL_STYLE, style);
  ::SendMessageW(hwnd_, EM_SETSEL, static_cast<WPARAM>(box.selStart()),
                 static_cast<LPARAM>(box.selStart() + box.selLength()));
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void TextBoxPeer::command(WORD notification) {
  if (notification != EN_CHANGE || mirroring_ || !model_) return;
  auto* box = static_cast<forms::TextBox*>(model_);
  box->userEditedText(windowText(hwnd_));
  reportSelection();
}

void TextBoxPeer::reportSelection() {
  if (!hwnd_ || !model_) return;
  DWORD start = 0, end = 0;
  ::SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  static_cast<forms::TextBox*>(model_)->userSelected(static_cast<int>(start), static_cast<int>(end - start));
}

void TextBoxPeer::mouseDown(int button, WPARAM wParam, LPARAM lParam) {
  auto* box = static_cast<forms::TextBox*>(model_);
  const int shift = layout::ShiftBits((wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, ::GetKeyState(VK_MENU) < 0);
  const UINT d = dpi();
  const float x = static_cast<float>(layout::PixelsToTwips(GET_X_LPARAM(lParam), d));
  const float y = static_cast<float>(layout::PixelsToTwips(GET_Y_LPARAM(lParam), d));
  // The program's own right-button handling replaces the edit menu.
  if (button == 2) rightButtonTaken_ = static_cast<bool>(box->onMouseDown);
  box->userMouseDown(button, shift, x, y);
}

bool TextBoxPeer::filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  auto* box = static_cast<forms::TextBox*>(model_);
  switch (msg) {
    case WM_GETDLGCODE: {
      // Enter and Esc would go to the form as dialog commands; a text box
      // reports them as keys like any other.
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      const MSG* m = reinterpret_cast<const MSG*>(lParam);
      if (m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
        result |= DLGC_WANTMESSAGE;
      return true;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: box->userKeyDown(static_cast<int>(wParam), ShiftState()); return false;
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      // A locked field is a key catcher: F10 or a lone Alt must not leave
      // the window in menu mode, which would swallow the next key.
      const bool keepFromMenu = box->locked() && (wParam == VK_F10 || wParam == VK_MENU);
      box->userKeyUp(static_cast<int>(wParam), ShiftState());
      if (keepFromMenu) {
        result = 0;
        return true;
      }
      return false;
    }
    case WM_CHAR:
      box->userKeyPress(static_cast<int>(wParam));
      // A single-line field has no use for Enter or Esc and would beep.
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        result = 0;
        return true;
      }
      return false;
    case WM_SETFOCUS:
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      box->userGotFocus();
      return true;
    case WM_KILLFOCUS:
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      box->userLostFocus();
      return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      rightButtonTaken_ = false;
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      const int button = msg == WM_LBUTTONDOWN ? 1 : msg == WM_RBUTTONDOWN ? 2 : 4;
      mouseDown(button, wParam, lParam);
      return true;
    }
    case WM_LBUTTONUP:
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      reportSelection();
      box->userClick();
      return true;
    case WM_LBUTTONDBLCLK:
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      box->userDblClick();
      return true;
    case WM_CONTEXTMENU:
      // lParam -1: asked for from the keyboard, not by the right button.
      if (rightButtonTaken_ && lParam != -1) {
        rightButtonTaken_ = false;
        result = 0;
        return true;
      }
      return false;
    default: return false;
  }
}

// --- ListPeer

void ListPeer::create(HWND parent, int id) {
  combo_ = model_ && model_->kind() == forms::ControlKind::ComboBox;
  if (combo_) {
    hwnd_ = MakeChild(L"COMBOBOX", ChildStyle | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, pixelPlace(), parent,
                      id);
  } else {
    hwnd_ = MakeChild(L"LISTBOX", ChildStyle | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                      WS_EX_CLIENTEDGE, pixelPlace(), parent, id);
  }
  subclass(hwnd_);
  mirrorModel();
  if (model_) {
    placeChanged(*model_);
    itemsChanged(*model_);
  }
}

void ListPeer::placeChanged(const forms::Control& c) {
  if (!hwnd_) return;
  layout::PixelBox box = layout::ToPixels(c.place(), dpi());
  // A drop-down list's window also holds its open list: the place gives the
  // closed field, the window reaches below it for the items.
  if (combo_) box.height += layout::TwipsToPixels(2400, dpi());
  ::SetWindowPos(hwnd_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT ListPeer::send(UINT listMessage, UINT comboMessage, WPARAM wParam, LPARAM lParam) const {
  return ::SendMessageW(hwnd_, combo_ ? comboMessage : listMessage, wParam, lParam);
}

void ListPeer::itemsChanged(const forms::Control& c) {
  if (!hwnd_) return;
  const auto& list = static_cast<const forms::ItemList&>(c);
  mirroring_ = true;
  ::SendMessageW(hwnd_, WM_SETREDRAW, FALSE, 0);
  send(LB_RESETCONTENT, CB_RESETCONTENT);
  for (const std::string& item : list.items()) {
    const std::wstring text = Wide(item);
    send(LB_ADDSTRING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  ::SendMessageW(hwnd_, WM_SETREDRAW, TRUE, 0);
  mirroring_ = false;
  valueChanged(c);
  ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void ListPeer::itemInserted(const forms::Control& c, int index) {
  if (!hwnd_) return;
  const auto& list = static_cast<const forms::ItemList&>(c);
  // The window must hold the model's other items; if an earlier change
  // failed (out of memory), the whole list is put right instead.
  if (send(LB_GETCOUNT, CB_GETCOUNT) != list.listCount() - 1) {
    itemsChanged(c);
    return;
  }
  const std::wstring text = Wide(list.item(index));
  const auto item = reinterpret_cast<LPARAM>(text.c_str());
  mirroring_ = true;
  // Unsorted: adding appends, inserting puts the item at its place.
  const LRESULT at = index == list.listCount() - 1
                         ? send(LB_ADDSTRING, CB_ADDSTRING, 0, item)
                         : send(LB_INSERTSTRING, CB_INSERTSTRING, static_cast<WPARAM>(index), item);
  mirroring_ = false;
  if (at != index) itemsChanged(c);
}

void ListPeer::itemRemoved(const forms::Control& c, int index) {
  if (!hwnd_) return;
  const auto& list = static_cast<const forms::ItemList&>(c);
  if (send(LB_GETCOUNT, CB_GETCOUNT) != list.listCount() + 1) {
    itemsChanged(c);
    return;
  }
  mirroring_ = true;
  const LRESULT left = send(LB_DELETESTRING, CB_DELETESTRING, static_cast<WPARAM>(index));
  mirroring_ = false;
  // The model has moved or dropped its selection with the item.
  if (left == list.listCount()) valueChanged(c);
  else itemsChanged(c);
}

void ListPeer::valueChanged(const forms::Control& c) {
  if (!hwnd_) return;
  const auto& list = static_cast<const forms::ItemList&>(c);
  mirroring_ = true;
  send(LB_SETCURSEL, CB_SETCURSEL, static_cast<WPARAM>(list.listIndex()));
  if (!combo_) {
    const auto& box = static_cast<const forms::ListBox&>(c);
    ::SendMessageW(hwnd_, LB_SETHORIZONTALEXTENT,
                   static_cast<WPARAM>(box.horizontalExtent() > 0 ? box.horizontalExtent() : 0), 0);
  }
  mirroring_ = false;
}

void ListPeer::command(WORD notification) {
  if (!model_ || mirroring_) return;
  auto* list = static_cast<forms::ItemList*>(model_);
  if ((combo_ && notification == CBN_SELCHANGE) || (!combo_ && notification == LBN_SELCHANGE)) {
    const LRESULT index = send(LB_GETCURSEL, CB_GETCURSEL);
    list->userSelect(index < 0 ? -1 : static_cast<int>(index));
  } else if (!combo_ && notification == LBN_DBLCLK) {
    list->userDblClick();
  }
}

bool ListPeer::filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (msg == WM_KEYUP) static_cast<forms::ItemList*>(model_)->userKeyUp(static_cast<int>(wParam), ShiftState());
  if (msg != WM_CONTEXTMENU || combo_) return false;
  auto* box = static_cast<forms::ListBox*>(model_);
  if (!box->onContextMenu) return false;
  int index = -1;
  if (lParam == -1) {
    // The keyboard's menu key: the item selected.
    const LRESULT selected = send(LB_GETCURSEL, CB_GETCURSEL);
    index = selected < 0 ? -1 : static_cast<int>(selected);
  } else {
    // The nearest item is not enough: the point must lie on it.
    POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(window, &at);
    const LRESULT hit = ::SendMessageW(window, LB_ITEMFROMPOINT, 0, MAKELPARAM(at.x, at.y));
    RECT item{};
    const int nearest = static_cast<int>(LOWORD(hit));
    if (HIWORD(hit) == 0 &&
        ::SendMessageW(window, LB_GETITEMRECT, static_cast<WPARAM>(nearest), reinterpret_cast<LPARAM>(&item)) !=
            LB_ERR &&
        ::PtInRect(&item, at))
      index = nearest;
  }
  box->userContextMenu(index);
  result = 0;
  return true;
}

// --- LabelPeer

void LabelPeer::create(HWND parent, int id) {
  transparent_ = model_ && static_cast<forms::Label*>(model_)->transparent;
  // Captions are cut at the right edge rather than wrapped into a second
  // line that the label's height would hide.
  hwnd_ = MakeChild(L"STATIC", ChildStyle | SS_LEFTNOWORDWRAP, 0, pixelPlace(), parent, id);
  mirrorModel();
}

HBRUSH LabelPeer::controlColor(HDC dc) {
  if (!transparent_) return Win32Peer::controlColor(dc);
  ::SetTextColor(dc, fore_);
  ::SetBkMode(dc, TRANSPARENT);
  return form_.backgroundOf(containerKey_);
}

// --- ContainerPeer

void ContainerPeer::create(HWND parent, int id) {
  const bool frame = model_ && model_->kind() == forms::ControlKind::Frame;
  hwnd_ = MakeChild(form_.containerClass(), ChildStyle | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, pixelPlace(), parent, id,
                    this);
  if (hwnd_ && frame) {
    const layout::PixelBox box = pixelPlace();
    groupBox_ = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_GROUPBOX, 0, 0,
                                  box.width, box.height, hwnd_, nullptr, Instance(), nullptr);
    if (groupBox_) {
      form_.registerWindow(groupBox_, this);
      subclass(groupBox_);
    }
  }
  mirrorModel();
}

void ContainerPeer::paint(HWND window, HDC dc) { form_.paintContainer(window, dc, key_, backgroundBrush()); }

bool ContainerPeer::filter(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (window != groupBox_) return false;
  switch (msg) {
    case WM_ERASEBKGND: {
      RECT area{};
      ::GetClientRect(window, &area);
      ::FillRect(reinterpret_cast<HDC>(wParam), &area, backgroundBrush());
      result = 1;
      return true;
    }
    case WM_PAINT: {
      // The group box covers the whole frame but paints only its outline and
      // caption: the inside is filled here, where it is due for painting.
      UniqueRegion due(::CreateRectRgn(0, 0, 0, 0));
      if (due && ::GetUpdateRgn(window, due.get(), FALSE) > NULLREGION) {
        WindowDC dc(window);
        if (dc) ::FillRgn(dc.get(), due.get(), backgroundBrush());
      }
      result = ::DefSubclassProc(window, msg, wParam, lParam);
      return true;
    }
    default: return false;
  }
}

void ContainerPeer::stacked() {
  // The group box is only the frame's outline: everything inside stays above it.
  if (groupBox_) ::SetWindowPos(groupBox_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void ContainerPeer::textChanged(const forms::Control& c) { setWindowText(groupBox_, c.text()); }

void ContainerPeer::colorChanged(const forms::Control&) {
  readColors();
  // Transparent labels inside show the new colour too.
  if (hwnd_) ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ContainerPeer::fontChanged(const forms::Control& c) {
  if (!groupBox_) return;
  UniqueFont font = CreateModelFont(c.font(), dpi());
  if (!font) return;
  ::SendMessageW(groupBox_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  font_ = std::move(font);
}

void ContainerPeer::placeChanged(const forms::Control& c) {
  Win32Peer::placeChanged(c);
  if (!groupBox_) return;
  const layout::PixelBox box = pixelPlace();
  ::SetWindowPos(groupBox_, nullptr, 0, 0, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

HBRUSH ContainerPeer::controlColor(HDC dc) {
  // Asked for by the group box: caption in the frame's colours.
  ::SetTextColor(dc, fore_);
  ::SetBkColor(dc, back_);
  return backgroundBrush();
}

LRESULT CALLBACK ContainerPeer::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept {
  if (msg == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  auto* self = reinterpret_cast<ContainerPeer*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
  LRESULT result = 0;
  if (self->form_.route(msg, wParam, lParam, result)) return result;
  switch (msg) {
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole area
    case WM_PAINT: {
      PaintDC dc(hwnd);
      if (dc) self->paint(hwnd, dc.get());
      return 0;
    }
    case WM_PRINTCLIENT:
      // Themed controls draw their parent's background behind themselves.
      self->paint(hwnd, reinterpret_cast<HDC>(wParam));
      return 0;
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

// --- LinePeer

void LinePeer::create(HWND, int) {
  if (!model_) return;
  ends_ = model_->place();
  visible_ = model_->visible();
}

void LinePeer::paintOnContainer(HDC dc) {
  if (!visible_) return;
  const layout::PixelLine line = layout::LineToPixels(ends_, dpi());
  UniquePen pen(::CreatePen(PS_SOLID, 1, fore_));
  SelectedObject selected(dc, pen.get());
  ::MoveToEx(dc, line.x1, line.y1, nullptr);
  ::LineTo(dc, line.x2, line.y2);
}

void LinePeer::visibleChanged(const forms::Control& c) {
  visible_ = c.visible();
  form_.invalidateContainer(containerKey_);
}

void LinePeer::colorChanged(const forms::Control&) {
  readColors();
  form_.invalidateContainer(containerKey_);
}

void LinePeer::placeChanged(const forms::Control& c) {
  ends_ = c.place();
  form_.invalidateContainer(containerKey_);
}

// --- CustomPeer

CustomPeer::~CustomPeer() {
  // The host window tells its control goodbye when it goes; a control that
  // is already gone cannot hear it. Its window still goes with the form's,
  // only the small host object is left behind.
  if (modelGone_) (void)host_.release();
}

void CustomPeer::disconnect() {
  // The control lives on without a window: detach its site now.
  if (!modelGone_) {
    host_.reset();
    hwnd_ = nullptr;
  }
  Win32Peer::disconnect();
}

void CustomPeer::detached(const forms::Control& c) {
  modelGone_ = true;
  Win32Peer::detached(c);
}

void CustomPeer::create(HWND parent, int) {
  if (!model_) return;
  const layout::PixelBox box = pixelPlace();
  host_ = CreateUserControlWindow(parent, static_cast<forms::UserControl&>(*model_), box.left, box.top, box.width,
                                  box.height, form_.timers());
  hwnd_ = host_ ? host_->hwnd() : nullptr;
  mirrorModel();
}

void CustomPeer::placeChanged(const forms::Control&) {
  if (!host_) return;
  const layout::PixelBox box = pixelPlace();
  host_->setBounds(box.left, box.top, box.width, box.height);
}

void CustomPeer::dpiChanged() {
  if (model_) placeChanged(*model_);
}

void CustomPeer::taskbarCreated() {
  if (host_) host_->notifyTaskbarCreated();
}

}  // namespace quorvane::platform::win32
