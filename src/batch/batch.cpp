#include "batch/batch.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <vector>

#include "batch/analysis_commands.h"
#include "batch/batch_command.h"
#include "batch/compare_commands.h"
#include "batch/entry_text.h"
#include "batch/utf8.h"
#include "loan/messages.h"

namespace orv {

namespace {
// Every command of the command line, in the order `--help` lists them.
const BatchCommand* const Commands[] = {&ScheduleCommand(), &SolveCommand(),  &PayoffCommand(),
                                        &CompareCommand(),  &ReportCommand(), &PdfCommand()};
}  // namespace

void AddBatchCommands(CLI::App& app) {
  for (const BatchCommand* c : Commands) {
    CLI::App* command = app.add_subcommand(c->name, c->description);
    // Unknown arguments are refused by the command itself, with its own exit status.
    command->allow_extras();
    if (c->example != nullptr) command->footer(std::string("Example:\n  ") + c->example);
    c->define(*command);
  }
}

int RunBatchCommand(const CLI::App& app) {
  // Nothing of the program mixes C stdio with std::cout on standard output, so std::cout
  // keeps a buffer of its own instead of handing every piece of a row to stdio.
  std::ios::sync_with_stdio(false);
  return RunBatchCommand(app, std::cout, std::cerr);
}

int RunBatchCommand(const CLI::App& app, std::ostream& out, std::ostream& err) {
  for (const BatchCommand* c : Commands) {
    const CLI::App* command = app.get_subcommand(c->name);
    if (!command->parsed()) continue;
    // However large an input, running out of memory is one line, not an abort.
    try {
      return c->run(*command, out, err);
    } catch (const std::bad_alloc&) {
      out.flush();
      err << "orvantis " << c->name << ": out of memory\n";
      return FileFailureStatus;
    }
  }
  return -1;
}

namespace {
// Edits (insertions, deletions, substitutions) that turn one word into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The length of the UTF-8 sequence of a printable character at the start of `text`, or 0
// for a control character (C0, DEL, C1) or a byte that does not begin a sequence.
std::size_t PrintableLength(std::string_view text) {
  char32_t code = 0;
  const std::size_t length = Utf8SequenceLength(text, code);
  const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
  return control ? 0 : length;
}
}  // namespace

std::string NearestBatchCommand(std::string_view word) {
  for (const BatchCommand* c : Commands) {
    const std::string_view name = c->name;
    const bool prefix = word.size() >= 2 && name.substr(0, word.size()) == word;
    if (prefix || EditDistance(word, name) <= 2) return c->name;
  }
  return "";
}

std::string PrintableText(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    if (std::size_t n = PrintableLength(text); n > 0) {
      shown.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[0]);
    static const char hex[] = "0123456789abcdef";
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      shown += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    text.remove_prefix(1);
  }
  return shown;
}

int RefuseInput(std::ostream& err, std::string_view command, std::string_view text) {
  err << "orvantis " << command << ": " << PrintableText(text) << '\n';
  return BadInputStatus;
}

int RefuseEntry(std::ostream& err, std::string_view command, const Refusal& refusal) {
  return RefuseInput(
      err, command, std::string(refusal.option) + ": " + std::string(MessageText(refusal.message)));
}

namespace {
// What an option's value is, for --help.
struct ValueName {
  const char* option;
  const char* value;
};
const ValueName ValueNames[] = {
    {"--amount", "AMOUNT"},     {"--payment", "AMOUNT"},
    {"--extra", "AMOUNT"},      {"--loan-increment", "AMOUNT"},
    {"--rate", "PERCENT"},      {"--rate-increment", "PERCENT"},
    {"--years", "YEARS"},       {"--decrement-years", "YEARS"},
    {"--months", "MONTHS"},     {"--decrement-months", "MONTHS"},
    {"--per-year", "COUNT"},    {"--made", "COUNT"},
    {"--first", "DATE"},        {"--find", "ITEM"},
    {"--payment-file", "FILE"}, {"--output", "FILE"},
    {"--pdf", "FILE"},          {"--type", "TYPE"},
    {"--copies", "COUNT"},      {"--title", "TITLE"},
};

std::string ValueNameOf(const std::string& option) {
  for (const ValueName& v : ValueNames)
    if (option == v.option) return v.value;
  return "VALUE";
}
}  // namespace

void AddFieldOption(CLI::App& command, const std::string& name, const std::string& help) {
  command.add_option(name, CLI::callback_t{}, help)
      ->type_name(ValueNameOf(name))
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
