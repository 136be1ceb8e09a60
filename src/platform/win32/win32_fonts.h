#pragma once
// Fonts for the form toolkit's controls, made at the DPI of their window; the
// font families the system has; how the controls' captions fit in a font.
#include <windows.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/form_host.h"
#include "platform/forms/control.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// The HFONT for a model font at `dpi`. The program's standard font "宋体"
// asks for the GB2312 character set, as the Chinese system's own dialogs do;
// other names take the default set so the font mapper keeps the face asked
// for and links in Chinese glyphs where that face lacks them. The bitmap
// font "MS Sans Serif" is asked for as its scalable twin.
UniqueFont CreateModelFont(const forms::Font& font, UINT dpi);

// The families that hold the script's characters (Western, or GB2312 for
// Chinese), each once and sorted; vertical ("@") faces are left out.
std::vector<std::string> FontFamilies(FontScript script);

// The room a control of this kind and pixel width leaves its text: its width
// less what it draws beside it (a push button's edges, a check box's box, a
// group box's frame, a drop-down list's arrow).
int CaptionRoom(forms::ControlKind kind, int width, UINT dpi);

// What a control shows of its caption: "&&" is one "&", a single "&"
// underlines the next letter and takes no room.
std::wstring ShownCaption(const std::wstring& caption);

// The pixels a caption leaves to spare in its control at `dpi`: the room the
// control gives its text (its width less what it draws beside it: a push
// button's edges, a check box's box, a group box's frame, a drop-down list's
// arrow) less the text's width, its access-key "&" taken out.
// The fewest over every caption and every DPI; nothing for no captions.
std::optional<int> LeastCaptionSpare(std::span<const Caption> captions, const forms::Font& font,
                                     std::span<const UINT> dpis);

}  // namespace quorvane::platform::win32
