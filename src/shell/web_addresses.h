#pragma once

// The program's own web addresses and launch arguments, in one place. The two
// banner pages are built into the executable, so the title band never loads
// anything from a third party.
namespace quorvane::shell {

// Key of the start stamp in section "Main" of the settings file.
inline constexpr const char* StartStampKey = "Launch";
// Shown when the program was last started 150 minutes ago or more (or never).
inline constexpr const char* FreshStartPage = "res://Quorvane.exe/fresh.html";
// Shown on a quick restart.
inline constexpr const char* QuickRestartPage = "res://Quorvane.exe/quick-restart.html";
// The update link: the shell opens the program's site in the user's browser.
inline constexpr const char* UpdateLinkFile = "explorer";
inline constexpr const char* UpdateLinkParameters = "https://quorvane.io";

// Texts the main window shows.
inline constexpr const char* ProductTitle = "Quorvane - 游戏鼠标助手";
inline constexpr const char* WindowCaption = "Quorvane - 游戏鼠标助手 - Pell";
inline constexpr const char* CreditLine = "游戏鼠标助手 作者: Pell";
inline constexpr const char* BypassHint = "说明: 修改鼠标按键后可组合 [Ctrl] 或 [Alt] 键临时解除鼠标映射效果";

}  // namespace quorvane::shell
