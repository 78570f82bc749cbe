// `orvantis schedule`: the typical mortgage schedule from the command line. The options
// are checked like the entry form's fields, in the form's order and with its messages,
// and the schedule is computed as values, so nothing is written to the directory.
// With --payment-file the terms and the additional payments come from a payment file, as
// the additional payment schedule reads it; the file is only read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/input_file.h"
#include "batch/schedule_output.h"
#include "kit/record_file.h"
#include "loan/calendar.h"
#include "loan/entry_checks.h"
#include "loan/loan_state.h"
#include "loan/messages.h"
#include "loan/number_text.h"
#include "loan/payment_file_format.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"

namespace orv {

namespace {

constexpr const char* Name = "schedule";
struct ScheduleOptions {
  std::string amount, rate, years, months, perYear, first, payment, extra, paymentFile;
  bool doublePrincipal = false;
};

enum class Kind { Required, Optional, Flag };

struct OptionDef {
  const char* name;
  const char* help;
  Kind kind;
};

// The options, in the order of the entry form's fields.
const OptionDef Options[] = {
    {"--amount", "Loan amount, 0.01 to 99,999,999.99", Kind::Required},
    {"--rate", "Annual interest rate in percent, 0.001 to 99.999", Kind::Required},
    {"--years", "Length of the loan: years, 0 to 50", Kind::Required},
    {"--months", "Length of the loan: further months, 0 to 12 (default 0)", Kind::Optional},
    {"--per-year", "Payments per year: 1, 2, 3, 4, 6, 12, 24, 26 or 52", Kind::Required},
    {"--first", "First payment date MM/DD/YY (YY 50-99: 1950-1999, 00-49: 2000-2049) or YYYY-MM-DD",
     Kind::Required},
    {"--payment", "Principal and interest payment; computed when left out or 0", Kind::Optional},
    {"--extra", "Additional payment with every payment; \"*\" or \"D\" for double principal",
     Kind::Optional},
    {"--double", "Double principal: every additional payment equals its principal", Kind::Flag},
    {"--payment-file", "A payment file (NAME.PMT): its terms and additional payments instead",
     Kind::Optional},
    {"--csv", "Write CSV rows", Kind::Flag},
    {"--json", "Write one JSON object", Kind::Flag},
};

bool IsFormatOption(const OptionDef& o) {
  return std::string_view(o.name) == "--csv" || std::string_view(o.name) == "--json";
}

// The options, with or without the output formats.
void DefineOptions(CLI::App& command, bool withFormats) {
  for (const OptionDef& o : Options) {
    if (!withFormats && IsFormatOption(o)) continue;
    const std::string help = std::string(o.help) + (o.kind == Kind::Required ? " (required)" : "");
    if (o.kind == Kind::Flag)
      command.add_flag(o.name, help);
    else
      AddFieldOption(command, o.name, help);
  }
}

void Define(CLI::App& command) {
  DefineOptions(command, true);
}

// A refusal of the command line's shape (missing or clashing options), or "".
std::string CheckUsage(const CLI::App& command, bool withFormats) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty()) return unknown;
  const bool fromFile = command.count("--payment-file") > 0;
  for (const OptionDef& o : Options) {
    if (!withFormats && IsFormatOption(o)) continue;
    const std::string_view name = o.name;
    bool term = o.kind == Kind::Required || name == "--months" || name == "--payment" ||
                name == "--extra" || name == "--double";
    if (fromFile && term && command.count(o.name) > 0)
      return std::string("--payment-file and ") + o.name + " cannot be used together";
    if (!fromFile && o.kind == Kind::Required && command.count(o.name) == 0)
      return std::string(o.name) + " is required";
  }
  if (command.count("--extra") > 0 && command.count("--double") > 0)
    return "--extra and --double cannot be used together";
  if (withFormats && command.count("--csv") > 0 && command.count("--json") > 0)
    return "--csv and --json cannot be used together";
  return "";
}

ScheduleOptions ReadOptions(const CLI::App& command) {
  ScheduleOptions o;
  o.amount = OptionText(command, "--amount");
  o.rate = OptionText(command, "--rate");
  o.years = OptionText(command, "--years");
  o.months = OptionText(command, "--months", "0");
  o.perYear = OptionText(command, "--per-year");
  o.first = OptionText(command, "--first");
  o.payment = OptionText(command, "--payment");
  o.extra = OptionText(command, "--extra");
  o.doublePrincipal = command.count("--double") > 0;
  o.paymentFile = OptionText(command, "--payment-file");
  return o;
}

