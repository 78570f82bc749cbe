// The program's command line and the command-line commands (`orvantis schedule`, ...):
// the loan arithmetic without the full-screen program, for scripts and spreadsheets. The
// first word picks a command; without one, the words are the full-screen program's.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// What the command line gives the full-screen program.
struct ProgramArguments {
  std::vector<std::string> words;        // the words left after the options (the one taken is /M)
  bool monochrome = false;               // -m, --monochrome
  std::string printer;                   // --printer DEST, or ""
  std::string paper = "letter";          // --paper, in lower case
  std::vector<std::string> directories;  // -C, --directory DIR, in order
};

// Runs the command line as main gets it: a command, `help`, --help or --version, and
// gives the exit status (a refusal is one line on standard error); -1 when the
// full-screen program is to run, with `program` filled. A command, and the full-screen
// program, run in the data directory (data_directory.h).
int RunCommandLine(int argc, const char* const argv[], ProgramArguments& program);

// Runs the command named by the first of `args` (or `help`) with the streams given, and
// gives its exit status: 0 done, 2 bad input (one line on `err`, nothing computed). -1
// when `args` name no command.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The name of the command a mistyped word most likely meant, or "" when none is close.
std::string NearestBatchCommand(std::string_view word);
// "unknown command 'WORD'" with the nearest command when one is close.
std::string UnknownCommandText(std::string_view word);
// Of `candidates`, the one a mistyped `word` most likely meant (it begins the same way,
// or is at most two edits away; leading dashes aside), or "" when none is close.
std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates);

// A text safe to write as one line on a terminal: control characters (an escape
// sequence, a newline) and bytes that are not UTF-8 are shown escaped, as \x1b or \n.
std::string PrintableText(std::string_view text);

}  // namespace orv
