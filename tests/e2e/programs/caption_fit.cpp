// Measures every caption of the program's windows, in each language,
// against the room its control gives it, in the font the control really
// uses. The windows are the program's own (the main window, the picker and
// the start/stop hotkey's dialog, built as the program builds them), so
// their fonts can be asked for in this process. One line per caption:
//   fit lang=<zh-CN|en> window=<main|picker|hotkey> source=<window|model> dpi=<n>
//   kind=<button|check|group|label|item|link>
//       room=<px> width=<px> boxes=<n> points=<size> face=<font, "_" for each space> text=<caption>
// source=window: the real control at the system's DPI, its client width and
// the font it holds. source=model: the control's place and font in the
// program's model, turned into pixels and a font at --dpi (each value
// given), as the program would at that DPI. room is the width less what the
// control draws beside its text (a push button's edges, a check box's box,
// a group box's frame, a drop-down list's arrow); width is the caption's
// extent with the access-key "&" taken out; boxes counts the characters the
// font draws as its mark for a missing glyph (the system's links to other
// fonts taken into account, as the controls draw). Texts are UTF-8.
//   caption_fit.exe [--dpi 96] [--dpi 144]
//
// With --measure FILE it prints instead the width of each UTF-8 line of FILE
// in the program's font (--face, --size in points, --bold) at the first --dpi:
//   measure width=<px> boxes=<n> text=<line>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "controls/link_label.h"
#include "e2e_args.h"
#include "platform/forms/list_controls.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_fonts.h"
#include "platform/win32/win32_peer_layout.h"
#include "platform/win32/win32_system.h"
#include "shell/main_window.h"
#include "shell/toggle_hot_key_dialog.h"
#include "targets/target_picker.h"
#include "ui_text/language.h"

namespace {

using namespace quorvane;
using platform::win32::ShownCaption;
using platform::win32::Utf8ToWide;
using platform::win32::WideToUtf8;

struct Extent {
  int width = 0;
  int boxes = 0;
  long height = 0;  // the font's LOGFONT height: minus the pixels of its em
  std::wstring face;
};

// Draws one character at a time into a bitmap of its own and compares it
// with what the font draws for a character no font has: that is the box.
class BoxCounter {
 public:
  BoxCounter() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Side;
    info.bmiHeader.biHeight = -Side;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
  }
  ~BoxCounter() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  BoxCounter(const BoxCounter&) = delete;
  BoxCounter& operator=(const BoxCounter&) = delete;

  int count(HFONT font, const std::wstring& text) {
    const HGDIOBJ before = SelectObject(dc_, font);
    const std::vector<std::uint32_t> box = draw(L'\xFFFF');
    int boxes = 0;
    for (const wchar_t c : text)
      if (c > L' ' && draw(c) == box) ++boxes;
    SelectObject(dc_, before);
    return boxes;
  }

 private:
  static constexpr int Side = 96;
  std::vector<std::uint32_t> draw(wchar_t c) {
    RECT all{0, 0, Side, Side};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc_, TRANSPARENT);
    TextOutW(dc_, 8, 8, &c, 1);
    GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits_);
    return std::vector<std::uint32_t>(p, p + Side * Side);
  }
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

Extent Measure(HDC dc, HFONT font, const std::wstring& text, BoxCounter* boxes = nullptr) {
  Extent e;
  const HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  if (!text.empty() && GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size)) e.width = size.cx;
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  e.face = face;
  LOGFONTW made{};
  if (GetObjectW(font, sizeof made, &made)) e.height = made.lfHeight;
  SelectObject(dc, old);
  if (boxes) e.boxes = boxes->count(font, text);
  return e;
}

enum class Kind { Button, Check, Group, Label, Item, Link };
const char* KindName(Kind k) {
  switch (k) {
    case Kind::Button: return "button";
    case Kind::Check: return "check";
    case Kind::Group: return "group";
    case Kind::Label: return "label";
    case Kind::Item: return "item";
    case Kind::Link: return "link";
  }
  return "?";
}

