// Checks of the Windows layer that only a real (or Wine's) user32 can answer:
// text conversions, window timers, the mouse hook slot, key state, the
// handle owners, the diagnostic log's file and writer, and the exceptions
// stopped at the system's boundary. Prints one line per failed check and
// exits with the count.
//
//   platform_check.exe [--expect-acp N]

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e_args.h"
#include "platform/forms/timer.h"
#include "platform/win32/message_loop.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/unique_handle.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_hook_thread.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_log_output.h"
#include "platform/win32/win32_timer_host.h"
#include "trace/trace.h"

namespace {

using namespace quorvane;
using namespace quorvane::platform::win32;
using std::chrono::milliseconds;

int failures = 0;

void Check(bool ok, const char* what, long long got = 0, long long want = 0) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s (got %lld, want %lld)\n", what, got, want);
}

void Pump(int ms) { RunMessageLoopFor(milliseconds(ms)); }

// Pumps this thread's messages until `done` holds or ten seconds passed.
bool PumpUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Pump(10);
  }
  return true;
}

// ---------------------------------------------------------------- text

void CheckText(UINT expectAcp) {
  const std::string chinese = "\xE5\xBC\x80\xE5\xA7\x8B(&S)";  // "开始(&S)" in UTF-8
  const std::wstring wide = Utf8ToWide(chinese);
  Check(wide == L"\u5F00\u59CB(&S)", "UTF-8 to UTF-16 keeps Chinese text");
  Check(WideToUtf8(wide) == chinese, "UTF-16 to UTF-8 round trip");
  Check(Utf8ToWide("").empty() && WideToUtf8(L"").empty() && WideToAnsi(L"").empty(), "empty text stays empty");

  // Embedded NULs are text too: lengths come from the views, not from a terminator.
  const std::string withNul("a\0b", 3);
  Check(Utf8ToWide(withNul).size() == 3, "embedded NUL kept", static_cast<long long>(Utf8ToWide(withNul).size()), 3);

  // Broken UTF-8 never fails: the bad bytes become U+FFFD and the rest survives.
  const std::wstring broken = Utf8ToWide("ok\xFF\xFEgo\xE5\xBC");
  Check(broken.find(L"ok") == 0 && broken.find(L"go") != std::wstring::npos, "text around bad UTF-8 kept");
  Check(broken.find(L'\uFFFD') != std::wstring::npos, "bad UTF-8 becomes U+FFFD");

  // Every printable ASCII character survives the ANSI round trip, whatever the code page.
  std::string ascii;
  for (char c = 0x20; c < 0x7F; ++c) ascii += c;
  Check(AnsiToUtf8(Utf8ToAnsi(ascii)) == ascii, "ASCII survives the ANSI code page");

  const UINT acp = ::GetACP();
  std::printf("ANSI code page %u\n", acp);
  if (expectAcp) Check(acp == expectAcp, "ANSI code page", acp, expectAcp);
  if (acp == 936) {
    const std::string gbk = Utf8ToAnsi(chinese);
    Check(gbk == "\xBF\xAA\xCA\xBC(&S)", "Chinese in the GBK code page");
    Check(AnsiToUtf8(gbk) == chinese, "GBK back to UTF-8");
  } else if (acp == 1252) {
    Check(Utf8ToAnsi(chinese) ==
              "?"
              "?(&S)",
          "characters the code page lacks become '?'");
  }
}

// ---------------------------------------------------------------- timers

