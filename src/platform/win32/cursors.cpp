#include "platform/win32/cursors.h"

#include <array>

#include "controls/spin_box_cursors.h"

namespace quorvane::platform::win32 {

namespace {

// CreateCursor's monochrome masks: AND 1 + XOR 0 leaves the screen,
// AND 0 + XOR 0 is black, AND 0 + XOR 1 is white. Rows are 32 bits, most
// significant bit first.
UniqueCursor MakeCursor(const controls::CursorPicture& picture) {
  constexpr int N = controls::CursorPicture::Size;
  std::array<BYTE, N * N / 8> andMask{};
  std::array<BYTE, N * N / 8> xorMask{};
  for (std::size_t y = 0; y < N; ++y) {
    for (std::size_t x = 0; x < N; ++x) {
      const char c = picture.rows[y][x];
      const std::size_t byte = y * (N / 8) + x / 8;
      const BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
      if (c == '.') andMask[byte] |= bit;
      if (c == 'o') xorMask[byte] |= bit;
    }
  }
  return UniqueCursor(
      ::CreateCursor(::GetModuleHandleW(nullptr), picture.hotX, picture.hotY, N, N, andMask.data(), xorMask.data()));
}

HCURSOR System(LPCWSTR id) { return ::LoadCursorW(nullptr, id); }

}  // namespace

Cursors::Cursors()
    : dragVertical_(MakeCursor(controls::DragCursorPicture(0))),
      dragHorizontal_(MakeCursor(controls::DragCursorPicture(1))) {}

HCURSOR Cursors::get(CursorKind kind) const {
  HCURSOR c = nullptr;
  switch (kind) {
    case CursorKind::Default:
    case CursorKind::Arrow: c = System(IDC_ARROW); break;
    case CursorKind::IBeam: c = System(IDC_IBEAM); break;
    case CursorKind::Hand: c = System(IDC_HAND); break;
    case CursorKind::DragVertical: c = dragVertical_.get(); break;
    case CursorKind::DragHorizontal: c = dragHorizontal_.get(); break;
  }
  return c ? c : System(IDC_ARROW);
}

}  // namespace quorvane::platform::win32
