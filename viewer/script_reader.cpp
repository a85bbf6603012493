/*
 * Reads a viewer script line by line, logs each command with its arguments and carries it out.
 * RunScriptStream drives the loop: a line is read, split at spaces, logged, then matched against
 * the command table. Commands change the shared view state directly, while drawing, saving,
 * waiting and closing go through the ScriptEffects object, so this code needs no window. Changing
 * the colour or the rotation draws nothing by itself; the script has to ask for a frame with
 * paint, show or save.
 */
#include "viewer/script_reader.h"

#include <limits>
#include <locale>
#include <sstream>

#include "viewer/view_state.h"

// Skips blank lines, indentation and comments, and returns true with the stream at the first
// character of a command. A semicolon starts a comment only here; later in a line it is ordinary
// text.
bool SkipScriptBlanks(std::istream& in) {
  for (;;) {
    int c = in.peek();  // EOF also on a stream that has failed
    if (c == std::char_traits<char>::eof()) return false;
    if (c == '\t' || c == '\n' || c == '\r' || c == ' ') {
      in.get();
    } else if (c == ';') {
      in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    } else {
      return true;
    }
  }
}

// On success the text is never empty, because the skip stopped at a character that is neither a
// blank nor a line end. False means the input is used up.
bool ReadScriptLine(std::istream& in, std::string& text) {
  text.clear();
  if (!SkipScriptBlanks(in)) return false;
  std::getline(in, text);
  // Only a CR that the LF follows belongs to the line end; a last line
  // without LF keeps its characters.
  const bool endedByLineFeed = !in.eof();
  if (endedByLineFeed && !text.empty() && text.back() == '\r') text.pop_back();
  return true;
}

// Each single space separates, so two in a row yield an empty argument: "rotate  5" gives "" and
// "5", and the 5 becomes the second angle. Tabs do not separate.
ScriptLine SplitScriptLine(const std::string& text) {
  ScriptLine line;
  std::string::size_type space = text.find(' ');
  line.command = text.substr(0, space);
  while (space != std::string::npos) {
    const std::string::size_type next = text.find(' ', space + 1);
    const std::string::size_type length = next == std::string::npos ? std::string::npos : next - space - 1;
    line.arguments.push_back(text.substr(space + 1, length));
    space = next;
  }
  return line;
}

void WriteScriptLog(std::ostream& log, const ScriptLine& line) {
  log << "CMD = '" << line.command << "'\n";
  for (std::size_t i = 0; i < line.arguments.size(); ++i) {
    log << "ARG [" << i << "] = '" << line.arguments[i] << "'\n";
  }
  log << '\n';
}

namespace {

// Formatted extraction in the classic locale; a failed read, an out-of-range
// number included, keeps the default.
template <typename T>
T ReadArgument(const std::string& text, T defaultValue, std::ios_base& (*base)(std::ios_base&)) {
  std::istringstream stream(text);
  stream.imbue(std::locale::classic());
  T value;
  stream >> base >> value;
  // Only the start of the text has to be a number: "12abc" reads as 12, while "abc" and an empty
  // text give the default.
  return stream.fail() ? defaultValue : value;
}

// Just the low eight bits count, so 255 gives 1.0, 256 gives 0 and -1 gives 1.0.
float ColorComponent(int value) { return static_cast<float>(value & 255) / 255.0f; }

}  // namespace

int ReadIntArgument(const std::string& text, int defaultValue) {
  return ReadArgument<int>(text, defaultValue, std::dec);
}

int ReadHexArgument(const std::string& text, int defaultValue) {
  return ReadArgument<int>(text, defaultValue, std::hex);
}

float ReadFloatArgument(const std::string& text, float defaultValue) {
  return ReadArgument<float>(text, defaultValue, std::dec);
}

double ReadDoubleArgument(const std::string& text, double defaultValue) {
  return ReadArgument<double>(text, defaultValue, std::dec);
}

