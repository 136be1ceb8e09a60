#pragma once
#include <cstdint>
#include <optional>

#include "platform/input.h"

namespace quorvane::engine {

// Notices a mouse hook the system dropped without a word, as Windows does
// with a hook that overran its time (after sleep, a lock, heavy load). The
// sign: the cursor moved since the last look, and the system saw input more
// than a few seconds newer than the last event the hook received. Typing
// alone never moves the cursor, so it never counts.
class HookWatchdog {
 public:
  struct Look {
    std::optional<std::uint32_t> lastSystemInput;  // GetLastInputInfo
    std::optional<std::uint32_t> lastHookEvent;    // the hook's last event of the user's
    std::optional<platform::Input::Point> cursor;
  };
  static constexpr std::uint32_t SilenceMs = 3000;

  // True when the hook should be installed again. Called every couple of
  // seconds while the mapping is on.
  bool hookLost(const Look& look);
  // After a fresh install: the next look starts from there.
  void reset(std::optional<std::uint32_t> now);

 private:
  std::optional<platform::Input::Point> lastCursor_;
  std::optional<std::uint32_t> since_;  // no verdict on input older than this
};

}  // namespace quorvane::engine
