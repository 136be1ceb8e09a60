#pragma once
// The main window's side of the settings: what of the window and the engine
// each setting stands for, and how a loaded setting is put back. The
// collecting and applying are the window's own (MainWindow::CollectSettings
// and ApplySettings, in settings_binding.cpp); this is what they share, and
// what the window keeps to save a change soon after it is made
// (main_window_saving.cpp).
#include <cstdint>
#include <optional>
#include <string>

#include "platform/forms/timer.h"
#include "platform/profile.h"
#include "settings/settings.h"

namespace quorvane::shell {

// "0x" and the upper-case hexadecimal digits of value, no leading zeros.
std::string HexCaption(std::int32_t value);

// How often the window looks for a change to save, and how long it waits
// before it tries a file again that it could not save to.
inline constexpr int SettingsLookMs = 500;
inline constexpr int SaveRetryLooks = 10;

// What the window knows of its settings file.
struct SettingsKeeping {
  // Looks for changes; runs from the end of Load unless the file could not be read.
  forms::Timer look{"settingsSave"};
  // How the file was found at start-up. Unreadable: nothing is ever written to it.
  platform::FileState file = platform::FileState::Missing;
  // What the file holds, as far as the window knows: none until a save has
  // written it whole (a first start) or loading has read it.
  std::optional<settings::Settings> saved;
  // What the window has no control for yet comes back as it was loaded.
  settings::Settings loaded;
  // The start stamp the banner chose, saved with the rest.
  std::string launchStamp;
  // A save in progress (its message box may let the timer in again).
  bool saving = false;
  // A failed save was told to the user; a save that succeeds clears it.
  bool problemTold = false;
  // Looks to let pass before a file that failed is tried again.
  int retryLooks = 0;
};

}  // namespace quorvane::shell
