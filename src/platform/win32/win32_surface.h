#pragma once
#include <windows.h>

#include <map>
#include <string>

#include "platform/surface.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// A custom control's persistent image: a memory DC holding a bitmap the size
// of the control's client area. Drawing goes there; present() and WM_PAINT
// copy it to the window.
class Win32Surface final : public Surface {
 public:
  explicit Win32Surface(HWND window);
  ~Win32Surface() override;
  Win32Surface(const Win32Surface&) = delete;
  Win32Surface& operator=(const Win32Surface&) = delete;

  // A new bitmap of the new size; what was drawn is kept where it still fits.
  void resize(int width, int height);
  // Copies the image onto `dc` (the window's paint DC).
  void blitTo(HDC dc) const;

  int width() const override { return width_; }
  int height() const override { return height_; }
  ColorRef translateColor(std::uint32_t oleColor) const override;
  void clear(ColorRef background) override;
  void fillRect(const PixelRect& r, ColorRef color) override;
  void drawEdge(const PixelRect& r, unsigned edge, unsigned flags) override;
  void setPixel(int x, int y, ColorRef color) override;
  void drawText(int x, int y, const std::string& text, const forms::Font& font, bool underline,
                ColorRef color) override;
  int textWidth(const std::string& text, const forms::Font& font) const override;
  int textHeight(const std::string& text, const forms::Font& font) const override;
  void present() override;

  // The GDI font for a model font (cached; owned by the surface).
  HFONT fontFor(const forms::Font& font, bool underline) const;

 private:
  SIZE measure(const std::string& text, const forms::Font& font) const;

  struct FontKey {
    forms::Font font;
    bool underline;
    bool operator<(const FontKey& o) const;
  };

  HWND window_;
  int width_ = 0;
  int height_ = 0;
  UniqueMemoryDC dc_;
  UniqueBitmap bitmap_;
  // Selected into dc_ for the surface's whole life; put back before the bitmap goes.
  HGDIOBJ originalBitmap_ = nullptr;
  mutable std::map<FontKey, UniqueFont> fonts_;
};

}  // namespace quorvane::platform::win32
