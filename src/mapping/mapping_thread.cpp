#include "mapping/mapping_thread.h"

#include <algorithm>
#include <utility>

#include "engine/hook_watchdog.h"
#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "mapping/held_keys_record.h"
#include "mapping/toggle_key_watch.h"
#include "targets/target_gate.h"
#include "text/case_fold.h"

namespace quorvane::mapping {

using engine::Micros;
using engine::MicrosPerMs;
using platform::WindowId;

namespace {
// How often the watchdog looks for a hook the system dropped.
constexpr Micros WatchEvery = 2000 * MicrosPerMs;
// How long the hook stays for the releases of presses it swallowed once it
// is no longer wanted: a button held longer than this is let go.
constexpr Micros KeepForReleases = 5000 * MicrosPerMs;
// The same at exit, which the player waits for.
constexpr Micros KeepForReleasesAtExit = 3000 * MicrosPerMs;
// Where the system does not report a new window in front, it is looked for
// this often while the mapping is on.
constexpr Micros LookEvery = 5 * MicrosPerMs;

void Earliest(std::optional<Micros>& best, std::optional<Micros> candidate) {
  if (candidate && (!best || *candidate < *best)) best = candidate;
}
}  // namespace

// Everything that lives on the hook thread; made and destroyed there.
struct MappingThread::OnThread final : engine::ForegroundProbe, engine::Clock {
  OnThread(platform::HookThread& hookThread, platform::Input& in, platform::Desktop& desk,
           std::function<void(const MappingStatus&)> publishStatus)
      : thread(hookThread), input(in), desktop(desk), publish(std::move(publishStatus)) {
    engine.setForegroundProbe(this);
    engine.setClock(this);
  }

  // The hook's quick look.
  std::uintptr_t foregroundWindow() override { return desktop.foregroundWindow(); }
  std::int64_t now() override { return thread.now(); }

  void note(std::string_view line) const { trace->write(line); }

  bool hookWanted() const { return engine.learning().active || (engine.started() && engine.gateOpen()); }

  // The one decision per window that comes in front.
  void judge(WindowId window) {
    front = gate.judge(window);
    std::optional<platform::Rect> bounds;
    if (front.target) bounds = desktop.windowRect(window);
    // A game's own rows are found by its name in lower case.
    engine.setForeground(
        {window, front.target && bounds.has_value(), bounds.value_or(platform::Rect{}), text::FoldCase(front.game)});
    // Only a target's moves matter: events outside it are not the game's.
    if (front.target) desktop.setMoveListener(window, [this] { refreshBounds(); });
    else desktop.setMoveListener(0, {});
    if (front.pid != 0)
      note("front: " + front.game + " (process " + std::to_string(front.pid) + ")" +
           (front.target     ? ", mapped"
            : front.elevated ? ", elevated target, not mapped"
                             : ", not mapped"));
    else if (window == 0) note("front: no window");
    else
      note(std::string("front: a window of this program, the taskbar or an unreadable process") +
           (front.target ? ", mapped" : ", not mapped"));
    if (const std::optional<std::string> name = gate.takeElevatedTarget()) {
      ++elevatedNotices;
      elevatedGame = *name;
    }
    updateHook(thread.now());
  }

  void lookAtForeground() {
    if (!engine.started()) return;
    const WindowId window = desktop.foregroundWindow();
    if (window != front.window) judge(window);
  }

  void refreshBounds() {
    if (!front.target) return;
    const std::optional<platform::Rect> bounds = desktop.windowRect(front.window);
    if (!bounds) {
      lookAtForeground();
      return;
    }
    engine::ForegroundState state = engine.foreground();
    if (state.bounds == *bounds) return;
    state.bounds = *bounds;
    engine.setForeground(state);
  }

  void rulesChanged() {
    if (engine.started()) judge(desktop.foregroundWindow());
  }

  void install(Micros now) {
    nextWatch = now + WatchEvery;
    if (!input.installMouseHook(engine)) {
      hookFailed = true;
      note("hook: the system refused to install it");
      return;
    }
    hookFailed = false;
    // A fresh hook has seen no press: nothing of before is owed a release.
    engine.forgetPresses();
    watchdog.reset(input.lastInputTime());
    note("hook: installed");
  }

  void remove() {
    input.removeMouseHook();
    nextWatch.reset();
    keepHookUntil.reset();
    note("hook: removed");
  }

  void reinstall(Micros now, std::string_view why) {
    nextWatch = now + WatchEvery;
    // Whatever the old hook's presses held goes up: their releases may have
    // passed while the system had dropped it.
    engine.releaseAll();
    const bool done = input.reinstallMouseHook(engine);
    hookFailed = !done;
    watchdog.reset(input.lastInputTime());
    note(std::string("hook: ") + (done ? "installed again" : "could not be installed again") + " (" + std::string(why) +
         ")");
  }

