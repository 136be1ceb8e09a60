#pragma once
// What the mapping engine should do, written out plainly for the random
// stream: the rows in force, the presses swallowed, the ledger of keys held
// and who holds them, the repeat strokes, the clicks waiting for their delay,
// the wheel latches and learning, with every key and click that should go
// out, in order, and the moment it should go out.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/mapping_types.h"

namespace quorvane::testing {

// One key going down or up, or one mouse message of the program's clicks.
struct Injection {
  bool key = false;
  std::uint32_t code = 0;     // virtual key, or mouse message
  bool down = false;          // keys only
  bool realScanCode = false;  // keys only: asked to go out with its own scan code
  std::int64_t ms = 0;        // the virtual moment it went out
  bool operator==(const Injection&) const = default;
};

// A mouse event as it reaches the engine.
struct ModelEvent {
  std::uint32_t message = 0;
  std::int32_t data = 0;
  engine::Micros at = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool injected = false;  // by another program: still the user's
  std::uint32_t time = 0;
};

// Buttons whose press can be swallowed and hold keys: left, right, middle,
// side 1, side 2. A tap holds its keys only while it runs.
enum class Holder : std::uint8_t { Left, Right, Middle, Side1, Side2, Tap };
inline constexpr std::size_t ButtonCount = 5;

class EngineModel {
 public:
  EngineModel() = default;
  EngineModel(const EngineModel&) = delete;  // the rows in force point into it
  EngineModel& operator=(const EngineModel&) = delete;

  // --- the world around the engine, kept by the stream
  std::int64_t clockMs = 0;       // stamps what goes out
  bool deferredDelivery = false;  // the program's clicks come back later, not at once
  std::uintptr_t inFront = 0;     // what the hook's quick look at the foreground finds
  std::int32_t cursorX = 0;       // where the program's clicks land
  std::int32_t cursorY = 0;
  std::vector<Injection> out;  // what should have gone out; the stream empties it

  // --- what the stream does to the engine, mirrored
  void configure(const engine::EngineConfig& config);
  void setSideKeys(const engine::SideKeys& keys);
  void start() { started_ = true; }
  void stop();
  void setForeground(const engine::ForegroundState& state);
  void releaseAll();
  void forgetPresses();
  bool beginLearning(int slot, engine::Micros now);
  void endLearning();
  void advance(engine::Micros now);
  // A mouse event of the user's (or another program's) through the hook:
  // true when it should be swallowed.
  bool userEvent(const ModelEvent& event);
  // The program's clicks held back come through the chain; the engine sees
  // them only when its hook is in.
  void ownClicksDelivered(bool engineHooked);
  // The player presses or lets go of a key.
  void playerKey(int vk, bool down) { keys_[static_cast<std::size_t>(vk & 0xFF)] = down; }

  // --- what the engine should show
  bool started() const { return started_; }
  const engine::ForegroundState& foreground() const { return foreground_; }
  const engine::RowSet& rows() const { return *rows_; }
  bool gameRowsInForce() const { return rows_ != &config_; }
  const engine::EngineConfig& config() const { return config_; }
  const engine::SideKeys& sideKeys() const { return slots_; }
  engine::SideKeys keptSideKeys() const;
  bool learning() const { return learning_; }
  int learningSlot() const { return learningSlot_; }
  int learningSeconds() const { return learningTicks_; }
  bool wheelLatched(bool up) const { return (up ? latchUp_ : latchDown_).has_value(); }
  bool clickPending(int row) const { return pending_[static_cast<std::size_t>(row)].has_value(); }
  std::optional<engine::Micros> nextDeadline() const;
  // The keys held, each once, in the order they went down.
  std::vector<std::uint8_t> heldKeys() const;
  // The keys held for `button`'s press.
  std::vector<std::uint8_t> keysHeldFor(Holder button) const;
  bool pressSwallowed(Holder button) const { return swallowed_[static_cast<std::size_t>(button)]; }
  bool holdsPresses() const;
  std::optional<std::uint32_t> lastUserEventTime() const { return lastUserEventTime_; }
  // Whether an event found another window in front than the gate's; cleared by reading.
  bool takeRecheck();
  // Whether the player's bypass key counts now (one the program holds does not).
  bool bypassHeld() const;
  // Whether the system should see the key down: the player's and the program's.
  bool keyDown(int vk) const { return keys_[static_cast<std::size_t>(vk & 0xFF)]; }
  std::size_t ownClicksWaiting() const { return deferred_.size(); }
  // Whether the event could be mapped, as judged before the gate.
  bool rowCouldTake(const ModelEvent& event) const;

 private:
  struct Held {
    std::uint8_t vk;
    Holder holder;
    bool realScanCode;
  };
  struct Repeat {
    engine::Micros next;
    std::uint8_t vk;
    bool realScanCode;
  };
  struct Waiting {
    engine::Micros due;
    std::uintptr_t window;
  };
  struct OwnClick {
    std::uint32_t message;
    engine::Micros at;
    std::int32_t x, y;
  };

  const engine::RowSet& rowsOf(const std::string& game) const;
  std::optional<engine::Micros> delay() const;
  bool rowBound(int row) const;
  void dropClicks() { pending_ = {}; }
  void passPress(const ModelEvent& event);
  bool dispatch(int row, engine::Micros now, std::optional<Holder> button);
  void press(std::uint8_t vk, Holder holder, bool realScanCode);
  void release(Holder holder);
  bool holds(std::uint8_t vk) const;
  void emitKey(std::uint8_t vk, bool down, bool realScanCode);
  void click(int row);
  void finishLearning();
  void ownEvent(const OwnClick& click);

  engine::EngineConfig config_;
  const engine::RowSet* rows_ = &config_;  // the rows in force, kept at hand
  bool started_ = false;
  engine::ForegroundState foreground_;
  engine::SideKeys slots_{};
  engine::SideKeys aside_{};
  bool learning_ = false;
  int learningSlot_ = 0;
  int learningTicks_ = 0;
  engine::Micros learningSince_ = 0;
  std::array<bool, ButtonCount> swallowed_{};
  std::vector<Held> ledger_;
  std::array<std::optional<Repeat>, ButtonCount> repeats_{};
  std::array<std::optional<Waiting>, engine::RowCount> pending_{};
  std::optional<engine::Micros> latchUp_, latchDown_;
  bool recheck_ = false;
  std::optional<std::uint32_t> lastUserEventTime_;
  std::array<bool, 256> keys_{};
  std::deque<OwnClick> deferred_;
};

// Moves and double clicks, which the hook lets by before it looks at anything.
bool PassesFirst(std::uint32_t message);
// The button a message and mouseData press or release, if any.
std::optional<Holder> PressOf(std::uint32_t message, std::int32_t data);
std::optional<Holder> ReleaseOf(std::uint32_t message, std::int32_t data);

}  // namespace quorvane::testing
