// The program's command line: every command-line command with its options, each bound to
// a member of the command's plain options struct (command_options.h), and the options of
// the full-screen program. The only file that sees the parser: a command's run gets its
// values, never the parser. The first word picks the command, so only that command's
// options are built.
//
// A new option: a member in its command's struct, one line in the command's Bind below,
// and, for a value, its ValueKind. A new command: its struct and run (batch_command.h),
// a Bind here and a row in Commands.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_command.h"
#include "batch/command_options.h"
#include "batch/data_directory.h"
#include "orvantis_version.h"

namespace orv {

namespace {

using Words = std::vector<std::string>;

// ---- Values ---------------------------------------------------------------------------

// What an option's value is: its name in --help, an example for the refusal of the option
// given without one, the values it can take (for completion; "" for any) and whether it
// names a file (or, for completion, a directory).
struct ValueKind {
  const char* option;
  const char* name;
  const char* example;
  const char* choices = "";
  bool file = false;
  bool directory = false;
};
const ValueKind ValueKinds[] = {
    {"--amount", "AMOUNT", "an amount such as 250000"},
    {"--payment", "AMOUNT", "an amount such as 1500"},
    {"--extra", "AMOUNT", "an amount such as 100, or D for double principal"},
    {"--loan-increment", "AMOUNT", "an amount such as 5000"},
    {"--rate", "PERCENT", "a percentage such as 6.5"},
    {"--rate-increment", "PERCENT", "a percentage such as .25"},
    {"--years", "YEARS", "a number of years such as 30"},
    {"--decrement-years", "YEARS", "a number of years such as 5"},
    {"--months", "MONTHS", "a number of months such as 6"},
    {"--decrement-months", "MONTHS", "a number of months such as 6"},
    {"--per-year", "COUNT", "a count such as 12"},
    {"--made", "COUNT", "a count such as 12"},
    {"--first", "DATE", "a date such as 01/31/27 or 2027-01-31"},
    {"--find", "ITEM", "amount, rate, length or payment", "amount rate length payment"},
    {"--payment-file", "FILE", "a payment file such as LOAN.PMT", "", true},
    {"--extra-at", "K=AMOUNT", "a payment and an amount such as 12=5000 or 2027-12-01=D"},
    {"--extras", "FILE", "a CSV file of payment,amount lines such as extras.csv", "", true},
    {"--rate-change", "K=PERCENT", "a payment and a rate such as 61=7.25"},
    {"--interest-only", "M", "a number of payments such as 24"},
    {"--balloon", "B", "a payment number such as 84"},
    {"--output", "FILE", "a file name", "", true},
    {"--pdf", "FILE", "a file name, or - for standard output", "", true},
    {"--type", "TYPE", "1, 2 or 3", "1 2 3"},
    {"--copies", "COUNT", "a count from 1 to 9"},
    {"--title", "TITLE", "a title of up to 40 characters"},
    {"--paper", "PAPER", "letter or a4", "letter a4"},
    {"--rows", "N", "a count from 1 to 25"},
    {"--columns", "M", "a count from 1 to 13"},
    {"--input", "FILE", "a file of loans, or - for standard input", "", true},
    {"--input-format", "FORMAT", "csv or jsonl", "csv jsonl"},
    {"--jobs", "N", "a count such as 4"},
    {"--kind", "KIND", "balance or years", "balance years"},
    {"--format", "FORMAT", "svg or png", "svg png"},
    {"--size", "WIDTHxHEIGHT", "a size in pixels such as 900x540"},
    {"IN", "FILE", "a file of printer bytes, or -", "", true},
    {"OUT", "FILE", "a file name, or -", "", true},
    {"--printer", "DEST", "a file, a printer device or |command", "", true},
    {"--directory", "DIR", "a directory", "", false, true},
    {"display", "/M", "/M", "/M"},
};

const ValueKind& KindOf(std::string_view option) {
  static const ValueKind Any = {"", "VALUE", "a value"};
  for (const ValueKind& k : ValueKinds)
    if (option == k.option) return k;
  return Any;
}

// An option that takes one value (the last counts when given twice). Left without its
// value, the option is refused after parsing, naming what it needs.
void Value(CLI::App& command, const std::string& name, OptionValue& target,
           const std::string& help) {
  CLI::Option* option = command.add_option(name, target, help)->type_name(KindOf(name).name);
  if (option->nonpositional())
    option->expected(0, 1)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

// An option given once for each of its values: --extra-at 12=500 --extra-at 24=500.
void Values(CLI::App& command, const std::string& name, std::vector<std::string>& target,
            const std::string& help) {
  command.add_option(name, target, help)
      ->type_name(KindOf(name).name)
      ->expected(0, 1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void Flag(CLI::App& command, const std::string& name, bool& target, const std::string& help) {
  command.add_flag(name, target, help);
}

// ---- Each command's options, in the order --help lists them ---------------------------

constexpr const char* Required = " (required)";
const std::string AmountHelp = "Loan amount, 0.01 to 99,999,999.99";
const std::string RateHelp = "Annual interest rate in percent, 0.001 to 99.999";
const std::string YearsHelp = "Length of the loan: years, 0 to 50";
const std::string MonthsHelp = "Length of the loan: further months, 0 to 12 (default 0)";
const std::string PerYearHelp = "Payments per year: 1, 2, 3, 4, 6, 12, 24, 26 or 52";
const std::string JsonHelp = "Write one JSON object";
const std::string CsvHelp = "Write CSV rows";
const std::string ManyCsvHelp = "With --input: one CSV row a loan";

// What-ifs on top of the loan. K is a payment number or a payment's date (YYYY-MM-DD or
// MM/DD/YY). The printed report takes only the one-offs: it refuses the others in words,
// and its --help leaves them out.
void BindWhatIf(CLI::App& c, WhatIfOptions& w, bool oneOffsOnly = false) {
  Values(c, "--extra-at", w.extraAt,
         "One-off additional payment for payment K (its number or its date), replacing "
         "--extra or --double there; D or * doubles that payment's principal; repeatable; "
         "e.g. --extra-at 2027-12-01=5000");
  Value(c, "--extras", w.extras,
        "CSV file of one-off additional payments: a line payment,amount, then one line a "
        "payment (K,AMOUNT); e.g. --extras extras.csv");
  Values(c, "--rate-change", w.rateChanges,
         "Annual rate from payment K on, 0.001 to 99.999; a computed payment is re-amortized "
         "over the payments left; repeatable; e.g. --rate-change 61=7.25");
  Value(c, "--interest-only", w.interestOnly,
        "The first M payments pay interest only, then the payment is amortized over the rest; "
        "e.g. --interest-only 24");
  Value(c, "--balloon", w.balloon,
        "Payment B is the last and pays off the balance left; e.g. --balloon 84");
  if (oneOffsOnly)
    for (const char* name : {"--rate-change", "--interest-only", "--balloon"})
      c.get_option(name)->group("");
}

void BindScheduleTerms(CLI::App& c, ScheduleTerms& t) {
  Value(c, "--amount", t.amount, AmountHelp + Required);
  Value(c, "--rate", t.rate, RateHelp + Required);
  Value(c, "--years", t.years, YearsHelp + Required);
  Value(c, "--months", t.months, MonthsHelp);
  Value(c, "--per-year", t.perYear, PerYearHelp + Required);
  Value(c, "--first", t.first,
        std::string("First payment date MM/DD/YY (YY 50-99: 1950-1999, 00-49: 2000-2049) or "
                    "YYYY-MM-DD") +
            Required);
  Value(c, "--payment", t.payment, "Principal and interest payment; computed when left out or 0");
  Value(c, "--extra", t.extra,
        "Additional payment with every payment; \"*\" or \"D\" for double principal");
  Flag(c, "--double", t.doublePrincipal,
       "Double principal: every additional payment equals its principal");
  Value(c, "--payment-file", t.paymentFile,
        "A payment file (NAME.PMT): its terms and additional payments instead");
}

// --input and what goes with it. The payments of each result only where there are any.
void BindInput(CLI::App& c, InputOptions& o, bool payments) {
  Value(c, "--input", o.input,
        "Many loans: one a row of FILE (- for standard input), CSV whose header names the "
        "options without their dashes, or JSON Lines; the options given are every row's "
        "defaults; one result a row, with --csv or --json");
  Value(c, "--input-format", o.inputFormat,
        "The format of --input: csv or jsonl (default: jsonl when it starts with {)");
  Value(c, "--jobs", o.jobs, "Threads computing the rows of --input (default: every processor)");
  if (payments) Flag(c, "--rows", o.rows, "With --input and --json: the payments of each loan too");
}

void BindSchedule(CLI::App& c, ScheduleOptions& o) {
  BindScheduleTerms(c, o.terms);
  BindWhatIf(c, o.terms.whatIf);
  Flag(c, "--yearly", o.terms.whatIf.yearly,
       "Year totals instead of the payment rows (JSON: \"years\" before the rows); "
       "e.g. --yearly --csv");
  Flag(c, "--csv", o.csv, CsvHelp);
  Flag(c, "--json", o.json, JsonHelp);
  BindInput(c, o.many, true);
}

void BindSolve(CLI::App& c, SolveOptions& o) {
  Value(c, "--find", o.find, "The item to compute: amount, rate, length or payment (required)");
  Value(c, "--amount", o.amount, AmountHelp);
  Value(c, "--rate", o.rate, RateHelp);
  Value(c, "--years", o.years, YearsHelp);
  Value(c, "--months", o.months, MonthsHelp);
  Value(c, "--payment", o.payment, "Principal and interest payment, 0.01 to 99,999,999.99");
  Value(c, "--per-year", o.perYear, PerYearHelp + Required);
  Flag(c, "--json", o.json, JsonHelp);
  Flag(c, "--csv", o.csv, ManyCsvHelp);
  BindInput(c, o.many, false);
}

void BindPayoff(CLI::App& c, PayoffOptions& o) {
  Value(c, "--amount", o.amount,
        "Original loan amount, 0.01 to 99,999,999.99" + std::string(Required));
  Value(c, "--rate", o.rate, RateHelp + Required);
  Value(c, "--per-year", o.perYear, PerYearHelp + Required);
  Value(c, "--made", o.made, "Number of payments already made, 1 to 2600" + std::string(Required));
  Value(c, "--payment", o.payment,
        "Principal and interest payment, 0 up to the loan amount" + std::string(Required));
  Flag(c, "--json", o.json, JsonHelp);
  Flag(c, "--csv", o.csv, ManyCsvHelp);
  BindInput(c, o.many, false);
}

// The comparison forms' entries: 'R' adds the loan increment, 'Y' the decrement length.
void BindComparisonTerms(CLI::App& c, ComparisonTerms& t, char letter) {
  Value(c, "--amount", t.amount, AmountHelp + Required);
  Value(c, "--rate", t.rate, RateHelp + Required);
  Value(c, "--years", t.years, YearsHelp + Required);
  Value(c, "--months", t.months, MonthsHelp);
  Value(c, "--per-year", t.perYear, PerYearHelp + Required);
  Value(c, "--rate-increment", t.rateIncrement,
        "Step between the rates, 0.001 to 10" + std::string(Required));
  if (letter == 'R') {
    Value(c, "--loan-increment", t.loanIncrement,
          "Step between the loan amounts, 0.01 to 1,000,000" + std::string(Required));
    return;
  }
  Value(c, "--decrement-years", t.decrementYears,
        "Step between the lengths: years, 0 to 10" + std::string(Required));
  Value(c, "--decrement-months", t.decrementMonths,
        "Step between the lengths: further months, 0 to 12; years and months 1 to 120 months");
}

// A part of a command named by its second word (`compare amounts`, `report schedule`).
struct Part {
  const char* name;
  char letter;
  const char* description;
  const char* example = nullptr;
  bool hidden = false;  // an older name, still taken but not listed
};

CLI::App& AddPart(CLI::App& command, const Part& part) {
  CLI::App* sub = command.add_subcommand(part.name, part.description);
  // Unknown arguments are refused by the command itself, with its own exit status.
  sub->allow_extras();
  if (part.example != nullptr) sub->footer(std::string("Example:\n  ") + part.example);
  if (part.hidden) sub->group("");
  return *sub;
}

const Part CompareTables[] = {
    {"amounts", 'R', "Payments for rising rates against rising loan amounts"},
    {"lengths", 'Y', "Payments for rising rates against falling lengths of loan"},
};

void BindCompare(CLI::App& c, CompareOptions& o) {
  c.require_subcommand(0, 1);
  // Only one table is parsed, so both bind the same values.
  for (const Part& table : CompareTables) {
    CLI::App& sub = AddPart(c, table);
    BindComparisonTerms(sub, o.terms, table.letter);
    Value(sub, "--rows", o.rows, "Rate rows, 1 to 25 (default: as on the screen)");
    Value(sub, "--columns", o.columns,
          "Amount or length columns, 1 to 13 (default: as on the screen)");
    // Unlike the loan's options, a table's size given twice is refused, not the last taken.
    for (const char* size : {"--rows", "--columns"})
      sub.get_option(size)->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    Flag(sub, "--csv", o.csv, CsvHelp);
    Flag(sub, "--json", o.json, JsonHelp);
  }
}

void BindReportSettings(CLI::App& c, ReportSettings& s) {
  Value(c, "--type", s.type,
        "Report type: 1 generic narrow, 2 generic wide, 3 special narrow" + std::string(Required));
  Value(c, "--copies", s.copies, "Copies of the whole report, 1 to 9 (default 1)");
  Value(c, "--title", s.title, "Report title, up to 40 characters");
  Value(c, "--output", s.output, "Write the bytes to FILE instead of standard output");
  Value(c, "--pdf", s.pdf, "Write the report as PDF pages to FILE (- for standard output)");
  Value(c, "--paper", s.paper, "Paper: letter (US forms, the default) or a4");
}

const char* const AmountsReportHelp =
    "The MORTGAGE RATE COMPARISON REPORT of R, from the options of compare amounts";
const Part Reports[] = {
    {"schedule", 'T', "The amortization summary page and schedule, as printed from T"},
    {"amounts", 'R', AmountsReportHelp,
     "orvantis report amounts --amount 50000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --loan-increment 5000 --type 1 > amounts.prn"},
    {"rates", 'R', AmountsReportHelp,
     "orvantis report rates --amount 50000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --loan-increment 5000 --type 1 > rates.prn",
     true},
    {"lengths", 'Y', "The MULTI-YEAR COMPARISON REPORT of Y, from the options of compare lengths",
     "orvantis report lengths --amount 100000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --decrement-years 5 --type 3 > lengths.prn"},
};

void BindReport(CLI::App& c, ReportOptions& o) {
  for (const Part& report : Reports) {
    CLI::App& sub = AddPart(c, report);
    if (report.letter == 'T') {
      BindScheduleTerms(sub, o.schedule);
      BindWhatIf(sub, o.schedule.whatIf, true);
    } else {
      BindComparisonTerms(sub, o.comparison, report.letter);
    }
    BindReportSettings(sub, o.settings);
    if (report.letter == 'T')
      Flag(sub, "--chart", o.chart, "With --pdf: a page of charts after the report");
  }
}

void BindChart(CLI::App& c, ChartOptions& o) {
  BindScheduleTerms(c, o.terms);
  BindWhatIf(c, o.terms.whatIf);
  Value(c, "--kind", o.kind,
        "balance: the balance after each payment (default); years: each calendar year's "
        "interest, principal and additional payment");
  Value(c, "--output", o.output,
        "The image: FILE.svg or FILE.png, or - for standard output with --format" +
            std::string(Required));
  Value(c, "--format", o.format, "svg or png: the format of the image for --output -");
  Value(c, "--size", o.size, "Width and height in pixels, 200x150 to 8000x8000 (default 900x540)");
  Value(c, "--title", o.title, "The chart's title (default: the loan's terms)");
}

void BindPdf(CLI::App& c, PdfOptions& o) {
  Value(c, "IN", o.in, "The printer's bytes, for example ORVANTIS.PRN; - for standard input");
  Value(c, "OUT", o.out,
        "The PDF file, replaced when it exists (default: IN with the extension .pdf, "
        "which is never replaced without --force; - or IN given as - writes to standard "
        "output)");
  Value(c, "--paper", o.paper, "Paper: letter (US forms, the default) or a4");
  Flag(c, "--force", o.force, "Replace the PDF named after IN when it exists");
}

// ---- What the parser could not take ---------------------------------------------------

// The words of a command line: those up to `--`, and those after it when the command takes
// no words of its own (pdf takes IN and OUT), which then are unknown to it.
struct Parsed {
  Words words, afterOptions;
};

bool TakesWords(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options())
    if (!option->nonpositional()) return true;
  return false;
}

Parsed SplitAtEnd(const CLI::App& command, const Words& words) {
  const auto end = std::find(words.begin(), words.end(), "--");
  if (end == words.end() || TakesWords(command)) return {words, {}};
  return {Words(words.begin(), end), Words(end + 1, words.end())};
}

// The words a command did not take ("--" only ends the options).
Words Unknown(const CLI::App& command, const Words& afterOptions) {
  Words extras;
  for (const std::string& word : command.remaining())
    if (word != "--") extras.push_back(word);
  extras.insert(extras.end(), afterOptions.begin(), afterOptions.end());
  return extras;
}

std::vector<std::string> OptionNames(const CLI::App& command) {
  std::vector<std::string> names;
  for (const CLI::Option* option : command.get_options())
    if (!option->get_lnames().empty()) names.push_back("--" + option->get_lnames().front());
  return names;
}

// "unknown argument: --jsn (did you mean '--json'?)" for the words the command did not
// take, or "" when it took them all.
std::string UnknownArguments(const CLI::App& command, const Words& afterOptions) {
  const Words extras = Unknown(command, afterOptions);
  if (extras.empty()) return "";
  std::string text = extras.size() == 1 ? "unknown argument:" : "unknown arguments:";
  for (const std::string& e : extras) text += " " + e;
  for (const std::string& e : extras) {
    if (e.size() < 2 || e[0] != '-') continue;
    const std::string word = e.substr(0, e.find('='));
    const std::string near = NearestWord(word, OptionNames(command));
    if (!near.empty() && near != word) return text + " (did you mean '" + near + "'?)";
    break;
  }
  return text;
}

// Whether the last time `option` was given it came without a value: at the end of the
// words or before another option (an empty word, or NAME=, is a value: a blank field).
bool GivenWithoutValue(const CLI::Option& option, const Words& words) {
  if (option.count() == 0 || !option.results().back().empty()) return false;
  const std::string name = option.get_name();
  for (std::size_t i = words.size(); i-- > 0;) {
    if (words[i].rfind(name + "=", 0) == 0) return false;
    if (words[i] == name) return i + 1 == words.size() || !words[i + 1].empty();
  }
  return false;
}

// "--amount: needs a value (an amount such as 250000)" for the first option given without
// its value, or "".
std::string MissingValue(const CLI::App& command, const Words& words) {
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_expected_max() == 0 || option->get_lnames().empty()) continue;
    if (GivenWithoutValue(*option, words)) {
      const std::string name = option->get_name();
      return name + ": needs a value (" + KindOf(name).example + ")";
    }
  }
  return "";
}

// The refusal of a comma that is not a thousands separator in the first amount or
// percentage that has one, or "".
std::string DecimalComma(const CLI::App& command) {
  for (const CLI::Option* option : command.get_options()) {
    const std::string_view kind = KindOf(option->get_name()).name;
    if (option->count() == 0 || (kind != "AMOUNT" && kind != "PERCENT")) continue;
    std::string problem = DecimalCommaProblem(option->get_name(), option->results().back());
    if (!problem.empty()) return problem;
  }
  return "";
}

// What `command` could not take, with `afterOptions` unknown to it as well, or "".
std::string ProblemOf(const CLI::App& command, const Words& words, const Words& afterOptions) {
  if (std::string problem = UnknownArguments(command, afterOptions); !problem.empty())
    return problem;
  if (std::string problem = MissingValue(command, words); !problem.empty()) return problem;
  return DecimalComma(command);
}

// The part named by the second word (a table of compare, a report), or nullptr.
const CLI::App* NamedPart(const CLI::App& command) {
  const auto parts = command.get_subcommands();
  return parts.empty() ? nullptr : parts.front();
}

// After parsing: what the parser could not take, and which part was named.
template <class Options>
void Settle(const CLI::App& command, const Parsed& p, Options& options) {
  options.problem = ProblemOf(command, p.words, p.afterOptions);
}

void Settle(const CLI::App& command, const Parsed& p, CompareOptions& options) {
  const CLI::App* table = NamedPart(command);
  options.problem = ProblemOf(command, p.words, table ? Words{} : p.afterOptions);
  if (table == nullptr) return;
  options.table = table->get_name();
  options.tableProblem = ProblemOf(*table, p.words, p.afterOptions);
}

void Settle(const CLI::App& command, const Parsed& p, ReportOptions& options) {
  const CLI::App* report = NamedPart(command);
  options.problem = ProblemOf(command, p.words, report ? Words{} : p.afterOptions);
  if (report == nullptr) return;
  options.report = report->get_name();
  options.reportProblem = ProblemOf(*report, p.words, p.afterOptions);
}

// ---- The table ------------------------------------------------------------------------

// Parses `words` (the command's name first); -1 to go on, or the exit status after
// writing the help or a refusal.
int Parse(CLI::App& command, const Words& words, std::ostream& out, std::ostream& err) {
  try {
    command.parse(Words(words.rbegin(), words.rend() - 1));
  } catch (const CLI::CallForHelp&) {
    out << command.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    err << "orvantis: " << PrintableText(e.what()) << " (see orvantis --help)\n";
    return BadInputStatus;
  }
  return -1;
}

// One line for each option of `command` (named `path`) and of its parts, for the shell
// completion made at build time: tab-separated fields
//   option PATH NAME flag
//   option PATH NAME value VALUE-NAME CHOICES FILE   (CHOICES space-separated or "",
//                                                     FILE "file" or "")
//   word PATH NAME VALUE-NAME FILE                   (a word of its own, as pdf's IN)
//   part PATH PART DESCRIPTION HIDDEN                (HIDDEN "hidden": an older name)
// An option left out of --help (a name taken only to be refused) is left out here too;
// an option with a short name has a line under each name.
void DescribeOptions(const CLI::App& command, const std::string& path, std::ostream& out) {
  for (const CLI::Option* option : command.get_options()) {
    const std::string name = option->get_name();
    if (name.empty()) continue;
    const ValueKind& kind = KindOf(name);
    const char* file = kind.file ? "file" : kind.directory ? "directory" : "";
    if (!option->nonpositional()) {
      out << "word\t" << path << '\t' << name << '\t' << kind.name << '\t' << file << '\n';
      continue;
    }
    std::vector<std::string> names = {name};
    for (const std::string& s : option->get_snames()) names.push_back("-" + s);
    for (const std::string& n : names) {
      if (option->get_expected_max() == 0)
        out << "option\t" << path << '\t' << n << "\tflag\n";
      else
        out << "option\t" << path << '\t' << n << "\tvalue\t" << kind.name << '\t' << kind.choices
            << '\t' << file << '\n';
    }
  }
}

void Describe(const CLI::App& command, const std::string& path, std::ostream& out) {
  DescribeOptions(command, path, out);
  for (const CLI::App* part : command.get_subcommands([](const CLI::App*) { return true; })) {
    out << "part\t" << path << '\t' << part->get_name() << '\t' << part->get_description() << '\t'
        << (part->get_group().empty() ? "hidden" : "") << '\n';
    Describe(*part, path + " " + part->get_name(), out);
  }
}

struct Command {
  const char* name;
  const char* description;
  const char* example;
  // Builds the command's options on `command`, parses `words` and runs it; or, with
  // `describe`, writes the options on `out` instead (see Describe).
  int (*main)(CLI::App& command, const Words& words, std::ostream& out, std::ostream& err,
              bool describe);
};

template <class Options, void (*Bind)(CLI::App&, Options&),
          int (*Run)(const Options&, std::ostream&, std::ostream&)>
int Main(CLI::App& command, const Words& words, std::ostream& out, std::ostream& err,
         bool describe) {
  Options options;
  Bind(command, options);
  if (describe) {
    Describe(command, words.front(), out);
    return 0;
  }
  const Parsed parsed = SplitAtEnd(command, words);
  if (int status = Parse(command, parsed.words, out, err); status >= 0) return status;
  Settle(command, parsed, options);
  return Run(options, out, err);
}

// Every command of the command line, in the order `--help` lists them.
const Command Commands[] = {
    {"schedule", "Compute an amortization schedule and write it as text, CSV or JSON",
     "orvantis schedule --amount 100000 --rate 10 --years 30 --per-year 12 --first 01/01/89",
     Main<ScheduleOptions, BindSchedule, RunSchedule>},
    {"solve", "Compute the loan amount, rate, length or payment from the other three",
     "orvantis solve --find payment --amount 100000 --rate 10 --years 30 --per-year 12",
     Main<SolveOptions, BindSolve, RunSolve>},
    {"payoff", "Compute the amount that pays a loan off after a number of payments",
     "orvantis payoff --amount 100000 --rate 12 --per-year 12 --made 12 --payment 1000",
     Main<PayoffOptions, BindPayoff, RunPayoff>},
    {"compare", "Tables of payments for rising rates against loan amounts or lengths",
     "orvantis compare amounts --amount 100000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --loan-increment 5000",
     Main<CompareOptions, BindCompare, RunCompare>},
    {"report", "Write a printed report's exact printer bytes",
     "orvantis report schedule --amount 100000 --rate 10 --years 30 --per-year 12 "
     "--first 01/01/89 --type 2 --title \"Smith home\" > smith.prn",
     Main<ReportOptions, BindReport, RunReport>},
    {"pdf", "Turn saved printer bytes (a report sent to a file) into PDF pages",
     "orvantis pdf ORVANTIS.PRN report.pdf --paper a4", Main<PdfOptions, BindPdf, RunPdf>},
    {"chart", "Draw the balance or each year's payments of a schedule as an SVG or PNG image",
     "orvantis chart --amount 100000 --rate 10 --years 30 --per-year 12 --first 01/01/89 "
     "--kind years --output years.png",
     Main<ChartOptions, BindChart, RunChart>},
};

const Command* FindCommand(std::string_view name) {
  for (const Command& c : Commands)
    if (name == c.name) return &c;
  return nullptr;
}

int RunCommand(const Command& c, const Words& words, std::ostream& out, std::ostream& err) {
  CLI::App command{c.description, std::string("orvantis ") + c.name};
  // Unknown arguments are refused by the command itself, with its own exit status.
  command.allow_extras();
  command.footer(std::string("Example:\n  ") + c.example);
  // However large an input, running out of memory is one line, not an abort.
  try {
    return c.main(command, words, out, err, false);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << "orvantis " << c.name << ": out of memory\n";
    return FileFailureStatus;
  }
}

// ---- The full-screen program's options ------------------------------------------------

const std::string Version = std::string("ORVANTIS ") + VersionNumber;

const std::string Description =
    Version +
    " - mortgage and loan planner for the terminal.\n"
    "\n"
    "Run without a command for the full-screen program (an 80 x 25 window or larger).\n"
    "Its one word, /M (any case; or -m), or NO_COLOR set to a non-empty value,\n"
    "selects monochrome colours. Data files are kept in the current directory, or\n"
    "in DIR with -C DIR or ORVANTIS_DIR; man orvantis tells the rest.\n"
    "orvantis help COMMAND (or COMMAND --help) lists a command's options.\n"
    "\n"
    "Keys: F1 help, F5 clear to end of field, F10 all items entered, Esc back.\n"
    "Terminals that keep the function keys for themselves: Alt+1 .. Alt+0 act as\n"
    "F1 .. F10 (Esc pressed alone still acts at once).";

// The program's own options, and every command by name for --help (a command named after
// them is run with the words that follow it).
void BindProgram(CLI::App& app, ProgramArguments& p) {
  app.set_version_flag("--version", Version);
  app.add_option("display", p.words, "/M for monochrome colours")
      ->allow_extra_args()
      ->type_name("/M");
  app.add_flag("-m,--monochrome", p.monochrome, "Monochrome colours, as /M");
  app.add_option("-C,--directory", p.directories,
                 "The data directory: the program's files are kept there and every\n"
                 "relative name is taken from it, as if started there (default:\n"
                 "ORVANTIS_DIR, or the current directory)")
      ->type_name("DIR")
      ->allow_extra_args(false);
  app.add_option("--printer", p.printer,
                 "Where reports go: a file (appended; default ORVANTIS.PRN, or\n"
                 "ORVANTIS_PRINTER), a PDF file (name.pdf: one new PDF a report\n"
                 "under the first free name, name-2.pdf, ...; never replacing\n"
                 "a file), a printer device such as /dev/usb/lp0, or |command")
      ->type_name("DEST");
  app.add_option("--paper", p.paper, "Paper of the PDF pages a .pdf printer makes: letter or a4")
      ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case));
  app.allow_windows_style_options(false);
  for (const Command& c : Commands) {
    CLI::App* command = app.add_subcommand(c.name, c.description);
    command->set_help_flag();
    command->prefix_command();
  }
  // `help` after the program's options (-C DIR help schedule), not listed among them.
  CLI::App* help = app.add_subcommand("help", "")->group("");
  help->set_help_flag();
  help->prefix_command();
}

