#pragma once
#include <cstdint>
#include <initializer_list>

// What the mapping engine reaches outside itself. Each port is small so that
// a test can stand in for it and the Windows build can put the system behind it.
namespace quorvane::engine {

enum class ClickButton { Left, Right };

// Where fired rows' key strokes and clicks go.
class InputSink {
 public:
  virtual ~InputSink() = default;
  // Press and release of one key, back to back.
  virtual void sendKeyStroke(std::uint8_t virtualKey) = 0;
  // Down and up of one button at the cursor, marked as the program's own input.
  virtual void sendClick(ClickButton button) = 0;
};

// The key state the bypass reads.
class KeyboardState {
 public:
  virtual ~KeyboardState() = default;
  virtual bool isKeyDown(int virtualKey) = 0;
  // Whether any of the keys is down; every one is asked, in order. One call
  // for the bypass keys, as it runs for every event a row could take.
  virtual bool anyKeyDown(std::initializer_list<int> virtualKeys) {
    bool down = false;
    for (const int key : virtualKeys) down = isKeyDown(key) || down;
    return down;
  }
};

// The hook's quick look at the window in front: what the system says now,
// asked without anything that could wait (no process is opened).
class ForegroundProbe {
 public:
  virtual ~ForegroundProbe() = default;
  virtual std::uintptr_t foregroundWindow() = 0;
};

}  // namespace quorvane::engine