// Takes one packed number or three decimal components; with another argument count it returns
// false and leaves rgb untouched. "0xFF8000" loses its 0, is read as hex after the x, and splits
// into 255, 128 and 0, that is 1.0, about 0.5 and 0. Without an x or # the number is decimal, so
// "255" is pure blue.
bool ParseScriptColor(const std::vector<std::string>& arguments, float rgb[3]) {
  if (arguments.size() == 1) {
    std::string text = arguments[0];
    std::string::size_type start = 0;
    if (start < text.size() && text[start] == '0') ++start;
    int value = 0;
    if (start < text.size() && (text[start] == 'x' || text[start] == '#')) {
      value = ReadHexArgument(text.substr(start + 1), 0);
    } else {
      value = ReadIntArgument(text.substr(start), 0);
    }
    rgb[0] = ColorComponent(value >> 16);
    rgb[1] = ColorComponent(value >> 8);
    rgb[2] = ColorComponent(value);
    return true;
  }
  if (arguments.size() == 3) {
    for (int i = 0; i < 3; ++i) rgb[i] = ColorComponent(ReadIntArgument(arguments[i], 0));
    return true;
  }
  return false;
}

// Returns false only for the closing commands, which end the run. An unknown command or an
// unsuitable argument count does nothing and lets the script go on.
bool RunScriptCommand(const ScriptLine& line, std::ostream& log, ScriptEffects& effects) {
  const std::string& command = line.command;
  const std::vector<std::string>& arguments = line.arguments;

  if (command == "save") {
    if (!arguments.empty()) {
      log << "* Saving PNG to '" << arguments[0] << "'\n";
      log.flush();
      // Draw first: the save is meant to pick up the frame that this call leaves in the back
      // buffer.
      effects.Render();
      effects.SaveImage(arguments[0]);
    }
  } else if (command == "bgcolor" || command == "background") {
    ParseScriptColor(arguments, backgroundColor);
    log << "* Background color: " << static_cast<double>(backgroundColor[0]) << ", "
        << static_cast<double>(backgroundColor[1]) << ", " << static_cast<double>(backgroundColor[2])
        << '\n';
  } else if (command == "magnification") {
    if (arguments.size() == 1) {
      // The zero becomes the default of the next read, so an unreadable argument resets the
      // exponent instead of keeping the old one.
      magnificationExponent = 0;
      magnificationExponent = ReadDoubleArgument(arguments[0], magnificationExponent);
      log << "* Magnification exponent: " << magnificationExponent << '\n';
      effects.UpdateProjection();
    }
  } else if (command == "reset") {
    if (arguments.size() == 1 && arguments[0] == "rotation") {
      ResetRotation();
      log << "* Resetting rotation.\n";
    }
  } else if (command == "rotate") {
    float a = 0;
    float b = 0;
    if (arguments.size() >= 1) a = ReadFloatArgument(arguments[0], a);
    if (arguments.size() >= 2) b = ReadFloatArgument(arguments[1], b);
    // A missing, unreadable or zero angle makes no turn; the horizontal turn comes before the
    // vertical one.
    if (a != 0) RotateView(1, 0, a);
    if (b != 0) RotateView(0, 1, b);
    log << "* Rotation: " << static_cast<double>(a) << ", " << static_cast<double>(b) << '\n';
  } else if (command == "delay") {
    // 100 applies when the argument is missing or unreadable; zero or a negative number skips the
    // wait.
    int milliseconds = 100;
    if (!arguments.empty()) milliseconds = ReadIntArgument(arguments[0], milliseconds);
    if (milliseconds > 0) {
      log.flush();
      effects.Sleep(milliseconds);
    }
  } else if (command == "paint" || command == "show") {
    log.flush();
    effects.Render();
  } else if (command == "quit" || command == "close" || command == "exit") {
    effects.Close();
    return false;
  }
  return true;
}

void RunScriptStream(std::istream& in, std::ostream& log, ScriptEffects& effects) {
  // The classic locale keeps a decimal point and ungrouped digits in the log, whatever the user's
  // settings.
  log.imbue(std::locale::classic());
  std::string text;
  while (ReadScriptLine(in, text)) {
    const ScriptLine line = SplitScriptLine(text);
    WriteScriptLog(log, line);
    if (!RunScriptCommand(line, log, effects)) break;
  }
  log.flush();
}