// Loan amount, rate, length and payments per year into LoanTerms, in the form's order.
Refusal EnterLoan(const ScheduleOptions& o) {
  if (Refusal r = EnterLoanAmount(o.amount)) return r;
  if (Refusal r = EnterAnnualRate(o.rate)) return r;
  if (Refusal r = EnterLoanLength(o.years, o.months)) return r;
  return EnterPaymentsPerYear(o.perYear);
}

// The optional payment and additional payment. An accepted payment is shown again in the
// form as its field's text, and that text is what the engine reads: 877.567 becomes 877.57.
Refusal EnterPayments(const ScheduleOptions& o) {
  auto& t = LoanTerms;
  if (!o.payment.empty()) {
    int m = EnterReal(o.payment, t.PIPayment);
    if (m == 0) m = CheckPIPayment(t.PIPayment, t.LoanAmount, false, false);
    if (m != 0) return {m, "--payment"};
    EnteredPIPaymentText = FormatReal(t.PIPayment, 13, 2, ' ');
  }
  if (o.doublePrincipal || (!o.extra.empty() && (o.extra[0] == '*' || o.extra[0] == 'D'))) {
    t.DoublePrincipal = true;
    t.AdditionalPayment = 0;
    return {};
  }
  int m = EnterReal(o.extra, t.AdditionalPayment);
  return {m != 0 ? m : CheckAdditionalPayment(t.AdditionalPayment, t.LoanAmount), "--extra"};
}

Refusal EnterTerms(const ScheduleOptions& o) {
  if (Refusal r = EnterLoan(o)) return r;
  if (Refusal r = EnterFirstPayment(o.first)) return r;
  return EnterPayments(o);
}

// The terms and additional payments of a payment file into the loan state, or the line
// that says why the file cannot be used.
std::string LoadPaymentFile(const std::string& name) {
  std::string bytes;
  if (InputRead read = ReadInputFile(name, MaxPaymentFileBytes, bytes); read != InputRead::Read)
    return name + ": " + InputReadText(read, "cannot be read: ", PaymentFileTooLarge);
  const auto* image = reinterpret_cast<const std::uint8_t*>(bytes.data());
  if (int message = DecodePaymentFile({image, bytes.size()}); message != 0)
    return name + ": " + std::string(MessageText(message));
  return "";
}

// The terms of the options (or of the payment file) into the loan state; 0 or the exit
// status of the refusal written on `err`.
int EnterOptions(const CLI::App& command, bool withFormats, std::string_view name,
                 std::ostream& err, bool& prepared) {
  if (std::string usage = CheckUsage(command, withFormats); !usage.empty())
    return RefuseInput(err, name, usage);
  ScheduleOptions options = ReadOptions(command);
  ResetLoanState();
  prepared = !options.paymentFile.empty();
  if (prepared) {
    if (std::string fault = LoadPaymentFile(options.paymentFile); !fault.empty())
      return RefuseInput(err, name, fault);
  } else {
    if (Refusal r = EnterTerms(options)) return RefuseEntry(err, name, r);
  }
  return 0;
}

int Run(const CLI::App& command, std::ostream& out, std::ostream& err) {
  bool prepared = false;
  if (int status = EnterOptions(command, true, Name, err, prepared); status != 0) return status;
  ScheduleFormat format = ScheduleFormat::Text;
  if (command.count("--csv") > 0) format = ScheduleFormat::Csv;
  if (WantsJson(command)) format = ScheduleFormat::Json;
  WriteSchedule(out, format, EnteredSchedule(prepared));
  return 0;
}

}  // namespace

ScheduledLoan EnteredSchedule(bool prepared) {
  ScheduledLoan loan;
  loan.terms = prepared ? LoanTerms : PreparedTerms(LoanTerms, ParseReal(EnteredPIPaymentText));
  PaymentPlan plan = PlanOf(loan.terms);
  if (prepared) plan.perPayment = ExtraPayments;
  Amortize(loan.terms, plan, loan.schedule);
  loan.terms.NumberOfPayments = loan.schedule.NumberOfPayments;
  return loan;
}

void DefineScheduleTerms(CLI::App& command) {
  DefineOptions(command, false);
}

int EnterScheduleTerms(const CLI::App& command, std::string_view name, std::ostream& err,
                       bool& prepared) {
  return EnterOptions(command, false, name, err, prepared);
}

const BatchCommand& ScheduleCommand() {
  static const BatchCommand command = {
      Name, "Compute an amortization schedule and write it as text, CSV or JSON", Define, Run,
      "orvantis schedule --amount 100000 --rate 10 --years 30 --per-year 12 --first 01/01/89"};
  return command;
}

}  // namespace orv
