// A test-only host for the mapping engine: no main window, no settings, no
// target list. It binds rows from its command line, treats every window as a
// target, starts the mapping as the start button does and pumps messages, so
// the end-to-end tests can drive the real hook under Wine. The hook runs on
// the mapping's own thread and goes in once a window is in front, as in the
// program.
//
//   qvhost.exe --ready C:\r.txt [--log C:\l.txt] [--seconds N]
//              [--row R=KEY:ACTION]...   row R (0..8) key code and action (0..3)
//              [--slot K=MSG:BUTTON]...  side-key slot K (0..3) learned as (MSG, BUTTON)
//              [--delay MS]              tick the delay box with MS in the spin value
//              [--wheel-reset]           tick the wheel latch box
//              [--learn K]               learn slot K from the first unknown message
//              [--learn-when C:\go.txt]  ... starting only once that file exists
//              [--busy-when C:\b.txt]    once that file exists, keep the main
//              [--busy-ms MS]            thread busy for MS ms (default 5000)
//
// The log gets one line per injected key or click and per learning result,
// with the same microsecond clock as the probe's log.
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

#include "e2e_args.h"
#include "e2e_log.h"
#include "mapping/mapping_thread.h"
#include "platform/forms/timer.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_hook_thread.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_timer_host.h"

namespace {

using namespace quorvane;
namespace hook = quorvane::engine;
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

  bool installMouseHook(platform::MouseHookHandler& handler) override { return real_.installMouseHook(handler); }
  bool removeMouseHook() override { return real_.removeMouseHook(); }
  bool mouseHookInstalled() const override { return real_.mouseHookInstalled(); }
  bool reinstallMouseHook(platform::MouseHookHandler& handler) override { return real_.reinstallMouseHook(handler); }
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
  std::uint16_t scanCodeOf(int vk) override { return real_.scanCodeOf(vk); }
  void sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override {
    char buf[96];
    std::snprintf(buf, sizeof buf, "key vk=%u scan=%u flags=%u", vk, scan, flags);
    log_.line(buf);
    real_.sendKeyInput(vk, scan, flags, extraInfo);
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
  std::wstring learnWhen;
  std::wstring busyWhen;
  int busyMs = 5000;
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
      .option(L"--learn-when", o.learnWhen)
      .option(L"--busy-when", o.busyWhen)
      .option(L"--busy-ms", o.busyMs, 0)
      .option(L"--seconds", o.seconds, 0)
      .option(L"--delay", o.delay, 0)
      .option(L"--learn", o.learn, 0, hook::SlotCount - 1)
      .flag(L"--wheel-reset", o.wheelReset)
      .each(L"--row",
            [&o](const std::wstring& v) {
              long a = 0, b = 0, c = 0;
              if (!ParseTriple(v, a, b, c) || a < 0 || a >= hook::RowCount) return false;
              const auto row = static_cast<std::size_t>(a);
              o.rows[row] = RowBinding{static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)};
              return true;
            })
      .each(L"--slot",
            [&o](const std::wstring& v) {
              long a = 0, b = 0, c = 0;
              if (!ParseTriple(v, a, b, c) || a < 0 || a >= hook::SlotCount) return false;
              const auto slot = static_cast<std::size_t>(a);
              o.slots[slot] = SlotBinding{static_cast<int>(a), static_cast<int>(b), static_cast<int>(c)};
              return true;
            })
      .parse();
}

// Writes each learning result to the log, as the window would show it, from
// the statuses the mapping thread posts.
class LearningLog {
 public:
  explicit LearningLog(TimedLog& log) : log_(log) {}
  void show(const mapping::MappingStatus& status) {
    if (learning_.active && !status.learning.active) {
      const engine::SideKey key = status.sideKeys[static_cast<std::size_t>(learning_.slot)];
      char buf[96];
      std::snprintf(buf, sizeof buf, "learned slot=%d msg=%d button=%d", learning_.slot, key.message, key.button);
      log_.line(buf);
    }
    learning_ = status.learning;
  }

 private:
  TimedLog& log_;
  engine::LearningState learning_;
};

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
  Win32Desktop desktop;
  Win32HookThread hookThread;
  mapping::MappingThread mapping(hookThread, input, desktop);

  engine::EngineConfig config;
  for (const auto& r : options.rows)
    if (r) {
      config.rows[static_cast<std::size_t>(r->row)].key.code = r->key;
      config.rows[static_cast<std::size_t>(r->row)].action = r->action;
    }
  if (options.delay) {
    config.delayClick = true;
    config.delay = *options.delay;
  }
  config.wheelLatch = options.wheelReset;
  mapping.configure(config);
  engine::SideKeys slots{};
  for (const auto& s : options.slots)
    if (s) slots[static_cast<std::size_t>(s->slot)] = {s->message, s->button};
  mapping.setSideKeys(slots);
  LearningLog learningLog(log);
  mapping.setStatusListener([&learningLog](const mapping::MappingStatus& status) { learningLog.show(status); });

  const auto beginLearning = [&] {
    if (!options.learn || !mapping.beginLearning(*options.learn)) return;
    log.line(("learning slot=" + std::to_string(*options.learn)).c_str());
  };
  bool learningBegun = false;
  // The main thread's own timer: it looks for the files a test creates.
  forms::Timer tick("TimerAD", -1, &timers);
  bool busyDone = false;
  tick.onTimer = [&] {
    // A test that shows the hook does not wait for this thread says when to keep it busy.
    if (!busyDone && !options.busyWhen.empty() &&
        ::GetFileAttributesW(options.busyWhen.c_str()) != INVALID_FILE_ATTRIBUTES) {
      busyDone = true;
      log.line("busy");
      ::Sleep(static_cast<DWORD>(options.busyMs));
      log.line("idle");
    }
    // A test that holds a button before learning begins says when to begin.
    if (!learningBegun && !options.learnWhen.empty() &&
        ::GetFileAttributesW(options.learnWhen.c_str()) != INVALID_FILE_ATTRIBUTES) {
      learningBegun = true;
      beginLearning();
    }
  };
  tick.setInterval(100);
  tick.setEnabled(true);

  // Every window counts as a target here; the gate itself is tested elsewhere.
  mapping.setGateWindows(true, 0, 0);
  mapping.start();
  if (options.learnWhen.empty()) beginLearning();
  // As in the program, the hook goes in once a window is in front: the
  // tests put theirs in front first and wait for this.
  for (int look = 0; look < 200 && !mapping.status().hookInstalled; ++look) ::Sleep(25);
  if (!mapping.hookInstalled()) std::fprintf(stderr, "qvhost: the mouse hook is not installed\n");

  log.line("started");
  if (!options.ready.empty()) {
    // Written last, so a test that sees it knows the hook is in place.
    UniqueFileHandle ready(::CreateFileW(options.ready.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                         FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    if (ready) ::WriteFile(ready.get(), "ready\r\n", 7, &written, nullptr);
  }

  int exitCode = 0;
  if (options.seconds > 0) RunMessageLoopFor(std::chrono::seconds(options.seconds), &exitCode);
  else exitCode = RunMessageLoop();

  mapping.shutDown(/*waitForReleases=*/false);
  log.line("stopped");
  return exitCode;
}
