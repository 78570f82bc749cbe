#include "batch/batch.h"

#include <iostream>

#include "batch/analysis_commands.h"
#include "batch/batch_command.h"
#include "batch/compare_commands.h"

namespace orv {

namespace {
// Every command of the command line, in the order `--help` lists them.
const BatchCommand* const Commands[] = {&ScheduleCommand(), &SolveCommand(), &PayoffCommand(),
                                        &CompareCommand()};
}  // namespace

void AddBatchCommands(CLI::App& app) {
  for (const BatchCommand* c : Commands) {
    CLI::App* command = app.add_subcommand(c->name, c->description);
    // Unknown arguments are refused by the command itself, with its own exit status.
    command->allow_extras();
    c->define(*command);
  }
}

int RunBatchCommand(const CLI::App& app) {
  return RunBatchCommand(app, std::cout, std::cerr);
}

int RunBatchCommand(const CLI::App& app, std::ostream& out, std::ostream& err) {
  for (const BatchCommand* c : Commands) {
    const CLI::App* command = app.get_subcommand(c->name);
    if (command->parsed()) return c->run(*command, out, err);
  }
  return -1;
}

int RefuseInput(std::ostream& err, std::string_view command, std::string_view text) {
  err << "orvantis " << command << ": " << text << '\n';
  return BadInputStatus;
}

void AddFieldOption(CLI::App& command, const std::string& name, const std::string& help) {
  command.add_option(name, CLI::callback_t{}, help)
      ->type_name("TEXT")
      ->expected(0, 1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

void AddJsonFlag(CLI::App& command) {
  // CLI11 takes a flag's description only as a named string.
  const std::string help = "Write one JSON object";
  command.add_flag("--json", help);
}

bool WantsJson(const CLI::App& command) {
  return command.count("--json") > 0;
}

std::string OptionText(const CLI::App& command, const std::string& name,
                       const std::string& absent) {
  const CLI::Option* option = command.get_option(name);
  if (option->count() == 0) return absent;
  const CLI::results_t& results = option->results();
  return results.empty() ? "" : results.back();
}

std::string UnknownArguments(const CLI::App& command) {
  std::vector<std::string> extras = command.remaining();
  if (extras.empty()) return "";
  std::string text = extras.size() == 1 ? "unknown argument:" : "unknown arguments:";
  for (const std::string& e : extras) text += " " + e;
  return text;
}

}  // namespace orv
