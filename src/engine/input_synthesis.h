#pragma once
#include "engine/engine_ports.h"
#include "platform/input.h"

namespace quorvane::engine {

// Key strokes and clicks as the system's input stream receives them: each
// click a down and an up at the cursor carrying the program's signature;
// each key transition with scan code 255 and no extra flags, or, when real
// scan codes are asked for, with the key's own scan code and extended flag.
// Also the key state the bypass reads.
class InputSynthesis final : public InputSink, public KeyboardState {
 public:
  explicit InputSynthesis(platform::Input& input) : input_(input) {}

  void sendKeyStroke(std::uint8_t virtualKey) override;
  void sendClick(ClickButton button) override;
  bool isKeyDown(int virtualKey) override;
  bool anyKeyDown(std::initializer_list<int> virtualKeys) override;

  // For games that read scan codes rather than key codes. A key without a
  // scan code in the current layout still goes out with 255.
  void setRealScanCodes(bool on) { realScanCodes_ = on; }
  bool realScanCodes() const { return realScanCodes_; }

 private:
  bool sendWithRealScanCode(std::uint8_t virtualKey);

  platform::Input& input_;
  bool realScanCodes_ = false;
};

}  // namespace quorvane::engine
