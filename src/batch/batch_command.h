// What a command-line command provides: its name and description, the options it adds
// to its subcommand, and the run that reads them after parsing. The commands are listed
// in one table in batch.cpp; a new command is a new file and a line there.
#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace orv {

struct BatchCommand {
  const char* name;
  const char* description;
  void (*define)(CLI::App& command);
  int (*run)(const CLI::App& command, std::ostream& out, std::ostream& err);
  const char* example = nullptr;  // one command line, shown by the command's --help
};

// Exit status for input the command refuses.
constexpr int BadInputStatus = 2;
// Exit status when a file cannot be read or the output cannot be written.
constexpr int FileFailureStatus = 1;

struct Refusal;

// Writes "orvantis <command>: <text>" as one line on `err`; gives BadInputStatus.
int RefuseInput(std::ostream& err, std::string_view command, std::string_view text);
// The same for a refused entry: "orvantis <command>: <option>: <message>".
int RefuseEntry(std::ostream& err, std::string_view command, const Refusal& refusal);

// Adds an option that takes the text of a form field. A value may be left out, as a
// field may be left blank; given twice, the last counts.
void AddFieldOption(CLI::App& command, const std::string& name, const std::string& help);
// Adds --json: one JSON object instead of text.
void AddJsonFlag(CLI::App& command);
bool WantsJson(const CLI::App& command);

// The text of a string option ("" when given without one), or `absent` when not given.
std::string OptionText(const CLI::App& command, const std::string& name,
                       const std::string& absent = "");

// A refusal for arguments the command does not know, or "" when there are none.
std::string UnknownArguments(const CLI::App& command);

const BatchCommand& ScheduleCommand();
const BatchCommand& ReportCommand();

// The loan options of `orvantis schedule` (its terms or --payment-file), for the commands
// that build the same schedule, and their entry into the loan state: 0, or the exit
// status after one line on `err`. `prepared`: the terms came from a payment file, whose
// payment stands.
void DefineScheduleTerms(CLI::App& command);
int EnterScheduleTerms(const CLI::App& command, std::string_view name, std::ostream& err,
                       bool& prepared);
const BatchCommand& PdfCommand();

}  // namespace orv
