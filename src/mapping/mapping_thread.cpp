#include "mapping/mapping_thread.h"

#include <utility>

#include "engine/input_synthesis.h"
#include "engine/mapping_engine.h"
#include "mapping/row_delay_timers.h"

namespace quorvane::mapping {

// Tells the window, on its own thread, that learning ended; the engine
// reports it on the hook thread.
class MappingThread::LearningRelay final : public engine::LearningListener {
 public:
  LearningRelay(platform::HookThread& thread, std::weak_ptr<MappingThread*> owner)
      : thread_(thread), owner_(std::move(owner)) {}
  void learningEnded(int slot) override {
    thread_.postToOwner([owner = owner_, slot] {
      const std::shared_ptr<MappingThread*> alive = owner.lock();
      if (alive && (*alive)->listener_) (*alive)->listener_->learningEnded(slot);
    });
  }

 private:
  platform::HookThread& thread_;
  std::weak_ptr<MappingThread*> owner_;
};

// Everything that lives on the hook thread; made and destroyed there.
struct MappingThread::OnThread {
  OnThread(platform::HookThread& thread, platform::Input& input, platform::Desktop& desktop,
           std::weak_ptr<MappingThread*> owner)
      : synthesis(input), engine(synthesis, synthesis, delays), gate(desktop), relay(thread, std::move(owner)) {
    delays.attach(thread.timers(), [this](int row) { engine.fireDelayedRow(row); });
    engine.setForegroundGate(&gate);
    engine.setLearningListener(&relay);
  }

  engine::InputSynthesis synthesis;
  RowDelayTimers delays;
  engine::MappingEngine engine;
  targets::TargetGate gate;
  LearningRelay relay;
};

MappingThread::MappingThread(platform::HookThread& thread, platform::Input& input, platform::Desktop& desktop)
    : thread_(thread), input_(input), alive_(std::make_shared<MappingThread*>(this)) {
  thread_.call([&] { onThread_ = std::make_unique<OnThread>(thread, input, desktop, alive_); });
}

MappingThread::~MappingThread() {
  alive_.reset();
  // The hook calls into the engine, which goes now, on its own thread.
  thread_.call([this] {
    if (input_.mouseHookInstalled()) input_.removeMouseHook();
    onThread_.reset();
  });
}

template <class Result, class Ask>
Result MappingThread::ask(Ask question) const {
  Result result{};
  thread_.call([&] { result = question(*onThread_); });
  return result;
}

bool MappingThread::installHook() {
  return ask<bool>([this](OnThread& t) { return input_.installMouseHook(t.engine); });
}

bool MappingThread::removeHook() {
  return ask<bool>([this](OnThread&) { return input_.removeMouseHook(); });
}

void MappingThread::reinstallHook() {
  thread_.post([this] {
    input_.removeMouseHook();
    input_.installMouseHook(onThread_->engine);
  });
}

void MappingThread::configure(const engine::EngineConfig& config) {
  thread_.post([this, config] { onThread_->engine.configure(config); });
}

void MappingThread::setSideKeys(const engine::SideKeys& keys) {
  thread_.post([this, keys] { onThread_->engine.setSideKeys(keys); });
}

void MappingThread::setRealScanCodes(bool on) {
  thread_.post([this, on] { onThread_->synthesis.setRealScanCodes(on); });
}

void MappingThread::setGateTargets(std::vector<std::string> names) {
  thread_.post([this, names = std::move(names)] { onThread_->gate.setTargets(names); });
}

void MappingThread::setGateWindows(bool allWindows, platform::WindowId mainWindow, platform::WindowId picker) {
  thread_.post([this, allWindows, mainWindow, picker] {
    onThread_->gate.setAllWindows(allWindows);
    onThread_->gate.setOwnWindows(mainWindow, picker);
  });
}

void MappingThread::start() {
  thread_.post([this] { onThread_->engine.start(); });
}

void MappingThread::stop() {
  thread_.post([this] { onThread_->engine.stop(); });
}

void MappingThread::updateGate(bool foregroundIsTarget, std::optional<targets::TargetGate::Decision> decision) {
  thread_.post([this, foregroundIsTarget, decision] {
    if (decision) onThread_->gate.adoptDecision(*decision);
    onThread_->engine.updateGate(foregroundIsTarget);
  });
}

void MappingThread::tick() {
  thread_.post([this] { onThread_->engine.tick(); });
}

void MappingThread::takeOverActions() {
  thread_.post([this] { onThread_->engine.takeOverActions(); });
}

void MappingThread::learningTick() {
  thread_.post([this] { onThread_->engine.learningTick(); });
}

bool MappingThread::beginLearning(int slot) {
  return ask<bool>([slot](OnThread& t) { return t.engine.beginLearning(slot); });
}

void MappingThread::endLearning() {
  thread_.call([this] { onThread_->engine.endLearning(); });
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

std::optional<std::uint32_t> MappingThread::lastUserEventTime() const {
  return ask<std::optional<std::uint32_t>>([](OnThread& t) { return t.engine.lastUserEventTime(); });
}

bool MappingThread::hookInstalled() const {
  return ask<bool>([this](OnThread&) { return input_.mouseHookInstalled(); });
}

const RowDelayTimers& MappingThread::delayTimers() const { return onThread_->delays; }

int MappingThread::hookProcessQueries() const {
  return ask<int>([](OnThread& t) { return t.gate.processQueries(); });
}

}  // namespace quorvane::mapping
