// Drives a text reader over arbitrary bytes with a mix of operations chosen
// by the input. Every operation must end, ReadWord must never write past the
// size it is given, nextChar must always be what the stream delivers next,
// and once everything is read every LF of the text must have been counted.
//
// Input layout: byte 0 gives the number k of operation bytes (k mod 32) that
// follow it; the remaining bytes are the text being read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "pointsets/message_stream.h"
#include "pointsets/text_reader.h"

namespace {

const char* const TEXTS[] = {"end", "a b", "", " \t", "BEGIN", "\xFF", ";", "x"};
const int TEXT_COUNT = sizeof TEXTS / sizeof TEXTS[0];

const int WORD_ROOM = 8;
const int GUARD_COUNT = 8;
const char GUARD_BYTE = '\x5A';

void Check(bool ok) {
  if (!ok) std::abort();
}

void CheckNextChar(TextReader& reader) {
  Check(reader.nextChar >= -1 && reader.nextChar <= 255);
  Check(reader.nextChar == reader.input->peek());
}

void RunOperation(TextReader& reader, uint8_t op) {
  int arg = op >> 4;
  switch (op % 10) {
    case 0:
      reader.SkipLine();
      break;
    case 1:
      reader.SkipBlanks();
      Check(!TextReader::IsBlank(reader.nextChar) && reader.nextChar != ';');
      break;
    case 2: {
      int c = reader.Peek();
      Check(c == reader.nextChar);
      break;
    }
    case 3: {
      int c = reader.Get();
      Check(c == -1 || (c >= 0 && c <= 255 && !TextReader::IsBlank(c)));
      break;
    }
    case 4:
      reader.ReadInt(arg, op & 16);
      break;
    case 5: {
      char buffer[WORD_ROOM + GUARD_COUNT];
      std::memset(buffer, GUARD_BYTE, sizeof buffer);
      int size = 1 + arg % WORD_ROOM;
      int result = reader.ReadWord(buffer, size);
      Check(result >= 1 && result <= size);
      Check(buffer[result - 1] == '\0');
      for (int i = size; i < WORD_ROOM + GUARD_COUNT; ++i)
        Check(buffer[i] == GUARD_BYTE);
      break;
    }
    case 6: {
      // No buffer: any size, zero and negative ones included.
      int size = arg - 4;
      int result = reader.ReadWord(nullptr, size);
      Check(result >= 1 && (size < 1 ? result == 1 : result <= size));
      break;
    }
    case 7: {
      int result = reader.Expect(TEXTS[arg % TEXT_COUNT]);
      Check(result == 0 || result == -1);
      break;
    }
    case 8:
      Check(reader.GetStatus() == 13);
      Check(reader.GetLineNumber() >= 1);
      break;
    default:
      Check(TextReader::IsBlank(op) == (op == 9 || op == 10 || op == 13 || op == 32));
      break;
  }
  CheckNextChar(reader);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  size_t opCount = data[0] % 32;
  if (opCount > size - 1) opCount = size - 1;
  const uint8_t* ops = data + 1;
  std::string text(reinterpret_cast<const char*>(data + 1 + opCount),
                   size - 1 - opCount);

  // Mismatch messages go to a string, not to the console.
  static std::ostringstream messages;
  messages.str("");
  std::ostream* savedConsole = messageStream4.consoleStream;
  messageStream4.consoleStream = &messages;

  std::istringstream in(text);
  TextReader reader(in);
  CheckNextChar(reader);
  if (opCount > 0) {
    // Some operations consume nothing, so the script runs a bounded number
    // of steps rather than to the end of the text.
    size_t steps = 4 * (text.size() + 1);
    for (size_t i = 0; i < steps; ++i) RunOperation(reader, ops[i % opCount]);
  }
  // Read everything that is left; each word is at least one character.
  while (reader.Peek() != -1) Check(reader.ReadWord(nullptr, 2) == 2);
  size_t lfCount = 0;
  for (char c : text) lfCount += c == '\n';
  Check(reader.GetLineNumber() == static_cast<int>(1 + lfCount));

  const std::string written = messages.str();
  Check(written.empty() || written.compare(0, 12, "Error (line ") == 0);
  reader.Close();
  Check(reader.GetStatus() == 0);
  messageStream4.consoleStream = savedConsole;
  return 0;
}
