#include "platform/win32/win32_surface.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_fonts.h"

namespace quorvane::platform::win32 {

bool Win32Surface::FontKey::operator<(const FontKey& o) const {
  return std::tie(font.name, font.size, font.bold, font.italic, underline) <
         std::tie(o.font.name, o.font.size, o.font.bold, o.font.italic, o.underline);
}

Win32Surface::Win32Surface(HWND window) : window_(window) {
  WindowDC screen(window);
  dc_.reset(::CreateCompatibleDC(screen.get()));
}

Win32Surface::~Win32Surface() {
  // A bitmap still selected into a DC cannot be deleted.
  if (dc_ && originalBitmap_) ::SelectObject(dc_.get(), originalBitmap_);
}

void Win32Surface::resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (!dc_) return;
  WindowDC screen(window_);
  // A zero-sized bitmap cannot be made; keep one pixel so drawing stays valid.
  UniqueBitmap fresh(::CreateCompatibleBitmap(screen.get(), std::max(width, 1), std::max(height, 1)));
  if (!fresh) return;
  {
    UniqueMemoryDC scratch(::CreateCompatibleDC(screen.get()));
    SelectedObject into(scratch.get(), fresh.get());
    RECT all{0, 0, std::max(width, 1), std::max(height, 1)};
    ::FillRect(scratch.get(), &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (bitmap_)
      ::BitBlt(scratch.get(), 0, 0, std::min(width, width_), std::min(height, height_), dc_.get(), 0, 0, SRCCOPY);
  }
  HGDIOBJ previous = ::SelectObject(dc_.get(), fresh.get());
  if (!originalBitmap_) originalBitmap_ = previous;
  bitmap_ = std::move(fresh);  // the old bitmap is no longer selected, so it may go
  width_ = width;
  height_ = height;
}

void Win32Surface::blitTo(HDC dc) const {
  if (dc && dc_) ::BitBlt(dc, 0, 0, width_, height_, dc_.get(), 0, 0, SRCCOPY);
}

ColorRef Win32Surface::translateColor(std::uint32_t oleColor) const {
  // What OleTranslateColor gives for the two kinds the controls use, without
  // bringing COM into the program.
  if ((oleColor >> 24) == 0x80) return ::GetSysColor(static_cast<int>(oleColor & 0xFF));
  return oleColor & 0x00FFFFFF;
}

void Win32Surface::clear(ColorRef background) { fillRect({0, 0, width_, height_}, background); }

void Win32Surface::fillRect(const PixelRect& r, ColorRef color) {
  if (!dc_) return;
  UniqueBrush brush(::CreateSolidBrush(color));
  if (!brush) return;
  RECT rc{r.left, r.top, r.right, r.bottom};
  ::FillRect(dc_.get(), &rc, brush.get());
}

void Win32Surface::drawEdge(const PixelRect& r, unsigned edge, unsigned flags) {
  if (!dc_) return;
  RECT rc{r.left, r.top, r.right, r.bottom};
  ::DrawEdge(dc_.get(), &rc, edge, flags);
}

void Win32Surface::setPixel(int x, int y, ColorRef color) {
  if (dc_) ::SetPixel(dc_.get(), x, y, color);
}

HFONT Win32Surface::fontFor(const forms::Font& font, bool underline) const {
  FontKey key{font, underline};
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    UniqueFont made = CreateModelFont(font, DpiOf(window_));
    if (made && underline) {
      // The toolkit's fonts have no underline of their own; the hover look of a link needs one.
      LOGFONTW lf{};
      if (::GetObjectW(made.get(), sizeof lf, &lf) == sizeof lf) {
        lf.lfUnderline = TRUE;
        made.reset(::CreateFontIndirectW(&lf));
      }
    }
    it = fonts_.emplace(std::move(key), std::move(made)).first;
  }
  return it->second.get();
}

void Win32Surface::drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                            ColorRef color) {
  if (!dc_ || text.empty()) return;
  SelectedObject selected(dc_.get(), fontFor(font, underline));
  ::SetBkMode(dc_.get(), TRANSPARENT);
  ::SetTextColor(dc_.get(), color);
  const std::wstring wide = Utf8ToWide(text);
  ::TextOutW(dc_.get(), x, y, wide.c_str(), static_cast<int>(wide.size()));
}

SIZE Win32Surface::measure(const std::string& text, const forms::Font& font) const {
  SIZE size{0, 0};
  if (!dc_) return size;
  SelectedObject selected(dc_.get(), fontFor(font, false));
  const std::wstring wide = Utf8ToWide(text);
  if (wide.empty()) {
    TEXTMETRICW tm{};
    if (::GetTextMetricsW(dc_.get(), &tm)) size.cy = tm.tmHeight;
    return size;
  }
  ::GetTextExtentPoint32W(dc_.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return size;
}

int Win32Surface::textWidth(const std::string& text, const forms::Font& font) const {
  return text.empty() ? 0 : static_cast<int>(measure(text, font).cx);
}

int Win32Surface::textHeight(const std::string& text, const forms::Font& font) const {
  return static_cast<int>(measure(text, font).cy);
}

void Win32Surface::present() {
  if (!window_ || !::IsWindowVisible(window_)) return;
  WindowDC screen(window_);
  blitTo(screen.get());
}

}  // namespace quorvane::platform::win32
