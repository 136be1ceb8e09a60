#include "engine/scan_code_form.h"

namespace quorvane::engine {

ScanCodeForm ScanCodeFormOf(std::uint8_t virtualKey) {
  switch (virtualKey) {
    // The layout maps these to the scan codes of their numeric-pad twins
    // (Left and pad 4 are both 4B); without the flag a game that reads scan
    // codes sees the pad key.
    case 0x21:  // Page Up
    case 0x22:  // Page Down
    case 0x23:  // End
    case 0x24:  // Home
    case 0x25:  // Left
    case 0x26:  // Up
    case 0x27:  // Right
    case 0x28:  // Down
    case 0x2D:  // Insert
    case 0x2E:  // Delete
    case 0x6F:  // pad divide (plain 35 is the slash key)
    case 0xA3:  // right Ctrl (plain 1D is the left one)
    case 0xA5:  // right Alt (plain 38 is the left one)
    case 0x2C:  // Print Screen
    case 0x03:  // Break (Ctrl+Pause)
    case 0x5B:  // left Windows
    case 0x5C:  // right Windows
    case 0x5D:  // Applications
      return ScanCodeForm::Extended;
    case 0x13:  // Pause
      return ScanCodeForm::None;
    default:
      // Num Lock among them: its make code 45 has no prefix, and with the
      // flag a game reading scan codes would take it for Pause.
      break;
  }
  // Browser and media keys (E0 6A..E0 6D, E0 20, E0 22, ...).
  if (virtualKey >= 0xA6 && virtualKey <= 0xB7) return ScanCodeForm::Extended;
  return ScanCodeForm::Plain;
}

}  // namespace quorvane::engine