// The words of the command named after the program's options, or none. A command's second
// word that is also a command's name (`report schedule`) is taken by the parser as a
// command of its own, so the words of every command taken are joined in order.
Words NamedCommand(const CLI::App& app) {
  Words words;
  for (const CLI::App* command : app.get_subcommands()) {
    words.push_back(command->get_name());
    for (const std::string& w : command->remaining()) words.push_back(w);
  }
  return words;
}

std::string ProgramHelp() {
  CLI::App app{Description, "orvantis"};
  ProgramArguments unused;
  BindProgram(app, unused);
  return app.help();
}

// Every command and option, for the shell completion made at build time (see Describe):
// first the program's own options (PATH ""), then a line "command NAME DESCRIPTION" for
// each command, followed by its options and parts.
void DescribeCommands(std::ostream& out) {
  CLI::App app{Description, "orvantis"};
  ProgramArguments unused;
  BindProgram(app, unused);
  DescribeOptions(app, "", out);
  for (const Command& c : Commands) {
    out << "command\t" << c.name << '\t' << c.description << '\n';
    CLI::App command{c.description, std::string("orvantis ") + c.name};
    c.main(command, {c.name}, out, out, true);
  }
  out << "command\thelp\tWhat --help prints, for the program or a command\n";
}

// `orvantis help [COMMAND ...]`: what --help prints.
int Help(const Words& words, std::ostream& out, std::ostream& err) {
  if (words.size() == 1) {
    out << ProgramHelp();
    return 0;
  }
  const Command* c = FindCommand(words[1]);
  if (c == nullptr) {
    err << "orvantis: " << PrintableText(UnknownCommandText(words[1])) << "\n";
    return BadInputStatus;
  }
  Words asked(words.begin() + 1, words.end());
  asked.push_back("--help");
  return RunCommand(*c, asked, out, err);
}