void CheckTimers() {
  Win32TimerHost host;
  Check(host.valid(), "timer host has its message window");

  {
    forms::Timer repeating("repeating", -1, &host);
    int ticks = 0;
    repeating.onTimer = [&] { ++ticks; };
    repeating.setInterval(50);
    Check(host.runningCount() == 0, "an interval alone does not start a timer");
    repeating.setEnabled(true);
    Pump(600);
    Check(ticks >= 3, "an enabled timer repeats", ticks, 3);
    repeating.setEnabled(false);
    const int stoppedAt = ticks;
    Pump(200);
    Check(ticks == stoppedAt, "a disabled timer is silent", ticks, stoppedAt);
  }
  Check(host.runningCount() == 0, "a destroyed timer leaves the host");

  {
    forms::Timer oneShot("oneShot", -1, &host);
    int ticks = 0;
    oneShot.onTimer = [&] {
      ++ticks;
      oneShot.setEnabled(false);  // a one-shot timer, as the window's put-off work uses
    };
    oneShot.setInterval(30);
    oneShot.setEnabled(true);
    Pump(400);
    Check(ticks == 1, "a timer that disables itself fires once", ticks, 1);
  }

  {
    forms::Timer zero("zero", -1, &host);
    int ticks = 0;
    zero.onTimer = [&] { ++ticks; };
    zero.setEnabled(true);
    zero.setInterval(0);
    Pump(200);
    Check(ticks == 0 && host.runningCount() == 0, "interval 0 does not run", ticks, 0);
  }

  {
    // Rewriting the interval restarts the count: a 600 ms timer rewritten at
    // about 300 ms must not fire at 600 ms, but at about 900 ms.
    forms::Timer restarted("restarted", -1, &host);
    forms::Timer rewriter("rewriter", -1, &host);
    int ticks = 0;
    bool rewritten = false;
    restarted.onTimer = [&] { ++ticks; };
    rewriter.onTimer = [&] {
      restarted.setInterval(600);
      rewritten = true;
      rewriter.setEnabled(false);
    };
    restarted.setInterval(600);
    restarted.setEnabled(true);
    rewriter.setInterval(300);
    rewriter.setEnabled(true);
    Pump(750);
    Check(rewritten, "the rewriting timer ran");
    Check(ticks == 0, "writing the interval restarts the countdown", ticks, 0);
    Pump(1200);
    Check(ticks >= 1, "the restarted timer still fires", ticks, 1);
  }

  {
    // A timer destroyed from inside another timer's event never fires afterwards.
    auto victim = std::make_unique<forms::Timer>("victim", -1, &host);
    forms::Timer killer("killer", -1, &host);
    int victimTicks = 0;
    victim->onTimer = [&] { ++victimTicks; };
    killer.onTimer = [&] {
      victim.reset();
      killer.setEnabled(false);
    };
    victim->setInterval(40);
    victim->setEnabled(true);
    killer.setInterval(40);
    killer.setEnabled(true);
    Pump(300);
    Check(!victim, "the victim timer was destroyed");
    Check(victimTicks <= 1, "no event after destruction", victimTicks, 1);
  }

  {
    // The host may go first: its timers then stop and can still be written.
    forms::Timer orphan("orphan", -1, nullptr);
    {
      Win32TimerHost shortLived;
      orphan.attachHost(&shortLived);
      orphan.setInterval(20);
      orphan.setEnabled(true);
    }
    int ticks = 0;
    orphan.onTimer = [&] { ++ticks; };
    orphan.setInterval(30);
    Pump(150);
    Check(ticks == 0, "a timer whose host is gone stays silent", ticks, 0);
  }
}

// ---------------------------------------------------------------- hook

// Records what the trampoline decoded from the system's record.
struct HookSeen final : platform::MouseHookHandler {
  int calls = 0;
  platform::MouseEvent last{};
  platform::HookVerdict onMouseEvent(const platform::MouseEvent& event) override {
    ++calls;
    last = event;
    return platform::HookVerdict::Pass;
  }
};