// The room a control of this kind and width leaves its text, as the program
// counts it when it fits its fonts.
int Room(Kind kind, int width, int dpi) {
  const auto as = [&](forms::ControlKind k) { return platform::win32::CaptionRoom(k, width, static_cast<UINT>(dpi)); };
  switch (kind) {
    case Kind::Button: return as(forms::ControlKind::Button);
    case Kind::Check: return as(forms::ControlKind::CheckBox);
    case Kind::Group: return as(forms::ControlKind::Frame);
    case Kind::Item: return as(forms::ControlKind::ComboBox);
    case Kind::Label:
    case Kind::Link: return width;
  }
  return width;
}

struct Where {
  const char* language;
  const char* window;
};

void Print(const Where& at, const char* source, int dpi, Kind kind, int room, const Extent& e,
           const std::wstring& text) {
  std::string face = WideToUtf8(e.face);
  for (char& c : face)
    if (c == ' ') c = '_';
  std::printf("fit lang=%s window=%s source=%s dpi=%d kind=%s room=%d width=%d boxes=%d points=%.2f face=%s text=%s\n",
              at.language, at.window, source, dpi, KindName(kind), room, e.width, e.boxes, -e.height * 72.0 / dpi,
              face.c_str(), WideToUtf8(text).c_str());
}

// --- the real controls

std::wstring WindowText(HWND h) {
  const int length = GetWindowTextLengthW(h);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(h, text.data(), length + 1)));
  return text;
}

struct WindowWalk {
  Where at;
  BoxCounter& boxes;
};

BOOL CALLBACK Child(HWND h, LPARAM param) {
  WindowWalk& walk = *reinterpret_cast<WindowWalk*>(param);
  const Where& at = walk.at;
  // Hidden only because the window is: the program shows them with it.
  if (!(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE)) return TRUE;
  wchar_t cls[64] = {};
  GetClassNameW(h, cls, 64);
  RECT client{};
  GetClientRect(h, &client);
  const int width = client.right - client.left;
  HDC dc = GetDC(h);
  const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  const auto print = [&](Kind kind, const std::wstring& text) {
    if (!text.empty())
      Print(at, "window", dpi, kind, Room(kind, width, dpi), Measure(dc, font, text, &walk.boxes), text);
  };
  if (lstrcmpiW(cls, L"Button") == 0) {
    const LONG type = style & BS_TYPEMASK;
    const Kind kind = type == BS_GROUPBOX ? Kind::Group
                      : (type == BS_3STATE || type == BS_AUTO3STATE || type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
                          ? Kind::Check
                          : Kind::Button;
    print(kind, ShownCaption(WindowText(h)));
  } else if (lstrcmpiW(cls, L"Static") == 0) {
    print(Kind::Label, (style & SS_NOPREFIX) ? WindowText(h) : ShownCaption(WindowText(h)));
  } else if (lstrcmpiW(cls, L"ComboBox") == 0) {
    const LRESULT count = SendMessageW(h, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const LRESULT length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
      if (length <= 0) continue;
      std::wstring item(static_cast<std::size_t>(length) + 1, L'\0');
      SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
      item.resize(static_cast<std::size_t>(length));
      print(Kind::Item, item);
    }
  }
  ReleaseDC(h, dc);
  return TRUE;
}

void MeasureWindow(const Where& at, forms::Form& form, BoxCounter& boxes) {
  WindowWalk walk{at, boxes};
  EnumChildWindows(reinterpret_cast<HWND>(form.windowId()), Child, reinterpret_cast<LPARAM>(&walk));
}

// --- the model at any DPI

void MeasureModel(const Where& at, forms::Form& form, int dpi, BoxCounter& boxes) {
  HDC dc = CreateCompatibleDC(nullptr);
  const auto print = [&](Kind kind, const forms::Control& c, const std::string& caption) {
    if (caption.empty()) return;
    const auto font = platform::win32::CreateModelFont(c.font(), static_cast<UINT>(dpi));
    const int width = platform::win32::layout::ToPixels(c.place(), static_cast<unsigned>(dpi)).width;
    const std::wstring text = kind == Kind::Item || kind == Kind::Link ? Utf8ToWide(caption)
                                                                       : ShownCaption(Utf8ToWide(caption));
    Print(at, "model", dpi, kind, Room(kind, width, dpi), Measure(dc, font.get(), text, &boxes), text);
  };
  for (forms::Control* c : form.controls()) {
    if (!c->visible()) continue;
    switch (c->kind()) {
      case forms::ControlKind::Button: print(Kind::Button, *c, c->text()); break;
      case forms::ControlKind::CheckBox: print(Kind::Check, *c, c->text()); break;
      case forms::ControlKind::Frame: print(Kind::Group, *c, c->text()); break;
      case forms::ControlKind::Label: print(Kind::Label, *c, c->text()); break;
      case forms::ControlKind::ComboBox:
        for (const std::string& item : static_cast<forms::ComboBox*>(c)->items()) print(Kind::Item, *c, item);
        break;
      case forms::ControlKind::Custom:
        if (auto* link = dynamic_cast<controls::LinkLabel*>(c)) print(Kind::Link, *c, link->Caption());
        break;
      default: break;
    }
  }
  DeleteDC(dc);
}

int MeasureLines(const std::wstring& file, const std::wstring& face, double size, bool bold, int dpi) {
  std::ifstream in(WideToUtf8(file), std::ios::binary);
  if (!in) return 2;
  const auto font = platform::win32::CreateModelFont({WideToUtf8(face), size, bold, false}, static_cast<UINT>(dpi));
  HDC dc = CreateCompatibleDC(nullptr);
  BoxCounter boxes;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const Extent e = Measure(dc, font.get(), Utf8ToWide(line), &boxes);
    std::printf("measure width=%d boxes=%d text=%s\n", e.width, e.boxes, line.c_str());
  }
  DeleteDC(dc);
  return 0;
}

}  // namespace

