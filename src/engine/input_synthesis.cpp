#include "engine/input_synthesis.h"

#include "platform/input_codes.h"

namespace quorvane::engine {

using namespace platform;

namespace {
// Every key goes out with this hardware scan code rather than the key's own.
constexpr std::uint8_t InjectedScanCode = 255;
}  // namespace

void InputSynthesis::sendKeyStroke(std::uint8_t virtualKey) {
  input_.keybdEvent(virtualKey, InjectedScanCode, 0, 0);
  input_.keybdEvent(virtualKey, InjectedScanCode, KEYEVENTF_KEYUP_, 0);
}

void InputSynthesis::sendClick(ClickButton button) {
  const bool left = button == ClickButton::Left;
  input_.mouseEvent(left ? MOUSEEVENTF_LEFTDOWN_ : MOUSEEVENTF_RIGHTDOWN_, 0, 0, 0, OwnInputSignature);
  input_.mouseEvent(left ? MOUSEEVENTF_LEFTUP_ : MOUSEEVENTF_RIGHTUP_, 0, 0, 0, OwnInputSignature);
}

bool InputSynthesis::isKeyDown(int virtualKey) { return (input_.asyncKeyState(virtualKey) & 0x8000) != 0; }

}  // namespace quorvane::engine
