// The log's queue: lines come out as they went in, a full queue drops and
// counts instead of waiting, and many threads putting at once lose nothing
// they were not told was dropped.
#include "trace/line_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using quorvane::platform::LogTime;
using quorvane::trace::LineQueue;
using quorvane::trace::QueuedLine;

std::vector<std::string> TakeAll(LineQueue& queue) {
  std::vector<std::string> lines;
  QueuedLine line;
  while (queue.pop(line)) lines.emplace_back(line.text());
  return lines;
}

TEST(LineQueue, LinesComeOutInOrderWithTheirStamps) {
  LineQueue queue(8);
  EXPECT_TRUE(queue.push({2026, 1, 2, 3, 4, 5, 6}, "first"));
  EXPECT_TRUE(queue.push({2026, 1, 2, 3, 4, 5, 7}, ""));
  EXPECT_TRUE(queue.push({2026, 1, 2, 3, 4, 5, 8}, "third"));
  QueuedLine line;
  ASSERT_TRUE(queue.pop(line));
  EXPECT_EQ(line.text(), "first");
  EXPECT_EQ(line.stamp, (LogTime{2026, 1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(queue.pop(line));
  EXPECT_EQ(line.text(), "");
  ASSERT_TRUE(queue.pop(line));
  EXPECT_EQ(line.text(), "third");
  EXPECT_EQ(line.stamp.millisecond, 8);
  EXPECT_FALSE(queue.pop(line)) << "empty";
}

TEST(LineQueue, TextsBecomeOneLineWithinTheSlot) {
  const std::string chinese = "进程";  // 3 bytes each
  struct Case {
    const char* name;
    std::string text;
    std::string kept;
    bool cut;
  };
  const std::string full(QueuedLine::MaxBytes, 'x');
  // 510 bytes, then a character that does not fit whole: it goes entirely.
  const std::string almost(QueuedLine::MaxBytes - 2, 'y');
  const Case cases[] = {
      {"line breaks become blanks", "a\r\nb\nc\rd", "a  b c d", false},
      {"exactly the slot's size", full, full, false},
      {"one byte more is cut", full + "z", full, true},
      {"a cut never splits a character", almost + chinese, almost, true},
      {"characters that fit stay whole", chinese + chinese, chinese + chinese, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineQueue queue(2);
    ASSERT_TRUE(queue.push({}, c.text));
    QueuedLine line;
    ASSERT_TRUE(queue.pop(line));
    EXPECT_EQ(line.text(), c.kept);
    EXPECT_EQ(line.cut, c.cut);
  }
}

TEST(LineQueue, AFullQueueDropsAndCountsAndTakesLinesAgainOnceThereIsRoom) {
  LineQueue queue(3);
  ASSERT_EQ(queue.capacity(), 4u) << "rounded up to a power of two";
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(queue.push({}, "line " + std::to_string(i)));
  EXPECT_FALSE(queue.push({}, "line 4"));
  EXPECT_FALSE(queue.push({}, "line 5"));
  EXPECT_EQ(queue.dropped(), 2u);
  QueuedLine line;
  ASSERT_TRUE(queue.pop(line));
  EXPECT_EQ(line.text(), "line 0");
  EXPECT_TRUE(queue.push({}, "line 6")) << "one slot free again";
  EXPECT_FALSE(queue.push({}, "line 7"));
  EXPECT_EQ(TakeAll(queue), (std::vector<std::string>{"line 1", "line 2", "line 3", "line 6"}));
  EXPECT_EQ(queue.dropped(), 3u);
  // Round after round the slots are reused in order.
  for (int round = 0; round < 10; ++round) {
    ASSERT_TRUE(queue.push({}, "a"));
    ASSERT_TRUE(queue.push({}, "b"));
    ASSERT_EQ(TakeAll(queue), (std::vector<std::string>{"a", "b"}));
  }
}

// Four threads put while the taker takes: every line is either taken once,
// whole and in its thread's order, or counted as dropped.
TEST(LineQueue, ManyThreadsPutWhileOneTakes) {
  constexpr int Threads = 4;
  constexpr int PerThread = 5000;
  LineQueue queue(16);
  std::atomic<int> finished{0};
  std::vector<std::thread> putters;
  for (int t = 0; t < Threads; ++t) {
    putters.emplace_back([&queue, &finished, t] {
      for (int i = 0; i < PerThread; ++i) queue.push({}, std::to_string(t) + ":" + std::to_string(i));
      finished.fetch_add(1);
    });
  }
  std::vector<int> next(Threads, 0);
  std::size_t taken = 0;
  QueuedLine line;
  bool inOrder = true;
  bool whole = true;
  const auto take = [&] {
    while (queue.pop(line)) {
      ++taken;
      const std::string text(line.text());
      const auto colon = text.find(':');
      if (colon == std::string::npos) {
        whole = false;
        continue;
      }
      const int t = std::stoi(text.substr(0, colon));
      const int i = std::stoi(text.substr(colon + 1));
      if (t < 0 || t >= Threads || i < next[static_cast<std::size_t>(t)]) inOrder = false;
      else next[static_cast<std::size_t>(t)] = i + 1;
    }
  };
  while (finished.load() < Threads) {
    take();
    std::this_thread::yield();
  }
  for (auto& p : putters) p.join();
  take();
  EXPECT_TRUE(whole);
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(taken + queue.dropped(), static_cast<std::size_t>(Threads * PerThread));
}

}  // namespace
