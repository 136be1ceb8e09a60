#include "controls/spin_box_cursors.h"

namespace quorvane::controls {

namespace {

// Black pixels of the vertical figure: a two-pixel shaft with an arrowhead at
// each end and a bar across the middle, leaving a one-pixel rim for the white
// outline, so the whole figure measures 14 x 19 from the top-left corner.
bool VerticalInk(int x, int y) {
  if (y == 9 && x >= 1 && x <= 12) return true;  // the bar; the hot spot sits on it
  if (y >= 1 && y <= 4) {
    const int half = y - 1;  // head widens by one pixel each side per row
    return x >= 6 - half && x <= 7 + half;
  }
  if (y >= 14 && y <= 17) {
    const int half = 17 - y;
    return x >= 6 - half && x <= 7 + half;
  }
  return y >= 5 && y <= 13 && (x == 6 || x == 7);
}

CursorPicture Build(bool turned) {
  auto ink = [turned](int x, int y) {
    if (x < 0 || y < 0 || x >= CursorPicture::Size || y >= CursorPicture::Size) return false;
    return turned ? VerticalInk(y, x) : VerticalInk(x, y);
  };
  CursorPicture p;
  for (int y = 0; y < CursorPicture::Size; ++y) {
    std::string& row = p.rows[static_cast<std::size_t>(y)];
    row.assign(CursorPicture::Size, '.');
    for (int x = 0; x < CursorPicture::Size; ++x) {
      char& pixel = row[static_cast<std::size_t>(x)];
      if (ink(x, y)) {
        pixel = 'X';
        continue;
      }
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) touches = ink(x + dx, y + dy);
      if (touches) pixel = 'o';
    }
  }
  return p;
}

}  // namespace

const CursorPicture& DragCursorPicture(int orientation) {
  static const CursorPicture vertical = Build(false);
  static const CursorPicture horizontal = Build(true);
  return orientation == 1 ? horizontal : vertical;
}

}  // namespace quorvane::controls
