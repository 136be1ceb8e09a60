#pragma once
#include <windows.h>

#include "platform/surface.h"
#include "platform/win32/unique_handle.h"

namespace quorvane::platform::win32 {

// The pointers custom controls ask for. The system ones are shared and never
// destroyed; the two drag pointers are made here from their pictures and
// live as long as this object.
class Cursors {
 public:
  Cursors();
  Cursors(const Cursors&) = delete;
  Cursors& operator=(const Cursors&) = delete;

  // Never null: a pointer that could not be made falls back to the arrow.
  HCURSOR get(CursorKind kind) const;

 private:
  UniqueCursor dragVertical_;
  UniqueCursor dragHorizontal_;
};

}  // namespace quorvane::platform::win32
