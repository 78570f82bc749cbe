// The command-line commands (`orvantis schedule`, ...): the loan arithmetic without the
// full-screen program, for scripts and spreadsheets. The program's command-line parser
// gets every command as a subcommand; after parsing, the chosen one runs.
#pragma once

#include <iosfwd>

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

}  // namespace orv
