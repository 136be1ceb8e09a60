#pragma once
#include <windows.h>

#include <chrono>
#include <functional>

namespace quorvane::platform::win32 {

// Return true when the message was handled (e.g. by IsDialogMessage) and must
// not be translated and dispatched.
using PreTranslate = std::function<bool(MSG&)>;

// Runs the thread's message loop until WM_QUIT; returns its exit code.
int RunMessageLoop(const PreTranslate& preTranslate = {});

// Runs the loop for at most `limit`, or until WM_QUIT. Returns true when
// WM_QUIT ended it (its code in *exitCode), false when the time ran out.
bool RunMessageLoopFor(std::chrono::milliseconds limit, int* exitCode = nullptr, const PreTranslate& preTranslate = {});

}  // namespace quorvane::platform::win32
