#pragma once
#include <cstdint>

namespace quorvane::platform {

// Mouse message numbers as the low-level hook reports them.
enum MouseMessage : std::uint32_t {
  WM_MOUSEMOVE_ = 512,
  WM_LBUTTONDOWN_ = 513,
  WM_LBUTTONUP_ = 514,
  WM_LBUTTONDBLCLK_ = 515,
  WM_RBUTTONDOWN_ = 516,
  WM_RBUTTONUP_ = 517,
  WM_RBUTTONDBLCLK_ = 518,
  WM_MBUTTONDOWN_ = 519,
  WM_MBUTTONUP_ = 520,
  WM_MBUTTONDBLCLK_ = 521,
  WM_MOUSEWHEEL_ = 522,
  WM_XBUTTONDOWN_ = 523,
  WM_XBUTTONUP_ = 524,
  WM_MOUSEHWHEEL_ = 526,
};

// keybd_event and SendInput key flags
inline constexpr std::uint32_t KEYEVENTF_EXTENDEDKEY_ = 0x0001;
inline constexpr std::uint32_t KEYEVENTF_KEYUP_ = 0x0002;

// mouse_event flags
inline constexpr std::uint32_t MOUSEEVENTF_MOVE_ = 0x0001;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTDOWN_ = 0x0002;
inline constexpr std::uint32_t MOUSEEVENTF_LEFTUP_ = 0x0004;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTDOWN_ = 0x0008;
inline constexpr std::uint32_t MOUSEEVENTF_RIGHTUP_ = 0x0010;
inline constexpr std::uint32_t MOUSEEVENTF_MIDDLEDOWN_ = 0x0020;
inline constexpr std::uint32_t MOUSEEVENTF_MIDDLEUP_ = 0x0040;
inline constexpr std::uint32_t MOUSEEVENTF_XDOWN_ = 0x0080;
inline constexpr std::uint32_t MOUSEEVENTF_XUP_ = 0x0100;
inline constexpr std::uint32_t MOUSEEVENTF_WHEEL_ = 0x0800;

// virtual-key codes the program asks about
inline constexpr int VK_TAB_ = 9;
inline constexpr int VK_LSHIFT_ = 160;
inline constexpr int VK_LCONTROL_ = 162;
inline constexpr int VK_LMENU_ = 164;

}  // namespace quorvane::platform
