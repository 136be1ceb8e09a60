#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace quorvane::targets {
class TargetPicker;
}

// Which process owns a window, which executable a process runs, whether the
// window in front is a target, and the picker's list of open windows.
namespace quorvane::window_list {

// Width of the process column of a picker line, in characters.
inline constexpr std::size_t ProcessColumnWidth = 25;

// 0 for an invalid window.
std::uint32_t GetWindowProcessId(platform::Desktop& desktop, platform::WindowId window);
// The executable's full path; empty when the process cannot be opened or
// inspected (another user's or a protected process, one that has ended, 0).
std::string GetProcessExePath(platform::Desktop& desktop, std::uint32_t processId);
// Everything after the last backslash; the whole path when it has none.
std::string BaseName(std::string_view path);

// Into or out of the topmost band, without moving or resizing the window.
void SetTopMost(platform::Desktop& desktop, platform::WindowId window, bool onTop);

// One line of the picker: the base name padded with spaces or cut to the
// process column, the separator "|   ", then the title.
std::string PickerEntry(std::string_view baseName, std::string_view title);

// Empties the picker's list, then adds a line for every eligible top-level
// window in z-order.
void RefreshWindowList(targets::TargetPicker& picker);
// Looks at one top-level window and adds its line if it is eligible; always
// true so that the walk goes on through every window.
bool ListWindowProc(targets::TargetPicker& picker, platform::WindowId window);

}  // namespace quorvane::window_list
