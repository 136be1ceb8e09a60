#include "platform/win32/win32_peer_base.h"

#include <commctrl.h>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_peer_form.h"

namespace quorvane::platform::win32 {

COLORREF ToColorRef(std::uint32_t oleColor) {
  if (layout::IsSystemColor(oleColor)) return ::GetSysColor(layout::SystemColorIndex(oleColor));
  return static_cast<COLORREF>(oleColor & 0x00FFFFFFu);
}

HBRUSH SolidBrush::get(COLORREF color) {
  if (!brush_ || color != color_) {
    brush_.reset(::CreateSolidBrush(color));
    color_ = color;
  }
  return brush_.get();
}

Win32Peer::Win32Peer(forms::Control& model, FormWindow& form)
    : model_(&model), key_(&model), containerKey_(model.container()), form_(form) {
  model.attachPeer(this);
  readColors();
}

Win32Peer::~Win32Peer() { disconnect(); }

void Win32Peer::disconnect() {
  if (model_ && model_->peer() == this) model_->attachPeer(nullptr);
  model_ = nullptr;
}

void Win32Peer::detached(const forms::Control&) { model_ = nullptr; }

UINT Win32Peer::dpi() const { return form_.dpi(); }

layout::PixelBox Win32Peer::pixelPlace() const {
  if (!model_) return {};
  return layout::ToPixels(model_->place(), dpi());
}

void Win32Peer::readColors() {
  if (!model_) return;
  back_ = ToColorRef(layout::EffectiveBackColor(model_->kind(), model_->backColor()));
  fore_ = ToColorRef(layout::EffectiveForeColor(model_->kind(), model_->foreColor()));
}

HBRUSH Win32Peer::backgroundBrush() { return brush_.get(back_); }

HBRUSH Win32Peer::controlColor(HDC dc) {
  ::SetTextColor(dc, fore_);
  ::SetBkColor(dc, back_);
  return backgroundBrush();
}

void Win32Peer::setWindowText(HWND window, const std::string& utf8) {
  if (!window) return;
  mirroring_ = true;
  ::SetWindowTextW(window, Utf8ToWide(utf8).c_str());
  mirroring_ = false;
}

std::string Win32Peer::windowText(HWND window) const {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int got = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return WideToUtf8(text);
}

void Win32Peer::mirrorModel() {
  if (!hwnd_ || !model_) return;
  fontChanged(*model_);
  textChanged(*model_);
  ::EnableWindow(hwnd_, model_->enabled() ? TRUE : FALSE);
  if (!model_->toolTip().empty()) form_.addToolTip(hwnd_, model_->toolTip());
  visibleChanged(*model_);
}

void Win32Peer::textChanged(const forms::Control& c) { setWindowText(hwnd_, c.text()); }

void Win32Peer::toolTipChanged(const forms::Control& c) {
  if (hwnd_) form_.addToolTip(hwnd_, c.toolTip());
}

void Win32Peer::enabledChanged(const forms::Control& c) {
  if (hwnd_) ::EnableWindow(hwnd_, c.enabled() ? TRUE : FALSE);
}

void Win32Peer::visibleChanged(const forms::Control& c) {
  if (hwnd_) ::ShowWindow(hwnd_, c.visible() ? SW_SHOWNA : SW_HIDE);
}

void Win32Peer::colorChanged(const forms::Control&) {
  readColors();
  if (hwnd_) ::InvalidateRect(hwnd_, nullptr, TRUE);
}

void Win32Peer::fontChanged(const forms::Control& c) {
  if (!hwnd_) return;
  UniqueFont font = CreateModelFont(c.font(), dpi());
  if (!font) return;
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), TRUE);
  // The old font is deleted only once the window no longer uses it.
  font_ = std::move(font);
}

void Win32Peer::placeChanged(const forms::Control&) {
  if (!hwnd_) return;
  const layout::PixelBox box = pixelPlace();
  ::SetWindowPos(hwnd_, nullptr, box.left, box.top, box.width, box.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Peer::focusRequested(const forms::Control&) {
  if (hwnd_) ::SetFocus(hwnd_);
}

void Win32Peer::dpiChanged() {
  if (!model_) return;
  fontChanged(*model_);
  placeChanged(*model_);
}

int Win32Peer::ShiftState() {
  return layout::ShiftBits(::GetKeyState(VK_SHIFT) < 0, ::GetKeyState(VK_CONTROL) < 0, ::GetKeyState(VK_MENU) < 0);
}

void Win32Peer::subclass(HWND window) {
  if (window) ::SetWindowSubclass(window, &Win32Peer::SubclassProc, 1, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK Win32Peer::SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                         DWORD_PTR refData) noexcept {
  auto* peer = reinterpret_cast<Win32Peer*>(refData);
  if (msg == WM_NCDESTROY) {
    ::RemoveWindowSubclass(hwnd, &Win32Peer::SubclassProc, id);
    return ::DefSubclassProc(hwnd, msg, wParam, lParam);
  }
  LRESULT result = 0;
  // A peer without its model only lets the control's own procedure run.
  if (peer && peer->model_ && peer->filter(hwnd, msg, wParam, lParam, result)) return result;
  return ::DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace quorvane::platform::win32
