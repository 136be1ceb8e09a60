#include "engine/engine_rig.h"

#include "platform/input_codes.h"
#include "platform/sim/hook_record.h"

namespace quorvane::testing {

using sim::InputEvent;

EngineRig::EngineRig() = default;

EngineRig::~EngineRig() { input.removeMouseHook(); }

void EngineRig::start() {
  input.installMouseHook(engine);
  engine.start();
  setGate(true);
}

void EngineRig::bind(int row, std::int32_t key, std::int32_t action) {
  config.rows[static_cast<std::size_t>(row)].key.code = key;
  config.rows[static_cast<std::size_t>(row)].action = action;
  engine.configure(config);
}

void EngineRig::learned(int slot, std::int32_t message, std::int32_t button) {
  engine::SideKeys keys = engine.sideKeys();
  keys[static_cast<std::size_t>(slot)] = {message, button};
  engine.setSideKeys(keys);
}

void EngineRig::delayClicks(bool on, double ms) {
  config.delayClick = on;
  config.delay = ms;
  push();
}

void EngineRig::wheelLatch(bool on) {
  config.wheelLatch = on;
  push();
}

std::string EngineRig::feedAll(const std::vector<MouseStep>& steps) {
  std::string out;
  for (const auto& s : steps) {
    guard.renew();
    out += input.mouse(s.message, s.data) ? 'P' : 'S';
  }
  return out;
}

void EngineRig::deliver() {
  guard.renew();
  input.deliverPending();
}

void EngineRig::advance(std::int64_t ms) {
  guard.renew();
  const std::int64_t target = clock.now() + ms;
  for (std::optional<engine::Micros> due = engine.nextDeadline(); due && *due <= target * engine::MicrosPerMs;
       due = engine.nextDeadline()) {
    clock.advanceTo((*due + engine::MicrosPerMs - 1) / engine::MicrosPerMs);
    engine.advance(now());
  }
  clock.advanceTo(target);
  engine.advance(now());
}

std::vector<std::string> RunTimed(EngineRig& rig, const std::vector<TimedStep>& steps, std::int64_t until) {
  for (const TimedStep& step : steps) {
    rig.advanceTo(step.at);
    rig.guard.renew();
    step.act(rig);
  }
  rig.advanceTo(until);
  return rig.timeline();
}

std::string DescribeMessage(std::uint32_t message) {
  switch (message) {
    case platform::WM_MOUSEMOVE_: return "move";
    case platform::WM_LBUTTONDOWN_: return "left down";
    case platform::WM_LBUTTONUP_: return "left up";
    case platform::WM_RBUTTONDOWN_: return "right down";
    case platform::WM_RBUTTONUP_: return "right up";
    case platform::WM_MBUTTONDOWN_: return "middle down";
    case platform::WM_MBUTTONUP_: return "middle up";
    case platform::WM_MOUSEWHEEL_: return "wheel";
    case platform::WM_XBUTTONDOWN_: return "side down";
    case platform::WM_XBUTTONUP_: return "side up";
    default: return "message " + std::to_string(message);
  }
}

namespace {
std::string Describe(const InputEvent& e, bool injectedByProgram) {
  std::string s;
  if (e.kind == InputEvent::Kind::Key) {
    const bool up = (e.flags & platform::KEYEVENTF_KEYUP_) != 0;
    s = "key " + std::to_string(e.message) + (up ? " up" : " down");
    if (e.data != 255) s += " scan " + std::to_string(e.data);
    if ((e.flags & ~platform::KEYEVENTF_KEYUP_) != 0) s += " flags " + std::to_string(e.flags);
    if (e.extraInfo != 0) s += " extra " + std::to_string(e.extraInfo);
    return s;
  }
  s = DescribeMessage(e.message);
  if (e.data != 0) s += " data " + std::to_string(e.data);
  const bool signed_ = e.extraInfo == platform::OwnInputSignature;
  if (injectedByProgram && !signed_) s += " unsigned";
  if (!injectedByProgram && signed_) s += " (own)";
  return s;
}
}  // namespace

std::vector<std::string> EngineRig::injected() const {
  std::vector<std::string> out;
  for (const auto& e : input.injected()) out.push_back(Describe(e, true));
  return out;
}

std::vector<std::string> EngineRig::timeline() const {
  std::vector<std::string> out;
  for (const auto& e : input.injected()) out.push_back(std::to_string(e.time) + " " + Describe(e, true));
  return out;
}

std::vector<std::string> EngineRig::delivered() const {
  std::vector<std::string> out;
  for (const auto& e : input.applications())
    if (e.kind == InputEvent::Kind::Mouse) out.push_back(Describe(e, false));
  return out;
}

}  // namespace quorvane::testing
