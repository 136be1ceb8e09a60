#include "engine/engine_rig.h"

#include "platform/hook_record.h"
#include "platform/input_codes.h"

namespace quorvane::testing {

namespace hook = mLowLevelMouHook;
using sim::InputEvent;

EngineRig::EngineRig() {
  hook::ResetEngineState();
  auto& host = hook::Host;
  host.input = &guard;
  host.chkWaitTime = &chkWaitTime;
  host.chkWheelReset = &chkWheelReset;
  host.svWaitTimeValue = [this] { return waitTime; };
  for (int i = 0; i < hook::RowCount; ++i) {
    auto timer = std::make_unique<forms::Timer>("TimerDelay", i, &clock);
    forms::Timer* raw = timer.get();
    // The Timer event of a row's delay timer: the row's action, once.
    timer->onTimer = [raw, i] {
      hook::PerformMouseAction(static_cast<std::int16_t>(i));
      raw->setEnabled(false);
    };
    host.TimerDelay[i] = raw;
    timerDelay.push_back(std::move(timer));
  }
  // The learning timer's handler as far as the engine sees it: a capture
  // (LearnTicks = 6) ends learning and brings the other slots back.
  host.runTimerCustom = [this] {
    ++timerCustomRuns;
    ++hook::LearnTicks;
    if (hook::LearnTicks > 5) {
      hook::RestoreOtherExtKeys(hook::LearnSlot);
      hook::IsLearning = false;
    }
  };
}

EngineRig::~EngineRig() { hook::ResetEngineState(); }

void EngineRig::start() {
  hook::InstallMouseHook();
  hook::IsStarted = true;
  hook::TargetActive = true;
}

void EngineRig::bind(int row, std::int32_t key, std::int32_t action) {
  hook::RowKeyCode[row] = key;
  hook::RowMouseAction[row] = action;
}

void EngineRig::learned(int slot, std::int32_t message, std::int32_t button) {
  hook::ExtKeyMessage[slot] = message;
  hook::ExtKeyButton[slot] = button;
}

void EngineRig::beginLearning(int slot) {
  hook::LearnTicks = 0;
  hook::TargetActive = true;
  hook::ExtKeyMessage[slot] = 0;
  hook::ExtKeyButton[slot] = 0;
  hook::SaveOtherExtKeys(static_cast<std::int16_t>(slot));
  hook::LearnSlot = static_cast<std::int16_t>(slot);
  hook::IsLearning = true;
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
  clock.advance(ms);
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

std::vector<std::string> EngineRig::delivered() const {
  std::vector<std::string> out;
  for (const auto& e : input.applications())
    if (e.kind == InputEvent::Kind::Mouse) out.push_back(Describe(e, false));
  return out;
}

}  // namespace quorvane::testing
