#pragma once
// RegisterHotKey for the program: the hotkeys belong to a message-only
// window of their own, made on the first registration on the thread that
// registers, and go with it.
#include <windows.h>

#include <functional>
#include <set>

#include "platform/hot_keys.h"
#include "platform/win32/unique_handle.h"
#include "trace/trace.h"

namespace quorvane::platform::win32 {

class Win32HotKeys final : public platform::HotKeys {
 public:
  // `faults`: where an exception stopped at the press handler is told.
  explicit Win32HotKeys(trace::Sink* faults = nullptr) : faults_(faults) {}
  ~Win32HotKeys() override;
  Win32HotKeys(const Win32HotKeys&) = delete;
  Win32HotKeys& operator=(const Win32HotKeys&) = delete;

  platform::HotKeyRegistration registerHotKey(int id, std::uint32_t key, std::uint32_t mods) override;
  void unregisterHotKey(int id) override;
  void setPressHandler(std::function<void(int id)> handler) override { onPress_ = std::move(handler); }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) noexcept;
  bool ensureWindow();

  trace::Sink* faults_;
  WindowClass class_;
  UniqueWindow window_;
  std::set<int> registered_;
  std::function<void(int)> onPress_;
};

}  // namespace quorvane::platform::win32
