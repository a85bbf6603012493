// Message streams: small output channels that pass every item on to the
// console and, when one is attached, to a log file, flushing after each item
// where asked to. Only messageStream4 is ever written to, and only by point
// sets that are not quiet and by the text reader.
#pragma once

#include <iostream>
#include <ostream>

class MessageStream {
 public:
  MessageStream(bool toConsole, bool flushAfterItem)
      : toConsole(toConsole), toLogFile(false), flushAfterItem(flushAfterItem),
        consoleStream(&std::cout), logFile(nullptr), logFileBorrowed(false) {}
  ~MessageStream() {
    if (logFile && !logFileBorrowed) delete logFile;
  }
  MessageStream(const MessageStream&) = delete;
  MessageStream& operator=(const MessageStream&) = delete;

  // Console first; each target is written and flushed before the next.
  template <typename Item>
  MessageStream& operator<<(const Item& item) {
    if (toConsole) {
      *consoleStream << item;
      if (flushAfterItem) consoleStream->flush();
    }
    if (toLogFile && logFile) {
      *logFile << item;
      if (flushAfterItem) logFile->flush();
    }
    return *this;
  }
  // Manipulators such as std::endl.
  MessageStream& operator<<(std::ostream& (*manipulator)(std::ostream&)) {
    if (toConsole) {
      manipulator(*consoleStream);
      if (flushAfterItem) consoleStream->flush();
    }
    if (toLogFile && logFile) {
      manipulator(*logFile);
      if (flushAfterItem) logFile->flush();
    }
    return *this;
  }

  bool toConsole;
  bool toLogFile;
  bool flushAfterItem;
  std::ostream* consoleStream;
  std::ostream* logFile;
  bool logFileBorrowed;
};

extern MessageStream messageStream0;
extern MessageStream messageStream1;
extern MessageStream messageStream2;
extern MessageStream messageStream3;
extern MessageStream messageStream4;
extern MessageStream messageStream5;
