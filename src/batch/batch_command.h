// What the command-line commands share: each command's run over its options (plain
// values, see command_options.h), the exit statuses and the one-line refusals. The
// commands and their options are declared in one table, command_table.cpp; a new command
// is a run here, its options struct and a line there.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/command_options.h"

namespace orv {

// Exit status for input the command refuses.
constexpr int BadInputStatus = 2;
// Exit status when a file cannot be read or the output cannot be written.
constexpr int FileFailureStatus = 1;

struct Refusal;
struct ScheduleLoanEntry;
struct LoanTermsRecord;

// Writes "orvantis <command>: <text>" as one line on `err`; gives BadInputStatus.
int RefuseInput(std::ostream& err, std::string_view command, std::string_view text);
// The same for a refused entry: "orvantis <command>: <option>: <message>".
int RefuseEntry(std::ostream& err, std::string_view command, const Refusal& refusal);

// On the command line a comma in a number only separates thousands (1,234,567.89), so a
// decimal comma is never read as a thousands one: the refusal of any other comma, naming
// the option ("--rate: '6,5' — use a point for decimals"), or "". (The forms drop every
// comma, as typed.)
std::string DecimalCommaProblem(std::string_view option, std::string_view text);

// Whether `out` is the process's standard output and that is a terminal.
bool IsTerminal(const std::ostream& out);

// The commands: each reads its options, writes its output on `out` (a refusal as one line
// on `err`) and gives the exit status.
int RunSchedule(const ScheduleOptions& options, std::ostream& out, std::ostream& err);
int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err);
int RunPayoff(const PayoffOptions& options, std::ostream& out, std::ostream& err);
int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err);
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err);
int RunPdf(const PdfOptions& options, std::ostream& out, std::ostream& err);
int RunChart(const ChartOptions& options, std::ostream& out, std::ostream& err);

// The loan of `orvantis schedule` (its terms or --payment-file), for the commands that
// build the same schedule, checked and entered into `loan`: 0, or the exit status after
// one line on `err`.
int EnterScheduleTerms(const ScheduleTerms& terms, std::string_view name, std::ostream& err,
                       ScheduleLoanEntry& loan);
// The what-if options read against the loan's prepared terms: 0, or the exit status after
// one line on `err`. Without any what-if option `plan` is left empty.
int EnterWhatIf(const WhatIfOptions& options, const LoanTermsRecord& terms, std::string_view name,
                std::ostream& err, std::optional<WhatIfPlan>& plan);

}  // namespace orv