bool StartsAsOption(std::string_view word) {
  return !word.empty() && word[0] == '-';
}

bool IsMonochromeWord(std::string_view word) {
  return word.size() == 2 && word[0] == '/' && (word[1] == 'M' || word[1] == 'm');
}

// A command, `help`, or a first word the full-screen program refuses: -1 when `words`
// start with none of them.
int RunNamed(const Words& words, std::ostream& out, std::ostream& err) {
  if (words.empty()) return -1;
  if (const Command* c = FindCommand(words[0])) return RunCommand(*c, words, out, err);
  if (words[0] == "help") return Help(words, out, err);
  return -1;
}

}  // namespace

std::string NearestBatchCommand(std::string_view word) {
  std::vector<std::string> names;
  for (const Command& c : Commands) names.push_back(c.name);
  return NearestWord(word, names);
}

int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RunNamed(args, out, err);
}

namespace {

// Works in the data directory (data_directory.h): 0, or the exit status after one line.
int EnterDirectory(const Words& given, DataUse use) {
  if (std::string problem = EnterDataDirectory(given, use); !problem.empty()) {
    std::cerr << "orvantis: " << PrintableText(problem) << "\n";
    return BadInputStatus;
  }
  return 0;
}

// Runs a command, or `help`, in the data directory.
int RunNamedIn(const Words& directories, const Words& words) {
  // Nothing of the program mixes C stdio with std::cout on standard output, so std::cout
  // keeps a buffer of its own instead of handing every piece of a row to stdio.
  std::ios::sync_with_stdio(false);
  if (FindCommand(words[0]) != nullptr)
    if (int status = EnterDirectory(directories, DataUse::Read); status != 0) return status;
  return RunNamed(words, std::cout, std::cerr);
}

}  // namespace

