#pragma once
#include <cstdint>

namespace quorvane::platform {

// A rectangle in screen pixels: left and top inside, right and bottom outside.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  bool contains(std::int32_t x, std::int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const Rect&) const = default;
};

}  // namespace quorvane::platform
