// The diagnostic log on the simulated output: off it keeps nothing; on, the
// lines reach the file stamped with the time they were written; the file
// stays within its bound; a full queue or a failed write drops lines,
// counted and reported, and never stops the one who writes.
#include "trace/diagnostic_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/sim_log_output.h"

namespace {

using quorvane::sim::SimLogOutput;
using quorvane::trace::DiagnosticLog;
using Lines = std::vector<std::string>;

const std::string Path = "C:\\Games\\Quorvane\\Quorvane.log";
const std::string Previous = Path + ".1";

// The texts of a file's lines, without their stamps; every line must carry one.
Lines Texts(const std::optional<std::string>& file) {
  Lines texts;
  if (!file) return texts;
  std::size_t at = 0;
  while (at < file->size()) {
    const std::size_t end = file->find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    if (end == std::string::npos) break;
    const std::string line = file->substr(at, end - at);
    EXPECT_GE(line.size(), 24u) << line;
    EXPECT_EQ(line[4], '-') << line;
    EXPECT_EQ(line[23], ' ') << line;
    texts.push_back(line.size() > 24 ? line.substr(24) : "");
    at = end + 2;
  }
  return texts;
}

class DiagnosticLogTest : public ::testing::Test {
 protected:
  void make(DiagnosticLog::Limits limits = {}) { log = std::make_unique<DiagnosticLog>(output, Path, limits); }
  Lines written() const { return Texts(output.file(Path)); }

