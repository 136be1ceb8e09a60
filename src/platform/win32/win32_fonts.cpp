#include "platform/win32/win32_fonts.h"

#include <cwchar>
#include <string>

#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_peer_layout.h"

namespace quorvane::platform::win32 {

namespace {
bool IsSongTi(const std::wstring& face) {
  return face == L"\x5B8B\x4F53" /* 宋体 */ || _wcsicmp(face.c_str(), L"SimSun") == 0;
}

// "MS Sans Serif" is a bitmap font: it comes in a few pixel sizes only and
// has no Chinese glyphs to link to. Its TrueType twin looks the same, scales
// to any DPI and takes the system's Chinese glyphs where it has none.
std::wstring ScalableFace(std::wstring face) {
  if (_wcsicmp(face.c_str(), L"MS Sans Serif") == 0) return L"Microsoft Sans Serif";
  return face;
}
}  // namespace

UniqueFont CreateModelFont(const forms::Font& font, UINT dpi) {
  LOGFONTW lf{};
  lf.lfHeight = layout::FontHeight(font.size, dpi);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  const std::wstring face = ScalableFace(Utf8ToWide(font.name));
  lf.lfCharSet = IsSongTi(face) ? GB2312_CHARSET : DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // LOGFONT holds 31 characters and the NUL; a longer name is cut.
  wcsncpy_s(lf.lfFaceName, LF_FACESIZE, face.c_str(), _TRUNCATE);
  return UniqueFont(::CreateFontIndirectW(&lf));
}

}  // namespace quorvane::platform::win32
