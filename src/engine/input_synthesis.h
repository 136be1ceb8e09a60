#pragma once
#include "engine/engine_ports.h"
#include "platform/input.h"

namespace quorvane::engine {

// Key strokes and clicks as the system's input stream receives them: each
// click a down and an up at the cursor carrying the program's signature;
// each key transition with scan code 255 and no extra flags, or, when real
// scan codes are asked for (games that read scan codes rather than key
// codes), with the key's own scan code and extended flag; a key without a
// scan code in the current layout still goes out with 255. Also the key
// state the bypass reads.
class InputSynthesis final : public InputSink, public KeyboardState {
 public:
  explicit InputSynthesis(platform::Input& input) : input_(input) {}

  void sendKey(std::uint8_t virtualKey, bool down, bool realScanCode) override;
  // Down and up, back to back.
  void sendKeyStroke(std::uint8_t virtualKey, bool realScanCode = false) {
    sendKey(virtualKey, true, realScanCode);
    sendKey(virtualKey, false, realScanCode);
  }
  void sendClick(ClickButton button) override;
  bool isKeyDown(int virtualKey) override;
  bool anyKeyDown(std::initializer_list<int> virtualKeys) override;

 private:
  bool sendWithRealScanCode(std::uint8_t virtualKey, bool down);

  platform::Input& input_;
};

}  // namespace quorvane::engine
