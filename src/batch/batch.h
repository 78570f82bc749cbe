// The command-line commands (`orvantis schedule`, ...): the loan arithmetic without the
// full-screen program, for scripts and spreadsheets. The program's command-line parser
// gets every command as a subcommand; after parsing, the chosen one runs.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace orv {

// Registers every command as a subcommand of the program's parser.
void AddBatchCommands(CLI::App& app);

// Runs the command chosen on the parsed command line and gives its exit status: 0 done,
// 2 bad input (one line on `err`, nothing computed). -1 when no command was chosen.
int RunBatchCommand(const CLI::App& app);
int RunBatchCommand(const CLI::App& app, std::ostream& out, std::ostream& err);

// The name of the command a mistyped word most likely meant, or "" when none is close.
std::string NearestBatchCommand(std::string_view word);

// A text safe to write as one line on a terminal: control characters (an escape
// sequence, a newline) and bytes that are not UTF-8 are shown escaped, as \x1b or \n.
std::string PrintableText(std::string_view text);

}  // namespace orv
