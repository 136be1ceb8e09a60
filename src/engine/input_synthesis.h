#pragma once
#include "engine/engine_ports.h"
#include "platform/input.h"

namespace quorvane::engine {

// Key strokes and clicks as the system's input stream receives them: each key
// transition with scan code 255 and no extra flags, each click a down and an
// up at the cursor carrying the program's signature. Also the key state the
// bypass reads.
class InputSynthesis final : public InputSink, public KeyboardState {
 public:
  explicit InputSynthesis(platform::Input& input) : input_(input) {}

  void sendKeyStroke(std::uint8_t virtualKey) override;
  void sendClick(ClickButton button) override;
  bool isKeyDown(int virtualKey) override;

 private:
  platform::Input& input_;
};

}  // namespace quorvane::engine
