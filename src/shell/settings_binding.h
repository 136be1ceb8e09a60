#pragma once
// The main window's side of the settings: what of the window and the engine
// each setting stands for, and how a loaded setting is put back.
#include <cstdint>
#include <string>

#include "settings/settings.h"

namespace quorvane::shell {

class MainWindow;

// The settings as the window and the engine hold them now.
settings::Settings CollectSettings(MainWindow& frm);
// Loaded settings into the window and the engine, in the order loading has
// always set them (side keys, delay, boxes, key fields, action lists, the
// start, then the targets); may switch the mapping on.
void ApplySettings(MainWindow& frm, const settings::Settings& settings);

// Start-up: the settings file (frm.settingsPath) into the window.
void LoadSettings(MainWindow& frm);
// Exit: the window into the settings file. False when the target list was
// too long to be saved and the file kept its previous list.
bool SaveSettings(MainWindow& frm);

// "0x" and the upper-case hexadecimal digits of value, no leading zeros.
std::string HexCaption(std::int32_t value);

}  // namespace quorvane::shell
