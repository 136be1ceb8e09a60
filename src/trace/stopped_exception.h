#pragma once
#include <string_view>

#include "trace/trace.h"

namespace quorvane::trace {

// For a catch (...) at the system's boundary (a hook, a window procedure, a
// callback), which must stop every exception: one line saying where it was
// stopped and, for a standard exception, its what(). Called only inside that
// handler. Builds the line on the stack: nothing allocates and nothing
// throws, so it is safe in the mouse hook too. No sink: nothing is written.
void WriteStoppedException(Sink* sink, std::string_view where) noexcept;

}  // namespace quorvane::trace
