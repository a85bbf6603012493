/*
 * Points MessageStream objects at in-memory buffers and compares what arrives, in which order and
 * how often it is flushed. Each JournalBuf keeps its own text but reports its flushes to a journal
 * that targets can share, so one vector comparison settles the order across console and log.
 * Streams built by a test get their targets through public fields before the first item is sent.
 * The last test watches destruction to tell an owned log file from a borrowed one.
 */
#include "pointsets/message_stream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// A stream buffer that records what it receives and every flush, into a
// journal shared by several targets so that their order shows.
class JournalBuf : public std::streambuf {
 public:
  JournalBuf(const std::string& name, std::vector<std::string>* journal)
      : name(name), journal(journal) {}
  std::string text;

 protected:
  // No put area is set, so the base class hands characters over one at a time and none wait in a
  // hidden buffer. The result is eof only when eof came in, which an ostream takes as failure.
  int overflow(int c) override {
    if (c != traits_type::eof()) {
      text += char(c);
      pending += char(c);
    }
    return c;
  }
  // Reached through ostream::flush. The entry holds just the characters since the previous flush,
  // because pending is emptied here while text keeps the whole output. A result of -1 would set
  // badbit on the stream.
  int sync() override {
    journal->push_back(name + ":" + pending + "|flush");
    pending.clear();
    return 0;
  }

 private:
  std::string name, pending;
  std::vector<std::string>* journal;
};

TEST(MessageStream, TheSixStreamsAndTheirSettings) {
  struct Case {
    const MessageStream* stream;
    bool toConsole, flushAfterItem;
  } cases[] = {{&messageStream0, false, false}, {&messageStream1, false, true},
               {&messageStream2, false, true},  {&messageStream3, true, true},
               {&messageStream4, true, true},   {&messageStream5, true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.stream->toConsole, c.toConsole);
    EXPECT_EQ(c.stream->flushAfterItem, c.flushAfterItem);
    EXPECT_FALSE(c.stream->toLogFile);
    EXPECT_EQ(c.stream->consoleStream, &std::cout);
    EXPECT_EQ(c.stream->logFile, nullptr);
    EXPECT_FALSE(c.stream->logFileBorrowed);
  }
}

TEST(MessageStream, EachItemIsFlushedAtOnceWhenAsked) {
  std::vector<std::string> journal;
  JournalBuf console("console", &journal);
  std::ostream consoleStream(&console);
  MessageStream stream(true, true);
  stream.consoleStream = &consoleStream;
  stream << "(Using " << 131 << ' ' << "points.)\n";
  EXPECT_EQ(console.text, "(Using 131 points.)\n");
  EXPECT_EQ(journal, (std::vector<std::string>{"console:(Using |flush", "console:131|flush",
                                               "console: |flush",
                                               "console:points.)\n|flush"}));
}

TEST(MessageStream, ConsoleComesFirstThenTheLogFile) {
  std::vector<std::string> journal;
  JournalBuf console("console", &journal), log("log", &journal);
  std::ostream consoleStream(&console), logStream(&log);
  MessageStream stream(true, true);
  stream.consoleStream = &consoleStream;
  stream.toLogFile = true;
  stream.logFile = &logStream;
  stream.logFileBorrowed = true;
  stream << "a" << 7 << std::endl;
  // std::endl flushes by itself, and the item is flushed once more.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "console:a|flush", "log:a|flush", "console:7|flush",
                         "log:7|flush", "console:\n|flush", "console:|flush",
                         "log:\n|flush", "log:|flush"}));
}

TEST(MessageStream, TargetsThatAreOffReceiveNothing) {
  struct Case {
    bool toConsole, flushAfterItem, toLogFile, attachLog;
    const char* console;
    const char* log;
    // Two items are sent, so a target in use gets two flushes when flushAfterItem is set and none
    // otherwise.
    size_t flushes;
  } cases[] = {
      {false, false, false, false, "", "", 0},
      {false, true, false, false, "", "", 0},
      {false, true, true, false, "", "", 0},  // log wanted, none attached
      {true, true, true, false, "x1", "", 2},
      {true, false, false, false, "x1", "", 0},
      {false, false, true, true, "", "x1", 0},
      {true, true, false, true, "x1", "", 2},  // a log attached but off
  };
  for (const Case& c : cases) {
    std::vector<std::string> journal;
    JournalBuf console("console", &journal), log("log", &journal);
    std::ostream consoleStream(&console), logStream(&log);
    MessageStream stream(c.toConsole, c.flushAfterItem);
    stream.consoleStream = &consoleStream;
    stream.toLogFile = c.toLogFile;
    if (c.attachLog) {
      stream.logFile = &logStream;
      stream.logFileBorrowed = true;
    }
    stream << "x" << 1;
    EXPECT_EQ(console.text, c.console);
    EXPECT_EQ(log.text, c.log);
    EXPECT_EQ(journal.size(), c.flushes);
  }
}

TEST(MessageStream, ItemsOfStream4ReachStandardOutputAtOnce) {
  std::vector<std::string> journal;
  JournalBuf console("console", &journal);
  // messageStream4 writes to std::cout, so swapping that stream's buffer is enough to catch its
  // output. The old buffer has to return before console goes out of scope, or std::cout would keep
  // a dangling pointer.
  std::streambuf* old = std::cout.rdbuf(&console);
  messageStream4 << "seen";
  std::cout.rdbuf(old);
  EXPECT_EQ(journal, (std::vector<std::string>{"console:seen|flush"}));
}

// Tells when it is destroyed.
class WatchedStream : public std::ostringstream {
 public:
  explicit WatchedStream(bool* destroyed) : destroyed(destroyed) {}
  ~WatchedStream() override { *destroyed = true; }

 private:
  bool* destroyed;
};

TEST(MessageStream, OwnedLogFileIsDeletedBorrowedOneOutlivesTheStream) {
  bool ownedGone = false, borrowedGone = false;
  WatchedStream* owned = new WatchedStream(&ownedGone);
  WatchedStream borrowed(&borrowedGone);
  {
    // The inner block ends both streams while the flags and borrowed still live, so the effect of
    // their destructors can be read afterwards. The stream a takes over owned, which must not be
    // touched after the block.
    MessageStream a(false, true), b(false, true);
    a.toLogFile = b.toLogFile = true;
    a.logFile = owned;
    b.logFile = &borrowed;
    b.logFileBorrowed = true;
    a << "owned";
    b << "borrowed";
  }
  EXPECT_TRUE(ownedGone);
  EXPECT_FALSE(borrowedGone);
  borrowed << " still open";
  EXPECT_EQ(borrowed.str(), "borrowed still open");
}

}  // namespace
