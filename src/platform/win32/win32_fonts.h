#pragma once
// Fonts for the form toolkit's controls, made at the DPI of their window.
#include <windows.h>

#include "platform/forms/control.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// The HFONT for a model font at `dpi`. The program's standard font "宋体"
// asks for the GB2312 character set, as the Chinese system's own dialogs do;
// other names take the default set so the font mapper keeps the face asked
// for and links in Chinese glyphs where that face lacks them. The bitmap
// font "MS Sans Serif" is asked for as its scalable twin.
UniqueFont CreateModelFont(const forms::Font& font, UINT dpi);

}  // namespace quorvane::platform::win32
