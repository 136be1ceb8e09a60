// Telling a hook the system dropped from a quiet user.
#include <gtest/gtest.h>

#include "engine/hook_watchdog.h"

namespace quorvane::testing {
namespace {

using engine::HookWatchdog;
using Point = platform::Input::Point;

struct WatchCase {
  const char* name;
  std::optional<std::uint32_t> since;  // the last install
  HookWatchdog::Look first;            // sets the cursor the second look compares with
  HookWatchdog::Look second;
  bool lost;
};

TEST(HookWatchdog, JudgesOnlyAMovedCursorWithTheHookSilent) {
  const Point a{10, 10}, b{20, 15};
  const WatchCase cases[] = {
      {"mouse moved, hook silent for 5 s", 1000, {8000, 1000, a}, {9000, 1000, b}, true},
      {"mouse moved, hook heard 1 s ago", 1000, {8000, 1000, a}, {9000, 8000, b}, false},
      {"silence just at the limit", 1000, {8000, 1000, a}, {4000, 1000, b}, false},
      {"typing only: the cursor stays", 1000, {8000, 1000, a}, {9000, 1000, a}, false},
      {"first look has nothing to compare", 1000, {8000, 1000, std::nullopt}, {9000, 1000, b}, false},
      {"no hook event since the install, mouse moved", 1000, {8000, std::nullopt, a}, {9000, std::nullopt, b}, true},
      {"an event from before the install does not count against it", 8500, {8000, 1000, a}, {9000, 1000, b}, false},
      {"the system cannot say when input came", 1000, {std::nullopt, 1000, a}, {std::nullopt, 1000, b}, false},
      {"tick counter wrapped", 0xFFFFF000u, {0x00000800u, 0xFFFFF000u, a}, {0x00001000u, 0xFFFFF000u, b}, true},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    HookWatchdog watchdog;
    watchdog.reset(c.since);
    watchdog.hookLost(c.first);
    EXPECT_EQ(watchdog.hookLost(c.second), c.lost);
  }
}

}  // namespace
}  // namespace quorvane::testing