  SimLogOutput output;
  std::unique_ptr<DiagnosticLog> log = std::make_unique<DiagnosticLog>(output, Path);
};

TEST_F(DiagnosticLogTest, OffByDefaultItKeepsNothing) {
  EXPECT_FALSE(log->on());
  log->write("hook installed");
  EXPECT_FALSE(output.writerRunning()) << "no thread of its own while off";
  EXPECT_FALSE(output.writerWoken());
  EXPECT_FALSE(output.runWriter());
  EXPECT_TRUE(output.files.empty());
  log.reset();
  EXPECT_TRUE(output.files.empty()) << "not even at the end";
  EXPECT_EQ(output.appendCalls, 0);
}

TEST_F(DiagnosticLogTest, OnItWritesEachLineWithTheTimeItWasWritten) {
  log->setOn(true);
  ASSERT_TRUE(log->on());
  output.time = {2026, 3, 14, 9, 26, 53, 589};
  log->write("hook installed");
  output.time = {2026, 12, 1, 23, 5, 7, 40};
  log->write("gate open for C:\\Games\\war3.exe");
  EXPECT_TRUE(output.writerWoken()) << "a line wakes the writer";
  EXPECT_FALSE(output.file(Path)) << "nothing reaches the file on the writing thread";
  output.time = {2027, 1, 1, 0, 0, 0, 0};  // the writer runs later
  ASSERT_TRUE(output.runWriter());
  const std::string file = *output.file(Path);
  EXPECT_NE(file.find("2026-03-14 09:26:53.589 hook installed\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("2026-12-01 23:05:07.040 gate open for C:\\Games\\war3.exe\r\n"), std::string::npos) << file;
  EXPECT_EQ(written(), (Lines{"log started", "hook installed", "gate open for C:\\Games\\war3.exe"}));
}

TEST_F(DiagnosticLogTest, OffAgainItWritesWhatWasQueuedAndThenNothing) {
  log->setOn(true);
  log->write("before");
  log->setOn(false);
  EXPECT_FALSE(output.writerRunning()) << "the writer ended";
  EXPECT_EQ(written(), (Lines{"log started", "before", "log stopped"})) << "written as the writer ended";
  log->write("after");
  EXPECT_FALSE(output.runWriter());
  log->setOn(true);
  log->write("again");
  output.runWriter();
  EXPECT_EQ(written(), (Lines{"log started", "before", "log stopped", "log started", "again"}))
      << "appended to the same file";
}

TEST_F(DiagnosticLogTest, AtTheEndALogThatIsOnWritesWhatIsQueued) {
  log->setOn(true);
  log->write("last words");
  log.reset();
  EXPECT_EQ(written(), (Lines{"log started", "last words", "log stopped"}));
  EXPECT_FALSE(output.writerRunning());
}

TEST_F(DiagnosticLogTest, AWriterThatCannotStartLeavesTheLogOff) {
  output.failStart = true;
  log->setOn(true);
  EXPECT_FALSE(log->on());
  log->write("lost");
  EXPECT_TRUE(output.files.empty());
}

TEST_F(DiagnosticLogTest, ALongLineIsCutAndMarked) {
  log->setOn(true);
  log->write(std::string(600, 'x'));
  output.runWriter();
  EXPECT_EQ(written().back(), std::string(quorvane::trace::QueuedLine::MaxBytes, 'x') + "...");
}

// Each line is 24 stamp bytes, its text and CR LF.
constexpr std::uint64_t LineBytes(std::size_t text) { return 24 + text + 2; }

TEST_F(DiagnosticLogTest, TheFileStartsAfreshPastItsLimitKeepingOnePreviousFile) {
  // Room for four lines of ten characters ("line 00000").
  make({.fileBytes = 4 * LineBytes(10), .queuedLines = 64});
  log->setOn(true);  // "log started" is shorter
  Lines all{"log started"};
  for (int i = 0; i < 22; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "line %05d", i);
    all.emplace_back(text);
    log->write(text);
    // Every few lines the writer runs, as it would when woken.
    if (i % 3 == 2) output.runWriter();
    ASSERT_LE(output.file(Path).value_or("").size(), 4 * LineBytes(10));
    ASSERT_LE(output.file(Previous).value_or("").size(), 4 * LineBytes(10));
  }
  output.runWriter();
  ASSERT_EQ(output.files.size(), 2u) << "the file and one previous one, no more";
  // The newest lines are in the file, the ones just before in the previous file.
  const Lines current = written();
  const Lines previous = Texts(output.file(Previous));
  Lines both = previous;
  both.insert(both.end(), current.begin(), current.end());
  ASSERT_LE(both.size(), all.size());
  EXPECT_EQ(both, Lines(all.end() - static_cast<std::ptrdiff_t>(both.size()), all.end()));
  EXPECT_EQ(previous.size(), 4u) << "a previous file is a full one";
  EXPECT_GE(current.size(), 1u);
}

TEST_F(DiagnosticLogTest, ALargeFileFromAnEarlierRunIsKeptAsThePreviousOne) {
  const std::string earlier(1000, 'e');
  output.files[Path] = earlier;
  output.files[Previous] = "older";
  make({.fileBytes = 1024});
  log->setOn(true);
  output.runWriter();
  EXPECT_EQ(output.file(Previous), earlier) << "the older previous file makes room";
  EXPECT_EQ(written(), (Lines{"log started"}));
}

TEST_F(DiagnosticLogTest, AFullQueueDropsLinesWithoutWaitingAndTheFileSaysHowMany) {
  make({.queuedLines = 4});
  log->setOn(true);  // "log started" takes a slot
  output.time = {2026, 5, 6, 7, 8, 9, 10};
  // The writer does not run meanwhile: each write returns at once all the same.
  for (int i = 0; i < 10; ++i) log->write("burst " + std::to_string(i));
  EXPECT_EQ(log->dropped(), 7u);
  output.time = {2026, 5, 6, 7, 8, 9, 500};
  output.runWriter();
  EXPECT_EQ(written(), (Lines{"log started", "burst 0", "burst 1", "burst 2", "lines dropped: 7"}));
  EXPECT_NE(output.file(Path)->find("2026-05-06 07:08:09.500 lines dropped: 7"), std::string::npos)
      << "the count is stamped when it is written";
  // Told once: the next round adds only new losses.
  log->write("calm");
  output.runWriter();
  EXPECT_EQ(written().back(), "calm");
  for (int i = 0; i < 6; ++i) log->write("again " + std::to_string(i));
  output.runWriter();
  EXPECT_EQ(written().back(), "lines dropped: 2");
  EXPECT_EQ(log->dropped(), 9u);
}

TEST_F(DiagnosticLogTest, AFailedWriteDropsItsLinesAndTheNextWriteSaysHowMany) {
  log->setOn(true);
  output.failAppends = true;
  log->write("one");
  log->write("two");
  EXPECT_NO_THROW(output.runWriter());
  EXPECT_FALSE(output.file(Path));
  EXPECT_EQ(log->dropped(), 3u) << "\"log started\" too";
  log->write("three");
  output.runWriter();
  EXPECT_EQ(log->dropped(), 4u);
  output.failAppends = false;
  log->write("four");
  output.runWriter();
  EXPECT_EQ(written(), (Lines{"four", "lines dropped: 4"}));
  EXPECT_TRUE(log->on()) << "a failure does not switch the log off";
}

TEST_F(DiagnosticLogTest, AFullFileThatCannotBeRenamedTakesNoMoreLines) {
  make({.fileBytes = 3 * LineBytes(11)});
  log->setOn(true);
  output.runWriter();
  output.failReplaces = true;
  for (const char* text : {"first line.", "second line", "third line."}) log->write(text);
  output.runWriter();
  EXPECT_EQ(written(), (Lines{"log started", "first line.", "second line"}));
  EXPECT_LE(output.file(Path)->size(), 3 * LineBytes(11)) << "the bound holds";
  EXPECT_EQ(log->dropped(), 1u);
  output.failReplaces = false;
  log->write("fourth line");
  output.runWriter();
  EXPECT_EQ(Texts(output.file(Previous)), (Lines{"log started", "first line.", "second line"}));
  EXPECT_EQ(written(), (Lines{"fourth line", "lines dropped: 1"}));
}

}  // namespace
