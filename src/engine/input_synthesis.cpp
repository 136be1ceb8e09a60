#include "engine/input_synthesis.h"

#include "engine/scan_code_form.h"
#include "platform/input_codes.h"

namespace quorvane::engine {

using namespace platform;

namespace {
// Unless real scan codes are asked for, every key goes out with this
// hardware scan code rather than the key's own.
constexpr std::uint8_t InjectedScanCode = 255;
}  // namespace

void InputSynthesis::sendKey(std::uint8_t virtualKey, bool down, bool realScanCode) {
  if (realScanCode && sendWithRealScanCode(virtualKey, down)) return;
  input_.keybdEvent(virtualKey, InjectedScanCode, down ? 0 : KEYEVENTF_KEYUP_, 0);
}

bool InputSynthesis::sendWithRealScanCode(std::uint8_t virtualKey, bool down) {
  const ScanCodeForm form = ScanCodeFormOf(virtualKey);
  if (form == ScanCodeForm::None) return false;
  // Asked at every stroke, so a layout switched while the program runs counts.
  const std::uint16_t scan = input_.scanCodeOf(virtualKey);
  if (scan == 0) return false;
  const std::uint32_t flags = form == ScanCodeForm::Extended ? KEYEVENTF_EXTENDEDKEY_ : 0;
  input_.sendKeyInput(virtualKey, scan, down ? flags : flags | KEYEVENTF_KEYUP_, 0);
  return true;
}

void InputSynthesis::sendClick(ClickButton button) {
  const bool left = button == ClickButton::Left;
  input_.mouseEvent(left ? MOUSEEVENTF_LEFTDOWN_ : MOUSEEVENTF_RIGHTDOWN_, 0, 0, 0, OwnInputSignature);
  input_.mouseEvent(left ? MOUSEEVENTF_LEFTUP_ : MOUSEEVENTF_RIGHTUP_, 0, 0, 0, OwnInputSignature);
}

bool InputSynthesis::isKeyDown(int virtualKey) { return (input_.asyncKeyState(virtualKey) & 0x8000) != 0; }

bool InputSynthesis::anyKeyDown(std::initializer_list<int> virtualKeys) {
  bool down = false;
  for (const int key : virtualKeys) down = (input_.asyncKeyState(key) & 0x8000) != 0 || down;
  return down;
}

}  // namespace quorvane::engine
