#include "trace/stopped_exception.h"

#include <algorithm>
#include <exception>

namespace quorvane::trace {

namespace {

// Appends as much of `text` as fits; `used` counts the bytes written.
void Put(char* line, std::size_t capacity, std::size_t& used, std::string_view text) {
  const std::size_t n = std::min(text.size(), capacity - used);
  std::copy_n(text.data(), n, line + used);
  used += n;
}

}  // namespace

void WriteStoppedException(Sink* sink, std::string_view where) noexcept {
  if (!sink) return;
  std::string_view what = "an exception of no standard type";
  try {
    // The exception being handled, looked at again: a rethrow makes no copy.
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  char line[400];
  std::size_t used = 0;
  Put(line, sizeof line, used, "exception stopped in ");
  Put(line, sizeof line, used, where);
  Put(line, sizeof line, used, ": ");
  Put(line, sizeof line, used, what);
  try {
    sink->write({line, used});
  } catch (...) {
  }
}

}  // namespace quorvane::trace
