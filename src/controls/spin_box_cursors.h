#pragma once
// The two drag pointers of the spin control, as pictures the backend turns
// into real cursors: the stacked layout's vertical double arrow and the
// side-by-side layout's horizontal one.
#include <array>
#include <string>

namespace quorvane::controls {

// 32 x 32 pixels, one string per row: '.' transparent, 'X' black, 'o' white.
struct CursorPicture {
  static constexpr int Size = 32;
  std::array<std::string, Size> rows;
  int hotX = 4;
  int hotY = 9;
};

// 0: stacked buttons (vertical shaft); 1: side by side (horizontal shaft).
// Any other orientation has no picture of its own and gets the first.
const CursorPicture& DragCursorPicture(int orientation);

}  // namespace quorvane::controls
