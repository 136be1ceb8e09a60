#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>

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

// Starts (or restarts) the one-shot countdown of a row's delayed click; when
// it runs out the owner calls MappingEngine::fireDelayedRow(row).
class DelayScheduler {
 public:
  virtual ~DelayScheduler() = default;
  virtual void startDelay(int row, int milliseconds) = 0;
};

// Asked by the hook before it judges an event a row could take: when the
// window in front is no longer the one the gate last decided for, whether
// the new one is a target. It must answer without blocking.
class ForegroundGate {
 public:
  virtual ~ForegroundGate() = default;
  virtual std::optional<bool> decisionIfForegroundMoved() = 0;
};

// Told when learning a side-key slot ends, by capture or by the countdown.
class LearningListener {
 public:
  virtual ~LearningListener() = default;
  virtual void learningEnded(int slot) = 0;
};

}  // namespace quorvane::engine