  void updateHook(Micros now) {
    const bool installed = input.mouseHookInstalled();
    if (hookWanted()) {
      keepHookUntil.reset();
      if (!installed && !hookFailed) install(now);
      return;
    }
    if (!installed) {
      hookFailed = false;
      nextWatch.reset();
      return;
    }
    // No release may reach a window without its press.
    if (engine.holdsPresses()) {
      if (!keepHookUntil) keepHookUntil = now + KeepForReleases;
      return;
    }
    remove();
  }

  void watch(Micros now) {
    nextWatch = now + WatchEvery;
    if (!hookWanted()) return;
    if (!input.mouseHookInstalled()) {
      if (hookFailed) install(now);  // the system refused before: asked again now and then
      return;
    }
    const engine::HookWatchdog::Look look{input.lastInputTime(), engine.lastUserEventTime(), input.cursorPosition()};
    if (watchdog.hookLost(look)) reinstall(now, "the system had dropped it");
  }

  void onWake() {
    armedFor.reset();  // the wake-up set has come
    const Micros now = thread.now();
    // A click is only ever delivered while its game is in front: the system
    // may not have told of a switch yet.
    if (const std::optional<Micros> due = engine.nextDeadline(); due && *due <= now) lookAtForeground();
    engine.advance(now);
    if (keepHookUntil && now >= *keepHookUntil) {
      keepHookUntil.reset();
      engine.forgetPresses();
      note("hook: a held button was not released in time; its release may reach the window alone");
    }
    if (nextWatch && now >= *nextWatch) watch(now);
    if (nextLook && now >= *nextLook) {
      nextLook.reset();
      lookAtForeground();
      refreshBounds();
    }
  }

  MappingStatus current() const {
    MappingStatus status;
    status.started = engine.started();
    status.hookInstalled = input.mouseHookInstalled();
    status.hookFailed = hookFailed;
    status.gateOpen = engine.started() && engine.gateOpen();
    status.elevatedInFront = engine.started() && front.elevated;
    if (status.gateOpen || status.elevatedInFront) status.game = front.game;
    status.learning = engine.learning();
    status.sideKeys = engine.keptSideKeys();
    status.elevatedNotices = elevatedNotices;
    status.elevatedGame = elevatedGame;
    status.toggleKeyPresses = toggleWatch.presses();
    return status;
  }

  // The held keys' file follows the ledger, written by the platform's
  // writer: the hook never waits for it.
  void recordHeldKeys(const std::vector<std::uint8_t>& held) {
    if (heldKeysFile == nullptr) return;
    std::vector<RecordedKey> keys;
    // A key goes down in the form of the rows in force, which change only
    // once every key is up.
    const bool real = engine.rows().realScanCodes;
    for (const std::uint8_t vk : held) keys.push_back({vk, real});
    if (keys == recordedKeys) return;
    recordedKeys = keys;
    heldKeysFile->keep(heldKeysPath, keys.empty() ? std::string() : FormatHeldKeys(keys));
  }

  void releaseKeysLeftDown(platform::HeldKeysFile& file, const std::string& path) {
    const std::optional<std::string> text = file.read(path, MaxHeldKeysFileBytes);
    if (!text) return;
    int released = 0;
    for (const RecordedKey& key : ParseHeldKeys(*text)) {
      if (!synthesis.isKeyDown(key.vk)) continue;
      synthesis.sendKey(key.vk, false, key.realScanCode);
      ++released;
    }
    note("start: the held keys' file of a copy that was ended named keys; " + std::to_string(released) +
         " still down, let go");
    file.keep(path, std::string());
  }

  // The keyboard hook is in while a row holds a modifier down, which keeps
  // the registered hotkey from firing, and until the key it took is released.
  void updateKeyHook(const std::vector<std::uint8_t>& held) {
    const auto own = [&held](std::uint8_t vk) { return std::find(held.begin(), held.end(), vk) != held.end(); };
    const bool holdsModifier = std::any_of(held.begin(), held.end(), ToggleKeyWatch::IsModifier);
    const bool wanted = toggleWatch.holdsKey() || (toggleWatch.hasCombination() && holdsModifier);
    if (!wanted) {
      keyHookRefused = false;
      if (input.keyHookInstalled()) input.removeKeyHook();
      return;
    }
    if (input.keyHookInstalled() || keyHookRefused) return;
    toggleWatch.begin([&](std::uint8_t vk) { return !own(vk) && synthesis.isKeyDown(vk); });
    keyHookRefused = !input.installKeyHook(toggleWatch);
    if (keyHookRefused)
      note("hotkey: the system refused the keyboard hook that watches for it while a row holds a modifier");
  }

