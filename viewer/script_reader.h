// The script interpreter without the toolkit: reading and splitting command
// lines, the log's lines, the number and colour parses, and the command
// table. What a command does to the window (drawing, saving, closing,
// sleeping) goes through ScriptEffects, so the same table runs against the
// real canvas or against a recorder in tests and fuzzing. The view state
// (background, magnification, rotation) is changed directly.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// One command line: the word before the first SPACE and the texts between
// the following SPACEs (possibly empty).
struct ScriptLine {
  std::string command;
  std::vector<std::string> arguments;
};

// What the commands need from the window.
class ScriptEffects {
 public:
  virtual ~ScriptEffects() = default;
  virtual void Render() = 0;                               // draw and present one frame
  virtual void SaveImage(const std::string& fileName) = 0;  // PNG, no questions asked
  virtual void UpdateProjection() = 0;                     // viewport and projection from the window
  virtual void Close() = 0;                                // close the main window
  virtual void Sleep(int milliseconds) = 0;
};

// Drops TAB, LF, CR and SPACE, and ";" through the end of its line, until
// another character comes. Returns false when the input is exhausted or has
// failed, so that no command line follows.
bool SkipScriptBlanks(std::istream& in);

// Skips blanks and comments, then reads the rest of the line up to LF (the
// LF consumed; a CR right before it dropped too). Returns false when no line
// is left.
bool ReadScriptLine(std::istream& in, std::string& text);

// Splits at every SPACE: the command word, then one argument per SPACE.
ScriptLine SplitScriptLine(const std::string& text);

// The CMD line, the ARG lines and the empty line.
void WriteScriptLog(std::ostream& log, const ScriptLine& line);

// The longest number at the start of text (after white space), or
// defaultValue when none can be read or it is out of range.
int ReadIntArgument(const std::string& text, int defaultValue);
int ReadHexArgument(const std::string& text, int defaultValue);
float ReadFloatArgument(const std::string& text, float defaultValue);
double ReadDoubleArgument(const std::string& text, double defaultValue);

// The background's argument forms: one argument "#RRGGBB", "0xRRGGBB",
// "xRRGGBB" or a decimal int; three decimal ints. Any other count leaves rgb
// as it is. Returns whether rgb was set.
bool ParseScriptColor(const std::vector<std::string>& arguments, float rgb[3]);

// Runs one command (after its log lines) and writes its effect line.
// Returns false when the command ends the run. Before a command that can
// block or take long ("delay" that waits, "save", "paint", "show") the log
// is flushed, so that a run that is stopped there leaves its record behind.
bool RunScriptCommand(const ScriptLine& line, std::ostream& log, ScriptEffects& effects);

// Reads, logs and runs every command line of in until the input ends or a
// command ends the run; the log is flushed at the end.
void RunScriptStream(std::istream& in, std::ostream& log, ScriptEffects& effects);
