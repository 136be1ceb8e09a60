#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/mapping_types.h"
#include "mapping/mapping_status.h"
#include "platform/desktop.h"
#include "platform/held_keys_file.h"
#include "platform/hook_thread.h"
#include "platform/input.h"
#include "trace/trace.h"

namespace quorvane::mapping {

// The mapping on the hook's own thread, as the window sees it. The engine,
// its key output, the gate and the hook live on that thread; so does the
// thread's sense of time (the engine's deadlines) and of the window in front
// (the system's foreground and move events). The hook is installed only
// while it can act: during learning, or while started with a target in
// front (every window counts in "all windows" mode), and until every press
// it swallowed has been released.
//
// The window hands changes over as values and hears back through the status
// posted to its own thread; it never waits for this thread on a timer. A few
// user actions (learning, exit) and the tests' questions wait with call(),
// which cannot deadlock: this thread never waits for the window.
class MappingThread final {
 public:
  MappingThread(platform::HookThread& thread, platform::Input& input, platform::Desktop& desktop);
  ~MappingThread();
  MappingThread(const MappingThread&) = delete;
  MappingThread& operator=(const MappingThread&) = delete;

  // Called on the window's thread with each new status.
  void setStatusListener(std::function<void(const MappingStatus&)> listener) { listener_ = std::move(listener); }
  // Where the thread's diagnostic lines go (nothing until set); it must outlive this object.
  void setTrace(trace::Sink& sink);

  // --- changes, handed over and applied in order
  void configure(const engine::EngineConfig& config);
  void setSideKeys(const engine::SideKeys& keys);
  void setTargets(std::vector<std::string> names);
  void setGateWindows(bool allWindows, platform::WindowId mainWindow, platform::WindowId picker);
  void start();
  void stop();
  // The start/stop hotkey as registered with the system (key 0: none): while
  // a row holds a modifier down, the thread watches for it itself.
  void setToggleKey(std::uint32_t key, std::uint32_t mods);
  // The session was unlocked or the machine woke up: hooks may have been
  // dropped meanwhile, so the hook is put in afresh (if it is meant to be in).
  void reinstallHook();

  // At start-up, before the mapping first runs: the keys that a copy ended
  // hard left down, as the held keys' file at `path` names them, are let go
  // (those the system still sees down; nothing is ever pressed from the
  // file), and the file goes. From then on the file names the keys this
  // copy holds, while it holds any. Waits for the thread.
  void keepHeldKeysIn(platform::HeldKeysFile& file, std::string path);

  // --- user actions that wait for the thread
  // False while learning runs or for a bad slot.
  bool beginLearning(int slot);
  // Ends learning now, other slots restored.
  void endLearning();
  // Exit and session end: learning ended, mapping stopped, waiting clicks
  // dropped, hook removed; done when this returns. With `waitForReleases`
  // (the exit command), a button whose press was swallowed is waited for a
  // short while, so that its release does not reach the window alone; the
  // end of the session is not held up.
  void shutDown(bool waitForReleases);

  // --- questions (they wait for the thread; for tests and test programs)
  MappingStatus status() const;
  engine::SideKeys sideKeys() const;
  engine::LearningState learning() const;
  engine::EngineConfig config() const;
  bool started() const;
  bool gateOpen() const;
  bool rowBound(int row) const;
  std::int32_t rowAction(int row) const;
  bool wheelLatched(bool up) const;
  bool clickPending(int row) const;
  std::optional<std::uint32_t> lastUserEventTime() const;
  bool hookInstalled() const;
  // How many processes the gate has opened.
  int gateProcessQueries() const;

 private:
  struct OnThread;
  template <class Result, class Ask>
  Result ask(Ask question) const;
  void publish(const MappingStatus& status);

  platform::HookThread& thread_;
  std::function<void(const MappingStatus&)> listener_;
  // Whether this object still exists, for what the hook thread sends back.
  std::shared_ptr<MappingThread*> alive_;
  std::unique_ptr<OnThread> onThread_;
  platform::HeldKeysFile* heldKeysFile_ = nullptr;
};

}  // namespace quorvane::mapping
