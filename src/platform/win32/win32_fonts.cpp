#include "platform/win32/win32_fonts.h"

#include <algorithm>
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

int CALLBACK CollectFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found) {
  if (font->lfFaceName[0] != L'@')
    reinterpret_cast<std::vector<std::string>*>(found)->push_back(WideToUtf8(font->lfFaceName));
  return 1;
}

// Captions with prefix marks: the button kinds and the labels. List items
// and the custom controls' texts are drawn as they are.
bool ShowsAccessKeys(forms::ControlKind kind) {
  return kind == forms::ControlKind::Button || kind == forms::ControlKind::CheckBox ||
         kind == forms::ControlKind::Frame || kind == forms::ControlKind::Label;
}

}  // namespace

int CaptionRoom(forms::ControlKind kind, int width, UINT dpi) {
  const auto px = [dpi](int at96) { return ::MulDiv(at96, static_cast<int>(dpi), 96); };
  switch (kind) {
    case forms::ControlKind::Button: return width - 2 * px(3);
    case forms::ControlKind::CheckBox: return width - px(13) - px(4);
    case forms::ControlKind::Frame: return width - 2 * px(8);
    case forms::ControlKind::ComboBox: return width - px(17) - 2 * px(3);
    default: return width;
  }
}

std::wstring ShownCaption(const std::wstring& caption) {
  std::wstring shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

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

std::vector<std::string> FontFamilies(FontScript script) {
  std::vector<std::string> found;
  WindowDC dc(nullptr);
  if (!dc) return found;
  LOGFONTW want{};
  want.lfCharSet = script == FontScript::Chinese ? GB2312_CHARSET : ANSI_CHARSET;
  ::EnumFontFamiliesExW(dc.get(), &want, &CollectFamily, reinterpret_cast<LPARAM>(&found), 0);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

std::optional<int> LeastCaptionSpare(std::span<const Caption> captions, const forms::Font& font,
                                     std::span<const UINT> dpis) {
  std::optional<int> least;
  UniqueMemoryDC dc(::CreateCompatibleDC(nullptr));
  if (!dc) return least;
  for (const UINT dpi : dpis) {
    const UniqueFont made = CreateModelFont(font, dpi);
    const SelectedObject selected(dc.get(), made.get());
    for (const Caption& caption : captions) {
      if (!caption.control || caption.text.empty()) continue;
      const forms::ControlKind kind = caption.control->kind();
      const std::wstring wide = Utf8ToWide(caption.text);
      const std::wstring text = ShowsAccessKeys(kind) ? ShownCaption(wide) : wide;
      SIZE size{};
      if (!::GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size)) continue;
      const int width = layout::ToPixels(caption.control->place(), dpi).width;
      const int spare = CaptionRoom(kind, width, dpi) - size.cx;
      if (!least || spare < *least) least = spare;
    }
  }
  return least;
}

}  // namespace quorvane::platform::win32