int RunCommandLine(int argc, const char* const argv[], ProgramArguments& program) {
  // The version alone is asked for by scripts at every turn: answered before any parser
  // is built.
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::cout << Version << "\n";
    return 0;
  }
  const Words words(argv + 1, argv + argc);
  if (!words.empty() && (FindCommand(words[0]) != nullptr || words[0] == "help"))
    return RunNamedIn({}, words);
  // Not listed in --help: the build reads it to make the shell completion.
  if (words.size() == 1 && words[0] == "--describe-commands") {
    DescribeCommands(std::cout);
    return 0;
  }
  if (!words.empty() && !StartsAsOption(words[0]) && !IsMonochromeWord(words[0])) {
    std::cerr << "orvantis: " << PrintableText(UnknownCommandText(words[0])) << "\n";
    return BadInputStatus;
  }
  CLI::App app{Description, "orvantis"};
  BindProgram(app, program);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion&) {
    std::cout << Version << "\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "orvantis: " << PrintableText(std::string(e.what()) + " (see orvantis --help)")
              << "\n";
    return BadInputStatus;
  }
  if (Words named = NamedCommand(app); !named.empty())
    return RunNamedIn(program.directories, named);
  if (int status = EnterDirectory(program.directories, DataUse::Write); status != 0) return status;
  program.paper = CLI::detail::to_lower(program.paper);
  return -1;
}

}  // namespace orv
