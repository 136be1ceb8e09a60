// A test-only host for the mapping engine: no main window, no settings, no
// target list. It binds rows from its command line, treats every window as a
// target, installs the hook as the start button does and pumps messages, so
// the end-to-end tests can drive the real hook under Wine.
//
//   qvhost.exe --ready C:\r.txt [--log C:\l.txt] [--seconds N]
//              [--row R=KEY:ACTION]...   row R (0..8) key code and action (0..3)
//              [--slot K=MSG:BUTTON]...  side-key slot K (0..3) learned as (MSG, BUTTON)
//              [--delay MS]              tick the delay box with MS in the spin value
//              [--wheel-reset]           tick the wheel latch box
//              [--learn K]               learn slot K from the first unknown message
//
// The log gets one line per injected key or click and per learning result,
// with the same microsecond clock as the probe's log.
#include "engine/mLowLevelMouHook.h"
#include "platform/hook_record.h"

#include <windows.h>
#include <shellapi.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/forms/check_box.h"
#include "platform/forms/timer.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_encoding.h"
#include "e2e_args.h"
#include "e2e_log.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_timer_host.h"

namespace {

namespace hook = quorvane::mLowLevelMouHook;
using namespace quorvane;
using namespace quorvane::platform::win32;

// Every line starts with the time it was written, on the probe's clock.
class TimedLog {
 public:
  explicit TimedLog(const std::wstring& path) : file_(path) {}
  void line(const char* text) { file_.line("t=" + std::to_string(e2e::NowMicroseconds()) + " " + text); }

 private:
  e2e::LogFile file_;
};

// Passes everything to the real input and notes each injection, so a failing
// test can tell "the engine never fired" from "the window never got it".
class LoggingInput final : public platform::Input {
 public:
  LoggingInput(platform::Input& real, TimedLog& log) : real_(real), log_(log) {}

  std::intptr_t setMouseHook(platform::MouseHookProcPtr proc) override { return real_.setMouseHook(proc); }
  int unhook(std::intptr_t handle) override { return real_.unhook(handle); }
  std::intptr_t callNextHook(std::intptr_t handle, int nCode, std::uintptr_t wParam, std::intptr_t lParam) override {
    return real_.callNextHook(handle, nCode, wParam, lParam);
  }
  std::int16_t asyncKeyState(int vk) override { return real_.asyncKeyState(vk); }
  std::int16_t keyState(int vk) override { return real_.keyState(vk); }
  void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "key vk=%u scan=%u flags=%u", vk, scan, flags);
    log_.line(buf);
    real_.keybdEvent(vk, scan, flags, extraInfo);
  }
  void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                  std::uintptr_t extraInfo) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "mouse flags=%u", flags);
    log_.line(buf);
    real_.mouseEvent(flags, dx, dy, data, extraInfo);
  }

 private:
  platform::Input& real_;
  TimedLog& log_;
};

struct RowBinding {
  int row, key, action;
};
struct SlotBinding {
  int slot, message, button;
};

struct Options {
  std::wstring ready, log;
  int seconds = 0;
  std::array<std::optional<RowBinding>, hook::RowCount> rows{};
  std::array<std::optional<SlotBinding>, hook::SlotCount> slots{};
  std::optional<int> delay;
  bool wheelReset = false;
  std::optional<int> learn;
};

// "A=B:C" into three numbers.
bool ParseTriple(const std::wstring& s, long& a, long& b, long& c) {
  const auto eq = s.find(L'='), colon = s.find(L':');
  if (eq == std::wstring::npos || colon == std::wstring::npos || colon < eq) return false;
  const auto pa = e2e::ParseNumber(s.substr(0, eq)), pb = e2e::ParseNumber(s.substr(eq + 1, colon - eq - 1)),
             pc = e2e::ParseNumber(s.substr(colon + 1));
  if (!pa || !pb || !pc) return false;
  a = *pa, b = *pb, c = *pc;
  return true;
}

bool ParseOptions(Options& o) {
  return e2e::Args("qvhost")
      .option(L"--ready", o.ready)
      .option(L"--log", o.log)
      .option(L"--seconds", o.seconds, 0)
      .option(L"--delay", o.delay, 0)
      .option(L"--learn", o.learn, 0, hook::SlotCount - 1)
      .flag(L"--wheel-reset", o.wheelReset)
      .each(L"--row",
            [&o](const std::wstring& v) {
              long a = 0, b = 0, c = 0;
              if (!ParseTriple(v, a, b, c) || a < 0 || a >= hook::RowCount) return false;
              o.rows[a] = RowBinding{static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)};
              return true;
            })
      .each(L"--slot",
            [&o](const std::wstring& v) {
              long a = 0, b = 0, c = 0;
              if (!ParseTriple(v, a, b, c) || a < 0 || a >= hook::SlotCount) return false;
              o.slots[a] = SlotBinding{static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)};
              return true;
            })
      .parse();
}

