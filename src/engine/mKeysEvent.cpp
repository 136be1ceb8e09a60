#include "engine/mKeysEvent.h"

#include "engine/mLowLevelMouHook.h"
#include "platform/hook_record.h"
#include "platform/input_codes.h"

namespace quorvane::mKeysEvent {

namespace hook = mLowLevelMouHook;
using namespace platform;

bool SendKeyStroke(std::int32_t kind, std::int32_t code, std::int32_t scan) {
  if (code <= 0) return true;
  // Narrowing to the byte keybd_event takes fails for anything wider; nothing is sent then.
  if (code > 255 || scan < 0 || scan > 255) return false;
  Input* input = hook::Host.input;
  if (!input) return true;
  const auto vk = static_cast<std::uint8_t>(code);
  const auto sc = static_cast<std::uint8_t>(scan);
  switch (kind) {
    case PressAndRelease:
      input->keybdEvent(vk, sc, 0, 0);
      input->keybdEvent(vk, sc, KEYEVENTF_KEYUP_, 0);
      break;
    case PressOnly:
      input->keybdEvent(vk, sc, 0, 0);
      break;
    case ReleaseOnly:
      input->keybdEvent(vk, sc, KEYEVENTF_KEYUP_, 0);
      break;
    default:
      break;
  }
  return true;
}

namespace {
// The down and the up go back to back with IsStarted cleared, so that a hook
// call made from inside mouse_event passes them; the signature covers a
// platform that delivers them later.
void Click(std::uint32_t downFlag, std::uint32_t upFlag) {
  hook::IsStarted = false;
  if (Input* input = hook::Host.input) {
    input->mouseEvent(downFlag, 0, 0, 0, OwnInputSignature);
    input->mouseEvent(upFlag, 0, 0, 0, OwnInputSignature);
  }
  hook::IsStarted = true;
}
}  // namespace

void ClickLeft() { Click(MOUSEEVENTF_LEFTDOWN_, MOUSEEVENTF_LEFTUP_); }
void ClickRight() { Click(MOUSEEVENTF_RIGHTDOWN_, MOUSEEVENTF_RIGHTUP_); }

}  // namespace quorvane::mKeysEvent