void CheckHook() {
  HookSeen seen;
  HookSeen other;
  {
    Win32Input input;
    Check(input.installMouseHook(seen), "the mouse hook installs");
    Check(input.installMouseHook(seen), "installing for the same handler again keeps the hook");
    Win32Input second;
    Check(!second.installMouseHook(other), "a second handler is refused while the first is live");

    // The hook sees injected events as the engine reads them.
    input.mouseEvent(MOUSEEVENTF_MOVE, 1, 0, 0, platform::OwnInputSignature);
    Pump(200);
    Check(seen.calls >= 1, "the handler is called", seen.calls, 1);
    Check(seen.last.message == WM_MOUSEMOVE, "message number", static_cast<long long>(seen.last.message), WM_MOUSEMOVE);
    Check(seen.last.ownInput, "the program's signature is recognised");
    Check(seen.last.injected, "injected flag set");
    input.mouseEvent(MOUSEEVENTF_XDOWN, 0, 0, XBUTTON2, 0);
    input.mouseEvent(MOUSEEVENTF_XUP, 0, 0, XBUTTON2, 0);
    Pump(200);
    Check(seen.last.message == WM_XBUTTONUP && seen.last.mouseData == (XBUTTON2 << 16),
          "a side button's number stands in mouseData's high word", seen.last.mouseData, XBUTTON2 << 16);
    Check(!seen.last.ownInput, "foreign input carries no signature");

    Check(input.removeMouseHook(), "removal succeeds once");
    Check(!input.removeMouseHook(), "removing again fails");

    const int before = seen.calls;
    input.mouseEvent(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
    Pump(200);
    Check(seen.calls == before, "no calls after removal", seen.calls, before);

    Check(second.installMouseHook(other), "another handler installs once the first is gone");
    // Left installed: the destructor removes it.
  }
  {
    Win32Input input;
    Check(input.installMouseHook(seen), "the slot is free again after the owner went");
    input.removeMouseHook();
  }

  // Key state follows injected keys (F13: no program reacts to it).
  Win32Input input;
  input.keybdEvent(VK_F13, 0, 0, 0);
  Pump(100);
  Check(input.asyncKeyState(VK_F13) < 0, "async key state: down after a press", input.asyncKeyState(VK_F13), -32768);
  input.keybdEvent(VK_F13, 0, KEYEVENTF_KEYUP, 0);
  Pump(100);
  Check(input.asyncKeyState(VK_F13) >= 0, "async key state: up after a release", input.asyncKeyState(VK_F13), 0);
}

// ---------------------------------------------------------------- handles

void CheckHandles() {
  UniqueKernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
  Check(static_cast<bool>(event), "an event handle is owned");
  const HANDLE raw = event.get();
  UniqueKernelHandle moved(std::move(event));
  Check(!event && moved.get() == raw, "moving hands the handle over");
  moved.reset();
  DWORD flags = 0;
  Check(!::GetHandleInformation(raw, &flags), "reset closes the handle");

  UniqueFileHandle none;
  Check(!none && none.get() == INVALID_HANDLE_VALUE, "file handles use INVALID_HANDLE_VALUE for none");

  UniqueBrush brush(::CreateSolidBrush(RGB(1, 2, 3)));
  Check(static_cast<bool>(brush), "a brush is owned");
  const HBRUSH rawBrush = brush.get();
  brush.reset();
  Check(::GetObjectType(rawBrush) == 0, "reset deletes the brush");

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ::DefWindowProcW;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"QuorvaneCheckClass";
  {
    WindowClass first(wc);
    WindowClass second(wc);
    Check(static_cast<bool>(first) && static_cast<bool>(second), "a class registered twice is usable from both");
  }
  WNDCLASSEXW probe{};
  probe.cbSize = sizeof probe;
  Check(!::GetClassInfoExW(wc.hInstance, wc.lpszClassName, &probe), "the registering owner unregisters the class");
}

// ---------------------------------------------------------------- diagnostic log

void CheckLogOutput() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD n = ::GetTempPathW(MAX_PATH, folder);
  Check(n > 0 && n < MAX_PATH, "a folder for the log");
  // Names outside ASCII: test_folder_outside_code_page_e2e, whose locale maps them.
  const std::string path = WideToUtf8(folder) + "Quorvane check.log";
  const std::string previous = path + ".1";
  ::DeleteFileW(Utf8ToWide(path).c_str());
  ::DeleteFileW(Utf8ToWide(previous).c_str());

  Win32LogOutput output;
  Check(!output.fileSize(path), "a missing log has no size");
  Check(output.append(path, "first\r\n"), "an append creates the file");
  Check(output.append(path, "second\r\n"), "a second append");
  Check(output.fileSize(path) == 15u, "the appends follow each other",
        static_cast<long long>(output.fileSize(path).value_or(0)), 15);
  Check(output.append(previous, "older\r\n"), "an older previous file");
  Check(output.replace(path, previous), "the log becomes the previous file, in place of the older one");
  Check(!output.fileSize(path) && output.fileSize(previous) == 15u, "renamed over the older file");
  Check(!output.replace(path, previous), "renaming a missing file fails");
  const platform::LogTime t = output.now();
  Check(t.year >= 2020 && t.month >= 1 && t.month <= 12 && t.millisecond < 1000, "the local time", t.year, 2020);

  // The writer: its own thread, woken from any thread, one last run at the stop.
  std::atomic<int> runs{0};
  std::atomic<DWORD> writerThread{0};
  Check(output.startWriter([&] {
    writerThread = ::GetCurrentThreadId();
    ++runs;
  }),
        "the writer starts");
  Check(!output.startWriter([] {}), "one writer at a time");
  output.wakeWriter();
  Check(PumpUntil([&] { return runs.load() >= 1; }), "a wake runs the writer");
  Check(writerThread != ::GetCurrentThreadId(), "on a thread of its own");
  const int woken = runs.load();
  output.stopWriter();
  Check(runs.load() == woken + 1, "the stop runs the writer once more", runs.load(), woken + 1);
  output.wakeWriter();
  Pump(50);
  Check(runs.load() == woken + 1, "a stopped writer does not run", runs.load(), woken + 1);
  Check(output.startWriter([&] { ++runs; }), "the writer starts again");
  output.stopWriter();
  ::DeleteFileW(Utf8ToWide(previous).c_str());
}

