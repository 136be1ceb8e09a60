#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine_ports.h"
#include "engine/mapping_types.h"
#include "platform/desktop.h"
#include "platform/hook_thread.h"
#include "platform/input.h"
#include "targets/target_gate.h"

namespace quorvane::engine {
class MappingEngine;
}

namespace quorvane::mapping {

class RowDelayTimers;

// The mapping engine on the hook's own thread, as the window sees it. Every
// piece of mapping state (the engine, its key output, the row delays, the
// gate's quick look at the window in front) lives on that thread; the window
// hands changes over as values and asks its few questions with a call that
// waits for the thread, which never waits for the window. The end of
// learning comes back to the window's thread through the listener.
class MappingThread final {
 public:
  MappingThread(platform::HookThread& thread, platform::Input& input, platform::Desktop& desktop);
  ~MappingThread();
  MappingThread(const MappingThread&) = delete;
  MappingThread& operator=(const MappingThread&) = delete;

  // Told on the window's thread.
  void setLearningListener(engine::LearningListener* listener) { listener_ = listener; }

  // --- the hook, installed and removed on the hook thread
  bool installHook();
  bool removeHook();
  // Removes and installs again; the engine keeps what it knows.
  void reinstallHook();

  // --- changes, handed over and applied in order
  void configure(const engine::EngineConfig& config);
  void setSideKeys(const engine::SideKeys& keys);
  void setRealScanCodes(bool on);
  // What the quick look in the hook needs to tell a target by itself.
  void setGateTargets(std::vector<std::string> names);
  void setGateWindows(bool allWindows, platform::WindowId mainWindow, platform::WindowId picker);
  void start();
  void stop();
  // The window's decision for the window in front, and how the window's own
  // gate came to it when it looked at all.
  void updateGate(bool foregroundIsTarget, std::optional<targets::TargetGate::Decision> decision = std::nullopt);
  void tick();
  void takeOverActions();
  void learningTick();

  // --- questions (they wait for the hook thread)
  // False while learning runs or for a bad slot.
  bool beginLearning(int slot);
  // Ends learning now, other slots restored; done when this returns.
  void endLearning();
  engine::SideKeys sideKeys() const;
  engine::LearningState learning() const;
  engine::EngineConfig config() const;
  bool started() const;
  bool gateOpen() const;
  bool rowBound(int row) const;
  std::int32_t rowAction(int row) const;
  bool wheelLatched(bool up) const;
  std::optional<std::uint32_t> lastUserEventTime() const;
  bool hookInstalled() const;
  // The gate's process queries made inside the hook (for tests and benchmarks).
  int hookProcessQueries() const;
  // The row delays' timers; read them only on the hook thread, or while it is
  // idle (tests on the simulated desktop).
  const RowDelayTimers& delayTimers() const;

 private:
  struct OnThread;
  class LearningRelay;
  template <class Result, class Ask>
  Result ask(Ask question) const;

  platform::HookThread& thread_;
  platform::Input& input_;
  engine::LearningListener* listener_ = nullptr;
  // Whether this object still exists, for what the hook thread sends back.
  std::shared_ptr<MappingThread*> alive_;
  std::unique_ptr<OnThread> onThread_;
};

}  // namespace quorvane::mapping
