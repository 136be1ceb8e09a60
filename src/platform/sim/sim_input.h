#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "platform/input.h"
#include "platform/sim/hook_record.h"

namespace quorvane::sim {

// One input event as the foreground application (or the injection log) sees it.
struct InputEvent {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Mouse;
  std::uint32_t message = 0;  // mouse: 513..526; key: the virtual-key code
  std::int32_t data = 0;      // mouse: mouseData; key: scan code
  std::uint32_t flags = 0;    // mouse: LLMHF_*; key: KEYEVENTF_*
  std::uintptr_t extraInfo = 0;
  std::int64_t time = 0;  // virtual ms when it happened
  bool operator==(const InputEvent& o) const {
    return kind == o.kind && message == o.message && data == o.data && flags == o.flags && extraInfo == o.extraInfo;
  }
};

// When injected mouse events come back into the hook chain: at once, inside
// the mouse_event call (as on Windows and Wine), or later, when the test
// calls deliverPending() (as another platform might).
enum class Delivery { Immediate, Deferred };

// The simulated input stream: a low-level hook chain, key states, and logs of
// what was injected and what reached the applications.
class SimInput : public platform::Input {
 public:
  explicit SimInput(std::function<std::int64_t()> clock = {}) : clock_(std::move(clock)) {}

  // --- platform::Input
  bool installMouseHook(platform::MouseHookHandler& handler) override;
  bool removeMouseHook() override;
  bool mouseHookInstalled() const override { return programHook_ != 0; }
  bool reinstallMouseHook(platform::MouseHookHandler& handler) override;
  bool installKeyHook(platform::KeyHookHandler& handler) override;
  bool removeKeyHook() override;
  bool keyHookInstalled() const override { return keyHook_ != nullptr; }
  std::optional<std::uint32_t> lastInputTime() override { return lastInput_; }
  std::optional<Point> cursorPosition() override { return cursor_; }
  std::int16_t asyncKeyState(int vk) override;
  std::int16_t keyState(int vk) override;
  void keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;
  void mouseEvent(std::uint32_t flags, std::int32_t dx, std::int32_t dy, std::int32_t data,
                  std::uintptr_t extraInfo) override;
  std::uint16_t scanCodeOf(int vk) override;
  void sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) override;

  // --- the test's side
  // A physical mouse event: runs the hook chain; true when it reached the
  // applications (nothing swallowed it).
  bool mouse(std::uint32_t message, std::int32_t mouseData = 0);
  // Any event through the chain, with the nCode given (0 normally; any other
  // value goes past every hook, as the system asks of hook procedures).
  bool feed(int nCode, std::uint32_t message, const HookRecord& record);
  void setKeyDown(int vk, bool down) { keys_[vk] = down; }
  // The user moves the mouse: the cursor goes there and a move runs the chain.
  bool moveCursor(std::int32_t x, std::int32_t y);
  // The user types a key: input the system sees, that no mouse hook does.
  void typeKey(int vk);
  // The user presses or lets go of a key on the keyboard: the keyboard hook
  // sees it, then the system's hotkeys (a press the hotkeys take, with the
  // modifiers down then, goes no further), then the window in front. True
  // when it reached the applications.
  bool key(int vk, bool down);
  // The system's hotkeys: true when one took the key with these modifiers
  // down (the HotKeyCtrl..HotKeyWin mask).
  std::function<bool(int vk, std::uint32_t mods)> systemHotKeys;
  // The modifiers the system sees down, whoever pressed them.
  std::uint32_t modifiersDown() const;
  // Another program's hook, installed after (so called before) ours.
  using ForeignHook = std::function<platform::HookVerdict(const platform::MouseEvent&)>;
  void addForeignHook(ForeignHook hook);
  // The system drops the program's hook without telling it, as Windows does
  // with a hook that overran its time.
  void dropProgramHook();

  // The keyboard layout scanCodeOf reads: virtual key to scan code. Starts
  // as a US layout's letters, digits, navigation keys and modifiers.
  std::map<int, std::uint16_t> layout = UsLayout();
  static std::map<int, std::uint16_t> UsLayout();

  // Run after each physical event has passed the chain: the hook's thread
  // gets control back there.
  std::function<void()> afterEvent;

  Delivery delivery = Delivery::Immediate;
  void deliverPending();  // Deferred mode: feed queued injected events now

  // Failure switches for the system calls.
  bool failNextHookInstall = false;
  bool failNextUnhook = false;
  // How many events passed through the chain while the program had two hooks in it.
  int eventsWithTwoHooks = 0;

  const std::vector<InputEvent>& injected() const { return injected_; }       // what the program injected
  const std::vector<InputEvent>& applications() const { return delivered_; }  // what passed all hooks
  void clearLogs() {
    injected_.clear();
    delivered_.clear();
  }
  std::size_t hookCount() const { return chain_.size(); }
  int hookCalls() const { return hookCalls_; }
  int keyHookCalls() const { return keyHookCalls_; }
  int keyStateQueries() const { return keyStateQueries_; }
  int scanCodeQueries() const { return scanCodeQueries_; }
  // How many times the system was asked to install a hook for the program.
  int hookInstalls() const { return hookInstalls_; }

 private:
  struct Hook {
    std::intptr_t handle;
    platform::MouseHookHandler* handler;  // the program's
    ForeignHook foreign;                  // or another program's
  };
  struct Pending {
    std::uint32_t message;
    HookRecord record;
  };
  std::int64_t now() const { return clock_ ? clock_() : 0; }

  std::function<std::int64_t()> clock_;
  std::vector<Hook> chain_;  // newest first, as the system calls them
  std::intptr_t nextHandle_ = 0x100;
  std::intptr_t programHook_ = 0;
  platform::KeyHookHandler* keyHook_ = nullptr;
  // An injected key passes the keyboard hook as the system's would.
  bool injectedKeyPasses(std::uint8_t vk, std::uint32_t flags);
  std::map<int, bool> keys_;
  std::vector<InputEvent> injected_;
  std::vector<InputEvent> delivered_;
  std::deque<Pending> pending_;
  int hookCalls_ = 0;
  int keyHookCalls_ = 0;
  int hookInstalls_ = 0;
  int keyStateQueries_ = 0;
  std::optional<std::uint32_t> lastInput_;
  Point cursor_{};
  int scanCodeQueries_ = 0;
};

// The event the program's hook handler sees for a record, as the Windows
// backend decodes it.
platform::MouseEvent DecodeRecord(std::uint32_t message, const HookRecord& record);

}  // namespace quorvane::sim
