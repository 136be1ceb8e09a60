// The spacing of a repeating row's strokes when the mapping thread wakes up
// late or early: never two strokes from one wake-up, never two closer than
// half the interval. The thread's wake-ups are given as explicit times.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_rig.h"
#include "platform/input_codes.h"

namespace quorvane::testing {
namespace {

using namespace platform;
using engine::PressMode;

constexpr int Every = 20;  // the shortest interval a row repeats at
constexpr std::int32_t KeyQ = 'Q';

// The right button held from 0 with a repeating Q; the mapping thread wakes
// at each of `wakeUps` (virtual milliseconds) and nowhere else. Returns the
// moments of the strokes and checks that no wake-up sent two.
std::vector<std::int64_t> StrokesAt(const std::vector<std::int64_t>& wakeUps) {
  EngineRig r;
  r.start();
  r.config.repeatMs = Every;
  r.config.rows[1].mode = PressMode::Repeat;
  r.bind(1, KeyQ, engine::ActionNone);
  r.feed({WM_RBUTTONDOWN_});
  std::size_t seen = r.timeline().size();
  for (const std::int64_t at : wakeUps) {
    r.clock.advance(at - r.clock.now());
    r.engine.advance(r.now());
    const std::size_t now = r.timeline().size();
    EXPECT_LE(now - seen, 2U) << "one wake-up at " << at << " sent more than one stroke";
    seen = now;
  }
  std::vector<std::int64_t> strokes;
  for (const std::string& word : r.timeline())
    if (word.ends_with("key 81 down")) strokes.push_back(std::stoll(word));
  return strokes;
}

struct SpacingCase {
  const char* name;
  std::vector<std::int64_t> wakeUps;
  std::vector<std::int64_t> strokes;
};

TEST(RepeatSpacing, ALateStrokeKeepsHalfAnIntervalFromTheNext) {
  const SpacingCase cases[] = {
      {"on time", {20, 40, 60}, {0, 20, 40, 60}},
      {"19 ms late: the next waits half an interval, not 1 ms", {39, 40, 49, 69}, {0, 39, 49, 69}},
      {"late by less than half: the grid holds", {29, 40, 45, 49, 60}, {0, 29, 40, 60}},
      {"late by more than an interval: one stroke, then a fresh interval", {45, 60, 65}, {0, 45, 65}},
      {"woken early between strokes: nothing extra", {5, 15, 20, 25, 31, 40}, {0, 20, 40}},
  };
  for (const SpacingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StrokesAt(c.wakeUps), c.strokes);
  }
}

TEST(RepeatSpacing, NoTwoStrokesCloserThanHalfAnIntervalWhateverTheLateness) {
  // One late wake-up, then a wake-up every millisecond: whenever the next
  // stroke is due, it is sent at once.
  for (std::int64_t late = 0; late <= 3 * Every; ++late) {
    SCOPED_TRACE("late by " + std::to_string(late) + " ms");
    std::vector<std::int64_t> wakeUps{Every + late};
    for (std::int64_t t = Every + late + 1; t <= 8 * Every; ++t) wakeUps.push_back(t);
    const std::vector<std::int64_t> strokes = StrokesAt(wakeUps);
    ASSERT_GE(strokes.size(), 3U);
    EXPECT_EQ(strokes[1], Every + late) << "the late stroke goes out when the thread wakes";
    for (std::size_t i = 1; i < strokes.size(); ++i) {
      EXPECT_GE(strokes[i] - strokes[i - 1], Every / 2) << "strokes at " << strokes[i - 1] << " and " << strokes[i];
      EXPECT_LE(strokes[i] - strokes[i - 1], Every + late) << "strokes at " << strokes[i - 1] << " and " << strokes[i];
    }
  }
}

}  // namespace
}  // namespace quorvane::testing