// A sink any thread may write to.
class Recorder final : public trace::Sink {
 public:
  void write(std::string_view line) override {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  }
  bool has(const std::string& line) {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
      if (l == line) return true;
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

struct ThrowingHandler final : platform::MouseHookHandler {
  platform::HookVerdict onMouseEvent(const platform::MouseEvent&) override {
    throw std::runtime_error("thrown in the hook");
  }
};

// Each catch at the system's boundary stops the exception and says so.
void CheckStoppedExceptions() {
  Recorder faults;
  {
    Win32HookThread thread(&faults);
    thread.post([] { throw std::runtime_error("thrown on the hook thread"); });
    thread.postToOwner([] { throw std::runtime_error("thrown for the owner"); });
    Check(PumpUntil(
              [&] { return faults.has("exception stopped in work on the hook thread: thrown on the hook thread"); }),
          "work on the hook thread");
    Check(PumpUntil(
              [&] { return faults.has("exception stopped in work for the window's thread: thrown for the owner"); }),
          "work for the window's thread");
  }
  {
    Win32TimerHost host(&faults);
    forms::Timer timer("thrower");
    timer.attachHost(&host);
    timer.onTimer = [&timer] {
      timer.setEnabled(false);
      throw std::runtime_error("thrown by a timer");
    };
    timer.setInterval(20);
    timer.setEnabled(true);
    Check(PumpUntil([&] { return faults.has("exception stopped in a timer's handler: thrown by a timer"); }),
          "a timer's handler");
  }
  {
    Win32Input input(&faults);
    ThrowingHandler handler;
    Check(input.installMouseHook(handler), "the throwing hook installs");
    input.mouseEvent(MOUSEEVENTF_MOVE, 1, 0, 0, 0);
    Check(PumpUntil([&] { return faults.has("exception stopped in the mouse hook: thrown in the hook"); }),
          "the mouse hook");
    input.removeMouseHook();
  }
  {
    Win32Desktop desktop(&faults);
    desktop.enumWindows([](platform::WindowId) -> bool { throw std::runtime_error("thrown while listing"); });
    Check(faults.has("exception stopped in the window enumeration: thrown while listing"), "the window enumeration");
  }
}

}  // namespace

int main() {
  int expectAcp = 0;
  if (!quorvane::e2e::Args("platform_check").option(L"--expect-acp", expectAcp, 0, 65535).parse()) return 2;

  CheckText(static_cast<UINT>(expectAcp));
  CheckTimers();
  CheckHook();
  CheckHandles();
  CheckLogOutput();
  CheckStoppedExceptions();
  std::printf("%d failed check(s)\n", failures);
  return failures;
}
