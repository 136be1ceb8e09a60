#pragma once
// The mapping engine on the simulated input stream: injected clicks come back
// into the hook as on Windows, events carry the virtual clock's time, the
// engine is advanced as the clock is, and what was injected and what reached
// the applications reads as words.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_input.h"

namespace quorvane::testing {

// One mouse event fed through the hook chain.
struct MouseStep {
  std::uint32_t message = 0;
  std::int32_t data = 0;
};

// mouseData of one wheel notch, as the system reports it (delta in the high word).
inline constexpr std::int32_t NotchUp = 120 << 16;
inline constexpr std::int32_t NotchDown = -(120 << 16);
inline constexpr std::int32_t XButton1 = 0x10000;
inline constexpr std::int32_t XButton2 = 0x20000;

// Stands between the engine and the simulated input, counts key-state
// queries and drops injections past a budget, so that a program that maps
// its own clicks again fails a test instead of looping for ever.
class InjectionGuard : public platform::Input {
 public:
  explicit InjectionGuard(platform::Input& inner) : inner_(inner) {}
  static constexpr int Budget = 1000;
  void renew() { left_ = Budget; }
  bool overrun() const { return overrun_; }

  bool installMouseHook(platform::MouseHookHandler& handler) override { return inner_.installMouseHook(handler); }
  bool reinstallMouseHook(platform::MouseHookHandler& handler) override { return inner_.reinstallMouseHook(handler); }
  bool removeMouseHook() override { return inner_.removeMouseHook(); }
  bool mouseHookInstalled() const override { return inner_.mouseHookInstalled(); }
  std::int16_t asyncKeyState(int vk) override {
    ++keyStateQueries;
    return inner_.asyncKeyState(vk);
  }
  int keyStateQueries = 0;
  std::int16_t keyState(int vk) override { return inner_.keyState(vk); }
  void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extra) override {
    if (spend()) inner_.keybdEvent(vk, scan, flags, extra);
  }
  void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                  std::uintptr_t extra) override {
    if (spend()) inner_.mouseEvent(flags, dx, dy, data, extra);
  }
  std::uint16_t scanCodeOf(int vk) override { return inner_.scanCodeOf(vk); }
  void sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extra) override {
    if (spend()) inner_.sendKeyInput(vk, scan, flags, extra);
  }

 private:
  bool spend() {
    if (left_ > 0) return --left_, true;
    overrun_ = true;
    return false;
  }
  platform::Input& inner_;
  int left_ = Budget;
  bool overrun_ = false;
};

class EngineRig {
 public:
  EngineRig();
  ~EngineRig();
  EngineRig(const EngineRig&) = delete;
  EngineRig& operator=(const EngineRig&) = delete;

  sim::SimClock clock;
  sim::SimInput input{[this] { return clock.now(); }};
  InjectionGuard guard{input};
  engine::InputSynthesis synthesis{guard};
  engine::MappingEngine engine{synthesis, synthesis};
  // What the window would push; change it, then push().
  engine::EngineConfig config;

  // The window in front the rig's gate speaks of: a target covering the screen.
  static constexpr std::uintptr_t Game = 0x100;
  // Hook installed, mapping started, gate open for the game.
  void start();
  void push() { engine.configure(config); }
  // A row's key and action, both in force at once.
  void bind(int row, std::int32_t key, std::int32_t action);
  void learned(int slot, std::int32_t message, std::int32_t button);
  void beginLearning(int slot) { engine.beginLearning(slot, now()); }
  // The gate's verdict on the game in front (or on another window).
  void setGate(bool open, std::uintptr_t window = Game) {
    engine.setForeground({window, open, platform::Rect{0, 0, 1920, 1080}, {}});
  }
  // The virtual clock's time as the engine counts it.
  engine::Micros now() const { return clock.now() * engine::MicrosPerMs; }
  // The delayed click: ticked with `ms` milliseconds.
  void delayClicks(bool on, double ms = 200);
  void wheelLatch(bool on);

  // Feeds the steps; one letter per step: 'P' passed on, 'S' swallowed.
  std::string feedAll(const std::vector<MouseStep>& steps);
  std::string feed(MouseStep step) { return feedAll({step}); }
  // Delivers the injected events held back (deferred delivery).
  void deliver();
  // Moves the clock on and the engine with it, stopping at each of the
  // engine's deadlines on the way as the mapping thread's wake-up would.
  void advance(std::int64_t ms);
  void advanceTo(std::int64_t ms) { advance(ms - clock.now()); }
  // The program kept injecting: it mapped its own input again.
  bool looped() const { return guard.overrun(); }

  // What the program injected since the last clearLogs(), as words such as
  // "key 65 down", "left up"; oddities (scan code other than 255, extra
  // flags, a missing or foreign signature) are spelled out.
  std::vector<std::string> injected() const;
  // The mouse messages that reached the applications, as words.
  std::vector<std::string> delivered() const;
  // What the program injected, each word led by its virtual millisecond:
  // "200 left down".
  std::vector<std::string> timeline() const;
};

// One step of a scenario at an explicit time (virtual milliseconds): a mouse
// event, or anything else done to the engine then.
struct TimedStep {
  std::int64_t at = 0;
  std::function<void(EngineRig&)> act;
};
inline TimedStep At(std::int64_t ms, MouseStep step) {
  return {ms, [step](EngineRig& r) { r.feed(step); }};
}
inline TimedStep At(std::int64_t ms, std::function<void(EngineRig&)> act) { return {ms, std::move(act)}; }
// Runs the steps in order (each at its time), then lets the clock run to
// `until`; returns the timeline.
std::vector<std::string> RunTimed(EngineRig& rig, const std::vector<TimedStep>& steps, std::int64_t until);

std::string DescribeMessage(std::uint32_t message);

}  // namespace quorvane::testing
