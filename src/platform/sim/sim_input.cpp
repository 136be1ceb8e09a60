#include "platform/sim/sim_input.h"

#include <algorithm>
#include <utility>

#include "platform/input_codes.h"

namespace quorvane::sim {

using namespace platform;

MouseEvent DecodeRecord(std::uint32_t message, const HookRecord& record) {
  MouseEvent event;
  event.message = message;
  event.mouseData = record.mouseData;
  event.injected = (record.flags & LLMHF_INJECTED_) != 0;
  event.ownInput = record.extraInfo == OwnInputSignature;
  event.time = record.time;
  event.at = record.receivedAt;
  event.x = record.x;
  event.y = record.y;
  return event;
}

bool SimInput::installMouseHook(MouseHookHandler& handler) {
  if (programHook_ != 0) {
    auto it = std::find_if(chain_.begin(), chain_.end(), [&](const Hook& h) { return h.handle == programHook_; });
    return it != chain_.end() && it->handler == &handler;
  }
  ++hookInstalls_;
  if (failNextHookInstall) {
    failNextHookInstall = false;
    return false;
  }
  programHook_ = nextHandle_++;
  chain_.insert(chain_.begin(), Hook{programHook_, &handler, {}});
  return true;
}

bool SimInput::removeMouseHook() {
  const std::intptr_t handle = programHook_;
  // Failed or not, this hook is finished with: the next install asks anew.
  programHook_ = 0;
  if (handle == 0) return false;
  auto it = std::find_if(chain_.begin(), chain_.end(), [&](const Hook& h) { return h.handle == handle; });
  if (it == chain_.end()) return false;  // the system had dropped it already
  if (failNextUnhook) {
    failNextUnhook = false;
    // A refused removal leaves the old hook in the chain, detached from the program.
    it->handler = nullptr;
    return false;
  }
  chain_.erase(it);
  return true;
}

bool SimInput::reinstallMouseHook(MouseHookHandler& handler) {
  ++hookInstalls_;
  if (failNextHookInstall) {
    failNextHookInstall = false;
    return false;
  }
  // The new hook goes in before the old one comes out, detached at once:
  // no event can pass the program in between.
  const std::intptr_t old = programHook_;
  programHook_ = nextHandle_++;
  chain_.insert(chain_.begin(), Hook{programHook_, &handler, {}});
  std::erase_if(chain_, [&](const Hook& h) { return old != 0 && h.handle == old; });
  return true;
}

bool SimInput::installKeyHook(KeyHookHandler& handler) {
  if (keyHook_ != nullptr) return keyHook_ == &handler;
  keyHook_ = &handler;
  return true;
}

bool SimInput::removeKeyHook() {
  const bool had = keyHook_ != nullptr;
  keyHook_ = nullptr;
  return had;
}

std::uint32_t SimInput::modifiersDown() const {
  const auto down = [this](std::initializer_list<int> vks) {
    for (const int vk : vks) {
      const auto it = keys_.find(vk);
      if (it != keys_.end() && it->second) return true;
    }
    return false;
  };
  std::uint32_t mods = 0;
  if (down({0x11, 0xA2, 0xA3})) mods |= 1;
  if (down({0x10, 0xA0, 0xA1})) mods |= 2;
  if (down({0x12, 0xA4, 0xA5})) mods |= 4;
  if (down({0x5B, 0x5C})) mods |= 8;
  return mods;
}

bool SimInput::key(int vk, bool down) {
  lastInput_ = static_cast<std::uint32_t>(now());
  bool reached = true;
  if (keyHook_ != nullptr) {
    ++keyHookCalls_;
    reached = keyHook_->onKeyEvent({static_cast<std::uint32_t>(vk), down, false}) == HookVerdict::Pass;
  }
  if (reached) {
    keys_[vk] = down;
    if (down && systemHotKeys && systemHotKeys(vk, modifiersDown())) reached = false;
  }
  if (reached)
    delivered_.push_back(
        {InputEvent::Kind::Key, static_cast<std::uint32_t>(vk), 0, down ? 0u : KEYEVENTF_KEYUP_, 0, now()});
  if (afterEvent) afterEvent();
  return reached;
}

bool SimInput::injectedKeyPasses(std::uint8_t vk, std::uint32_t flags) {
  if (keyHook_ == nullptr) return true;
  ++keyHookCalls_;
  return keyHook_->onKeyEvent({vk, (flags & KEYEVENTF_KEYUP_) == 0, true}) == HookVerdict::Pass;
}

void SimInput::addForeignHook(ForeignHook hook) {
  chain_.insert(chain_.begin(), Hook{nextHandle_++, nullptr, std::move(hook)});
}

void SimInput::dropProgramHook() {
  std::erase_if(chain_, [&](const Hook& h) { return h.handle == programHook_; });
}

std::int16_t SimInput::asyncKeyState(int vk) {
  ++keyStateQueries_;
  auto it = keys_.find(vk);
  return (it != keys_.end() && it->second) ? static_cast<std::int16_t>(0x8000) : 0;
}

std::int16_t SimInput::keyState(int vk) {
  auto it = keys_.find(vk);
  return (it != keys_.end() && it->second) ? static_cast<std::int16_t>(0x8000) : 0;
}

void SimInput::keybdEvent(std::uint8_t vk, std::uint8_t scan, std::uint32_t flags, std::uintptr_t extraInfo) {
  InputEvent e{InputEvent::Kind::Key, vk, scan, flags, extraInfo, now()};
  injected_.push_back(e);
  if (!injectedKeyPasses(vk, flags)) return;
  delivered_.push_back(e);
  keys_[vk] = (flags & KEYEVENTF_KEYUP_) == 0;
}

std::map<int, std::uint16_t> SimInput::UsLayout() {
  std::map<int, std::uint16_t> table;
  const char* const letterRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  const std::uint16_t rowStarts[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; letterRows[r][i] != '\0'; ++i)
      table[letterRows[r][i]] = static_cast<std::uint16_t>(rowStarts[r] + i);
  for (int d = 1; d <= 9; ++d) table['0' + d] = static_cast<std::uint16_t>(0x01 + d);
  table['0'] = 0x0B;
  // Editing keys, modifiers, navigation keys (as their numeric-pad twins, as
  // MapVirtualKeyW reports them), Windows keys, pad divide, Num Lock, F1..F6.
  const std::pair<int, std::uint16_t> others[] = {
      {0x08, 0x0E}, {0x09, 0x0F}, {0x0D, 0x1C}, {0x10, 0x2A}, {0x11, 0x1D}, {0x12, 0x38}, {0x1B, 0x01},
      {0x20, 0x39}, {0x21, 0x49}, {0x22, 0x51}, {0x23, 0x4F}, {0x24, 0x47}, {0x25, 0x4B}, {0x26, 0x48},
      {0x27, 0x4D}, {0x28, 0x50}, {0x2D, 0x52}, {0x2E, 0x53}, {0x5B, 0x5B}, {0x5C, 0x5C}, {0x5D, 0x5D},
      {0x6F, 0x35}, {0x90, 0x45}, {0xA0, 0x2A}, {0xA1, 0x36}, {0xA2, 0x1D}, {0xA3, 0x1D}, {0xA4, 0x38},
      {0xA5, 0x38}, {0x70, 0x3B}, {0x71, 0x3C}, {0x72, 0x3D}, {0x73, 0x3E}, {0x74, 0x3F}, {0x75, 0x40},
  };
  for (const auto& [vk, scan] : others) table[vk] = scan;
  return table;
}

std::uint16_t SimInput::scanCodeOf(int vk) {
  ++scanCodeQueries_;
  auto it = layout.find(vk);
  return it == layout.end() ? 0 : it->second;
}

void SimInput::sendKeyInput(std::uint8_t vk, std::uint16_t scan, std::uint32_t flags, std::uintptr_t extraInfo) {
  InputEvent e{InputEvent::Kind::Key, vk, scan, flags, extraInfo, now()};
  injected_.push_back(e);
  if (!injectedKeyPasses(vk, flags)) return;
  delivered_.push_back(e);
  keys_[vk] = (flags & KEYEVENTF_KEYUP_) == 0;
}

namespace {
// The messages one mouse_event call stands for, in the order the system sends them.
void MessagesFor(std::uint32_t flags, std::int32_t data, std::vector<std::pair<std::uint32_t, std::int32_t>>& out) {
  if (flags & MOUSEEVENTF_MOVE_) out.emplace_back(WM_MOUSEMOVE_, 0);
  if (flags & MOUSEEVENTF_LEFTDOWN_) out.emplace_back(WM_LBUTTONDOWN_, 0);
  if (flags & MOUSEEVENTF_LEFTUP_) out.emplace_back(WM_LBUTTONUP_, 0);
  if (flags & MOUSEEVENTF_RIGHTDOWN_) out.emplace_back(WM_RBUTTONDOWN_, 0);
  if (flags & MOUSEEVENTF_RIGHTUP_) out.emplace_back(WM_RBUTTONUP_, 0);
  if (flags & MOUSEEVENTF_MIDDLEDOWN_) out.emplace_back(WM_MBUTTONDOWN_, 0);
  if (flags & MOUSEEVENTF_MIDDLEUP_) out.emplace_back(WM_MBUTTONUP_, 0);
  if (flags & MOUSEEVENTF_XDOWN_) out.emplace_back(WM_XBUTTONDOWN_, data << 16);
  if (flags & MOUSEEVENTF_XUP_) out.emplace_back(WM_XBUTTONUP_, data << 16);
  if (flags & MOUSEEVENTF_WHEEL_) out.emplace_back(WM_MOUSEWHEEL_, data << 16);
}
}  // namespace

void SimInput::mouseEvent(std::uint32_t flags, std::int32_t, std::int32_t, std::int32_t data,
                          std::uintptr_t extraInfo) {
  std::vector<std::pair<std::uint32_t, std::int32_t>> messages;
  MessagesFor(flags, data, messages);
  for (auto [message, mouseData] : messages) {
    HookRecord record;
    record.mouseData = mouseData;
    record.flags = LLMHF_INJECTED_;
    record.extraInfo = extraInfo;
    record.time = static_cast<std::uint32_t>(now());
    record.x = cursor_.x;
    record.y = cursor_.y;
    record.receivedAt = now() * 1000;
    injected_.push_back({InputEvent::Kind::Mouse, message, mouseData, LLMHF_INJECTED_, extraInfo, now()});
    if (delivery == Delivery::Immediate) feed(0, message, record);
    else pending_.push_back({message, record});
  }
}

void SimInput::deliverPending() {
  while (!pending_.empty()) {
    Pending p = pending_.front();
    pending_.pop_front();
    feed(0, p.message, p.record);
  }
}

bool SimInput::moveCursor(std::int32_t x, std::int32_t y) {
  cursor_ = {x, y};
  return mouse(WM_MOUSEMOVE_);
}

void SimInput::typeKey(int vk) {
  lastInput_ = static_cast<std::uint32_t>(now());
  delivered_.push_back({InputEvent::Kind::Key, static_cast<std::uint32_t>(vk), 0, 0, 0, now()});
}

bool SimInput::mouse(std::uint32_t message, std::int32_t mouseData) {
  lastInput_ = static_cast<std::uint32_t>(now());
  HookRecord record;
  record.mouseData = mouseData;
  record.time = static_cast<std::uint32_t>(now());
  record.x = cursor_.x;
  record.y = cursor_.y;
  record.receivedAt = now() * 1000;
  const bool reached = feed(0, message, record);
  if (afterEvent) afterEvent();
  return reached;
}

bool SimInput::feed(int nCode, std::uint32_t message, const HookRecord& record) {
  if (nCode == 0) {
    const MouseEvent event = DecodeRecord(message, record);
    // A copy: a handler may install or remove hooks while it runs.
    const std::vector<Hook> chain = chain_;
    if (std::count_if(chain.begin(), chain.end(), [](const Hook& h) { return h.handler != nullptr; }) > 1)
      ++eventsWithTwoHooks;
    for (const Hook& hook : chain) {
      HookVerdict verdict = HookVerdict::Pass;
      if (hook.handler) {
        ++hookCalls_;
        verdict = hook.handler->onMouseEvent(event);
      } else if (hook.foreign) {
        verdict = hook.foreign(event);
      }
      if (verdict == HookVerdict::Swallow) return false;
    }
  }
  delivered_.push_back({InputEvent::Kind::Mouse, message, record.mouseData, record.flags, record.extraInfo, now()});
  return true;
}

}  // namespace quorvane::sim
