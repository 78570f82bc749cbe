// The options of the command-line commands as plain values. The command table
// (command_table.cpp, the one file that sees the parser) binds every option to a member
// here and fills `problem` after parsing; each command's run reads only these values.
#pragma once

#include <optional>
#include <string>

#include "batch/whatif_options.h"

namespace orv {

// The text of an option that takes a value: empty when the option was not given, "" when
// it was given an empty value. Given twice, the last counts.
using OptionValue = std::optional<std::string>;

// What the parser could not take, said in one line ("unknown argument: --jsn (did you
// mean '--json'?)", "--amount: needs a value (...)"), or "" when everything was taken.
using ParseProblem = std::string;

// The loan of `orvantis schedule` and `orvantis report schedule`: its terms, or a
// payment file, and what-ifs on top (--yearly only with `orvantis schedule`).
struct ScheduleTerms {
  OptionValue amount, rate, years, months, perYear, first, payment, extra, paymentFile;
  bool doublePrincipal = false;
  WhatIfOptions whatIf;
};

// A run over many loans: --input names the rows (a file, or - for standard input), and
// the command's own options become the defaults of every row.
struct InputOptions {
  OptionValue input, inputFormat, jobs;
  bool rows = false;  // JSON results hold the schedule's payments too
};

struct ScheduleOptions {
  ScheduleTerms terms;
  bool csv = false, json = false;
  InputOptions many;
  ParseProblem problem;
};

struct SolveOptions {
  OptionValue find, amount, rate, years, months, payment, perYear;
  bool csv = false, json = false;  // CSV only for the results of --input
  InputOptions many;
  ParseProblem problem;
};

struct PayoffOptions {
  OptionValue amount, rate, perYear, made, payment;
  bool csv = false, json = false;  // CSV only for the results of --input
  InputOptions many;
  ParseProblem problem;
};

// The entries of the comparison forms; the loan increment belongs to the amounts (R),
// the decrement length to the lengths (Y).
struct ComparisonTerms {
  OptionValue amount, rate, years, months, perYear, rateIncrement;
  OptionValue loanIncrement;
  OptionValue decrementYears, decrementMonths;
};

struct CompareOptions {
  std::string table;  // "amounts", "lengths", or "" when none was named
  ComparisonTerms terms;
  OptionValue rows, columns;
  bool csv = false, json = false;
  ParseProblem problem;       // of the words before the table's name
  ParseProblem tableProblem;  // of the table's own words
};

// The report form's answers and where the report goes.
struct ReportSettings {
  OptionValue type, copies, title, output, pdf, paper;
};

struct ReportOptions {
  // "schedule", "amounts" (or its older name "rates"), "lengths", or "" when none was named.
  std::string report;
  ScheduleTerms schedule;
  ComparisonTerms comparison;
  ReportSettings settings;
  bool chart = false;          // report schedule with --pdf: a page of charts after it
  ParseProblem problem;        // of the words before the report's name
  ParseProblem reportProblem;  // of the report's own words
};

struct ChartOptions {
  ScheduleTerms terms;
  OptionValue kind, output, format, size, title;
  ParseProblem problem;
};

struct PdfOptions {
  OptionValue in, out, paper;
  bool force = false;  // the name made from IN may replace a file
  ParseProblem problem;
};

}  // namespace orv
