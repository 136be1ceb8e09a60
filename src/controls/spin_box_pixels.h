#pragma once
// Whole pixels from the layout's arithmetic.
#include <cmath>

namespace quorvane::controls {

// Nearest whole number, halves to the even neighbour (8.5 -> 8, 9.5 -> 10),
// whatever the floating-point rounding mode happens to be.
inline int RoundHalfEvenPx(double v) {
  if (!std::isfinite(v)) return 0;
  double whole = std::floor(v);
  const double rest = v - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole > 1e9) return 1000000000;
  if (whole < -1e9) return -1000000000;
  return static_cast<int>(whole);
}

// n / 2 rounded down, for negative n too.
inline int FloorHalf(int n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

}  // namespace quorvane::controls
