#pragma once
// The main window's side of the settings: what of the window and the engine
// each setting stands for, and how a loaded setting is put back. The
// collecting and applying are the window's own (MainWindow::CollectSettings
// and ApplySettings, in settings_binding.cpp); this is what they share.
#include <cstdint>
#include <string>

namespace quorvane::shell {

// "0x" and the upper-case hexadecimal digits of value, no leading zeros.
std::string HexCaption(std::int32_t value);

}  // namespace quorvane::shell