  // After anything happened on the thread: follow up, show, and set the next wake-up.
  void settle() {
    const Micros now = thread.now();
    if (engine.takeForegroundRecheck()) lookAtForeground();
    updateHook(now);
    const std::vector<std::uint8_t> held = engine.heldKeys();
    recordHeldKeys(held);
    updateKeyHook(held);
    if (engine.started() && !desktop.reportsWindowChanges()) {
      if (!nextLook) nextLook = now + LookEvery;
    } else {
      nextLook.reset();
    }
    MappingStatus status = current();
    if (!published || status != *published) {
      published = status;
      publish(status);
    }
    std::optional<Micros> wake = engine.nextDeadline();
    Earliest(wake, keepHookUntil);
    Earliest(wake, nextWatch);
    Earliest(wake, nextLook);
    if (wake != armedFor) {
      thread.wakeAt(wake);
      armedFor = wake;
    }
  }

  platform::HookThread& thread;
  platform::Input& input;
  platform::Desktop& desktop;
  std::function<void(const MappingStatus&)> publish;
  trace::Discard discard;
  trace::Sink* trace = &discard;
  engine::InputSynthesis synthesis{input};
  engine::MappingEngine engine{synthesis, synthesis};
  targets::TargetGate gate{desktop};
  engine::HookWatchdog watchdog;
  targets::TargetGate::Verdict front;
  bool hookFailed = false;
  std::uint32_t elevatedNotices = 0;
  std::string elevatedGame;
  std::optional<Micros> keepHookUntil;
  std::optional<Micros> nextWatch;
  std::optional<Micros> nextLook;
  std::optional<Micros> armedFor;
  std::optional<MappingStatus> published;
  ToggleKeyWatch toggleWatch;
  bool keyHookRefused = false;
  platform::HeldKeysFile* heldKeysFile = nullptr;
  std::string heldKeysPath;
  std::vector<RecordedKey> recordedKeys;
};

MappingThread::MappingThread(platform::HookThread& thread, platform::Input& input, platform::Desktop& desktop)
    : thread_(thread), alive_(std::make_shared<MappingThread*>(this)) {
  // Statuses go to the window's thread; one that arrives after this object
  // has gone is dropped there.
  auto publish = [&thread, owner = std::weak_ptr<MappingThread*>(alive_)](const MappingStatus& status) {
    thread.postToOwner([owner, status] {
      if (const std::shared_ptr<MappingThread*> alive = owner.lock()) (*alive)->publish(status);
    });
  };
  thread_.call([&] {
    onThread_ = std::make_unique<OnThread>(thread, input, desktop, std::move(publish));
    OnThread* t = onThread_.get();
    thread.setWakeHandler([t] { t->onWake(); });
    thread.setSettleHandler([t] { t->settle(); });
    // Registered here, so the system reports to this thread.
    desktop.setForegroundListener([t] { t->lookAtForeground(); });
  });
}

MappingThread::~MappingThread() {
  alive_.reset();
  // The hook calls into the engine, which goes now, on its own thread.
  thread_.call([this] {
    OnThread& t = *onThread_;
    if (t.input.mouseHookInstalled()) t.input.removeMouseHook();
    if (t.input.keyHookInstalled()) t.input.removeKeyHook();
    t.desktop.setForegroundListener(nullptr);
    t.desktop.setMoveListener(0, {});
    thread_.setWakeHandler({});
    thread_.setSettleHandler({});
    thread_.wakeAt(std::nullopt);
    onThread_.reset();
  });
}

void MappingThread::publish(const MappingStatus& status) {
  if (listener_) listener_(status);
}

template <class Result, class Ask>
Result MappingThread::ask(Ask question) const {
  Result result{};
  thread_.call([&] { result = question(*onThread_); });
  return result;
}

void MappingThread::setTrace(trace::Sink& sink) {
  thread_.post([this, &sink] { onThread_->trace = &sink; });
}

void MappingThread::configure(const engine::EngineConfig& config) {
  thread_.post([this, config] { onThread_->engine.configure(config); });
}

void MappingThread::setSideKeys(const engine::SideKeys& keys) {
  thread_.post([this, keys] { onThread_->engine.setSideKeys(keys); });
}

void MappingThread::setTargets(std::vector<std::string> names) {
  thread_.post([this, names = std::move(names)] {
    if (onThread_->gate.setTargets(names)) onThread_->rulesChanged();
  });
}

void MappingThread::setGateWindows(bool allWindows, WindowId mainWindow, WindowId picker) {
  thread_.post([this, allWindows, mainWindow, picker] {
    OnThread& t = *onThread_;
    const bool all = t.gate.setAllWindows(allWindows);
    const bool own = t.gate.setOwnWindows(mainWindow, picker);
    if (all || own) t.rulesChanged();
  });
}

void MappingThread::start() {
  thread_.post([this] {
    OnThread& t = *onThread_;
    if (t.engine.started()) return;
    t.engine.start();
    t.note("mapping started");
    t.judge(t.desktop.foregroundWindow());
  });
}

void MappingThread::stop() {
  thread_.post([this] {
    OnThread& t = *onThread_;
    if (!t.engine.started()) return;
    t.engine.stop();
    t.note("mapping stopped");
    t.updateHook(thread_.now());
  });
}

void MappingThread::setToggleKey(std::uint32_t key, std::uint32_t mods) {
  thread_.post([this, key, mods] { onThread_->toggleWatch.setCombination(key, mods); });
}

void MappingThread::reinstallHook() {
  thread_.post([this] {
    OnThread& t = *onThread_;
    const Micros now = thread_.now();
    if (t.input.mouseHookInstalled()) t.reinstall(now, "the session came back");
    else t.updateHook(now);
  });
}

bool MappingThread::beginLearning(int slot) {
  return ask<bool>([this, slot](OnThread& t) {
    if (!t.engine.beginLearning(slot, thread_.now())) return false;
    t.note("learning: side key " + std::to_string(slot + 1));
    t.updateHook(thread_.now());
    return true;
  });
}

void MappingThread::endLearning() {
  thread_.call([this] {
    onThread_->engine.endLearning();
    onThread_->updateHook(thread_.now());
  });
}

void MappingThread::keepHeldKeysIn(platform::HeldKeysFile& file, std::string path) {
  heldKeysFile_ = &file;
  thread_.call([this, &file, &path] {
    OnThread& t = *onThread_;
    t.releaseKeysLeftDown(file, path);
    t.heldKeysFile = &file;
    t.heldKeysPath = std::move(path);
    t.recordedKeys.clear();
  });
}

void MappingThread::shutDown(bool waitForReleases) {
  bool wait = false;
  thread_.call([this, waitForReleases, &wait] {
    OnThread& t = *onThread_;
    const Micros now = thread_.now();
    t.engine.endLearning();
    t.engine.stop();
    if (!waitForReleases) t.engine.forgetPresses();
    // The hook stays only for the releases of swallowed presses, as after a stop, but not as long.
    t.updateHook(now);
    if (!t.keepHookUntil) return;
    t.keepHookUntil = std::min(*t.keepHookUntil, now + KeepForReleasesAtExit);
    t.note("exit: waiting for the release of a held button");
    wait = true;
  });
  if (wait) thread_.waitUntil([this] { return !onThread_->input.mouseHookInstalled(); });
  thread_.call([this] {
    OnThread& t = *onThread_;
    t.engine.forgetPresses();
    if (t.input.mouseHookInstalled()) t.remove();
    // The hotkey is let go at exit: the keyboard hook goes too.
    t.toggleWatch.setCombination(0, 0);
  });
  // Every key is up: the file is gone before the process is.
  if (heldKeysFile_ != nullptr) heldKeysFile_->finish();
}

MappingStatus MappingThread::status() const {
  return ask<MappingStatus>([](OnThread& t) { return t.current(); });
}

engine::SideKeys MappingThread::sideKeys() const {
  return ask<engine::SideKeys>([](OnThread& t) { return t.engine.sideKeys(); });
}

engine::LearningState MappingThread::learning() const {
  return ask<engine::LearningState>([](OnThread& t) { return t.engine.learning(); });
}

engine::EngineConfig MappingThread::config() const {
  return ask<engine::EngineConfig>([](OnThread& t) { return t.engine.config(); });
}

bool MappingThread::started() const {
  return ask<bool>([](OnThread& t) { return t.engine.started(); });
}

bool MappingThread::gateOpen() const {
  return ask<bool>([](OnThread& t) { return t.engine.gateOpen(); });
}

bool MappingThread::rowBound(int row) const {
  return ask<bool>([row](OnThread& t) { return t.engine.rowBound(row); });
}

std::int32_t MappingThread::rowAction(int row) const {
  return ask<std::int32_t>([row](OnThread& t) { return t.engine.rowAction(row); });
}

bool MappingThread::wheelLatched(bool up) const {
  return ask<bool>([up](OnThread& t) { return t.engine.wheelLatched(up); });
}

bool MappingThread::clickPending(int row) const {
  return ask<bool>([row](OnThread& t) { return t.engine.clickPending(row); });
}

std::optional<std::uint32_t> MappingThread::lastUserEventTime() const {
  return ask<std::optional<std::uint32_t>>([](OnThread& t) { return t.engine.lastUserEventTime(); });
}

bool MappingThread::hookInstalled() const {
  return ask<bool>([](OnThread& t) { return t.input.mouseHookInstalled(); });
}

int MappingThread::gateProcessQueries() const {
  return ask<int>([](OnThread& t) { return t.gate.processQueries(); });
}

}  // namespace quorvane::mapping
