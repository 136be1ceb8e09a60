#pragma once
// A small stand-in for the main window around the mapping engine: the two
// check boxes, the delay value, the nine delay timers on a virtual clock and
// the learning timer's handler, all bound to the engine's Host, plus helpers
// that feed mouse events and render what was injected as readable words.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/mLowLevelMouHook.h"
#include "platform/forms/check_box.h"
#include "platform/forms/timer.h"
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

// Stands between the engine and the simulated input and drops injections
// past a budget, so that a program that maps its own clicks again fails a
// test instead of looping for ever.
class InjectionGuard : public platform::Input {
 public:
  explicit InjectionGuard(platform::Input& inner) : inner_(inner) {}
  static constexpr int Budget = 1000;
  void renew() { left_ = Budget; }
  bool overrun() const { return overrun_; }

  std::intptr_t setMouseHook(platform::MouseHookProcPtr proc) override { return inner_.setMouseHook(proc); }
  int unhook(std::intptr_t handle) override { return inner_.unhook(handle); }
  std::intptr_t callNextHook(std::intptr_t handle, int nCode, std::uintptr_t wParam, std::intptr_t lParam) override {
    return inner_.callNextHook(handle, nCode, wParam, lParam);
  }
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
  forms::CheckBox chkWaitTime{"chkWaitTime"};
  forms::CheckBox chkWheelReset{"chkWheelReset"};
  double waitTime = 200;  // Value of the delay spin control
  std::vector<std::unique_ptr<forms::Timer>> timerDelay;
  int timerCustomRuns = 0;

  // The Click of the start button, with the gate already open.
  void start();
  static void bind(int row, std::int32_t key, std::int32_t action);
  static void learned(int slot, std::int32_t message, std::int32_t button);
  // The Click of an extended-key button, from step 5 on.
  static void beginLearning(int slot);

  // Feeds the steps; one letter per step: 'P' passed on, 'S' swallowed.
  std::string feedAll(const std::vector<MouseStep>& steps);
  std::string feed(MouseStep step) { return feedAll({step}); }
  // Delivers the injected events held back (deferred delivery).
  void deliver();
  void advance(std::int64_t ms);
  // The program kept injecting: it mapped its own input again.
  bool looped() const { return guard.overrun(); }

  // What the program injected since the last clearLogs(), as words such as
  // "key 65 down", "left up"; oddities (scan code other than 255, extra
  // flags, a missing or foreign signature) are spelled out.
  std::vector<std::string> injected() const;
  // The mouse messages that reached the applications, as words.
  std::vector<std::string> delivered() const;
};

std::string DescribeMessage(std::uint32_t message);

}  // namespace quorvane::testing