int main() {
  std::wstring measure, face = L"Tahoma";
  double size = 8.25;
  bool bold = false;
  std::vector<int> dpis;
  if (!e2e::Args("caption_fit")
           .option(L"--measure", measure)
           .option(L"--face", face)
           .option(L"--size", size, 0)
           .flag(L"--bold", bold)
           .each(L"--dpi",
                 [&dpis](const std::wstring& v) {
                   const auto n = e2e::ParseNumber(v);
                   if (!n || *n < 48 || *n > 480) return false;
                   dpis.push_back(static_cast<int>(*n));
                   return true;
                 })
           .parse())
    return 1;
  if (dpis.empty()) dpis.push_back(96);
  if (!measure.empty()) return MeasureLines(measure, face, size, bold, dpis.front());

  platform::win32::Win32System sys(GetModuleHandleW(nullptr));
  BoxCounter boxes;
  for (const ui_text::Language language : {ui_text::Language::Chinese, ui_text::Language::English}) {
    const std::string name(ui_text::LanguageValue(language));
    shell::MainWindow main(sys.system);
    sys.forms.create(main);
    // As after the load, which gives the window its caption, title band and
    // standard font; the switch shows it all.
    main.ShowAsLoaded();
    main.setLanguage(ui_text::Other(language));
    main.setLanguage(language);
    targets::TargetPicker& picker = main.picker();
    for (const auto& [window, form] : {std::pair<const char*, forms::Form*>{"main", &main}, {"picker", &picker}}) {
      const Where at{name.c_str(), window};
      MeasureWindow(at, *form, boxes);
      for (const int dpi : dpis) MeasureModel(at, *form, dpi, boxes);
    }
    main.closePicker();
    // The start/stop hotkey's dialog, opened as its tray menu item opens it.
    for (forms::MenuItem* menu : main.menus())
      for (const auto& item : menu->children())
        if (item->name() == "toggleHotKeyItem") item->click();
    if (shell::ToggleHotKeyDialog* dialog = main.hotKeyDialog()) {
      const Where at{name.c_str(), "hotkey"};
      MeasureWindow(at, *dialog, boxes);
      for (const int dpi : dpis) MeasureModel(at, *dialog, dpi, boxes);
    }
    sys.forms.destroy(main);
  }
  std::printf("done\n");
  std::fflush(stdout);
  return 0;
}