// The engine's window-side pieces that the hook reaches, built without a window.
struct Controls {
  explicit Controls(Win32TimerHost& timers) : TimerAD("TimerAD", -1, &timers), TimerCustom("TimerCustom", -1, &timers) {
    for (int i = 0; i < hook::RowCount; ++i) {
      TimerDelay[i] = std::make_unique<forms::Timer>("TimerDelay", i, &timers);
      TimerDelay[i]->setPrecise(true);
      TimerDelay[i]->setInterval(1);
    }
  }
  forms::CheckBox chkWaitTime{"chkWaitTime"};
  forms::CheckBox chkWheelReset{"chkWheelReset"};
  double svWaitTime = 10;
  std::array<std::unique_ptr<forms::Timer>, hook::RowCount> TimerDelay;
  forms::Timer TimerAD;
  forms::Timer TimerCustom;
};

// The wheel-latch part of the main window's 400 ms tick: a latch is released
// on the third tick after it was set.
void ReleaseLatch(bool& latched, std::int32_t& ticks) {
  if (latched) {
    if (ticks > 1) {
      ticks = 0;
      latched = false;
    } else {
      ++ticks;
    }
  } else {
    ticks = 0;
  }
}

void EndLearningTick(TimedLog& log, forms::Timer& timerCustom) {
  ++hook::LearnTicks;
  if (hook::LearnTicks <= 5) return;
  const int slot = hook::LearnSlot;
  char buf[96];
  std::snprintf(buf, sizeof buf, "learned slot=%d msg=%d button=%d", slot, hook::ExtKeyMessage[slot],
                hook::ExtKeyButton[slot]);
  log.line(buf);
  hook::RestoreOtherExtKeys(hook::LearnSlot);
  hook::IsLearning = false;
  timerCustom.setEnabled(false);
}

}  // namespace

int main() {
  Options options;
  if (!ParseOptions(options)) return 2;

  TimedLog log(options.log);
  Win32TimerHost timers;
  if (!timers.valid()) {
    std::fprintf(stderr, "qvhost: no timer window\n");
    return 3;
  }
  Win32Input realInput;
  LoggingInput input(realInput, log);
  Controls controls(timers);

  hook::ResetEngineState();
  for (const auto& r : options.rows)
    if (r) {
      hook::RowKeyCode[r->row] = r->key;
      hook::RowMouseAction[r->row] = r->action;
    }
  for (const auto& s : options.slots)
    if (s) {
      hook::ExtKeyMessage[s->slot] = s->message;
      hook::ExtKeyButton[s->slot] = s->button;
    }
  if (options.delay) {
    controls.chkWaitTime.setValue(1);
    controls.svWaitTime = *options.delay;
  }
  if (options.wheelReset) controls.chkWheelReset.setValue(1);

  hook::Host.input = &input;
  hook::Host.chkWaitTime = &controls.chkWaitTime;
  hook::Host.chkWheelReset = &controls.chkWheelReset;
  hook::Host.svWaitTimeValue = [&controls] { return controls.svWaitTime; };
  for (int i = 0; i < hook::RowCount; ++i) {
    forms::Timer& timer = *controls.TimerDelay[i];
    hook::Host.TimerDelay[i] = &timer;
    timer.onTimer = [i, &timer] {
      hook::PerformMouseAction(static_cast<std::int16_t>(i));
      timer.setEnabled(false);
    };
  }
  hook::Host.runTimerCustom = [&log, &controls] { EndLearningTick(log, controls.TimerCustom); };
  controls.TimerCustom.onTimer = hook::Host.runTimerCustom;
  controls.TimerCustom.setInterval(1000);
  controls.TimerAD.onTimer = [] {
    ReleaseLatch(hook::WheelUpLatched, hook::WheelUpTicks);
    ReleaseLatch(hook::WheelDownLatched, hook::WheelDownTicks);
  };
  controls.TimerAD.setInterval(400);
  controls.TimerAD.setEnabled(true);

  // Every window counts as a target here; the gate itself is tested elsewhere.
  hook::TargetActive = true;
  if (!hook::InstallMouseHook()) {
    std::fprintf(stderr, "qvhost: the mouse hook could not be installed\n");
    return 4;
  }
  hook::IsStarted = true;

  if (options.learn) {
    const auto k = static_cast<std::int16_t>(*options.learn);
    hook::LearnTicks = 0;
    hook::ExtKeyMessage[k] = 0;
    hook::ExtKeyButton[k] = 0;
    hook::SaveOtherExtKeys(k);
    hook::LearnSlot = k;
    hook::IsLearning = true;
    controls.TimerCustom.setEnabled(true);
  }

  log.line("started");
  if (!options.ready.empty()) {
    // Written last, so a test that sees it knows the hook is in place.
    UniqueFileHandle ready(::CreateFileW(options.ready.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (ready) ::WriteFile(ready.get(), "ready\r\n", 7, &written, nullptr);
  }

  int exitCode = 0;
  if (options.seconds > 0)
    RunMessageLoopFor(std::chrono::seconds(options.seconds), &exitCode);
  else
    exitCode = RunMessageLoop();

  hook::RemoveMouseHook();
  hook::IsStarted = false;
  hook::Host = hook::EngineHost{};
  log.line("stopped");
  return exitCode;
}
