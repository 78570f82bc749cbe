// `orvantis payoff`: the loan payoff from the command line. The options are checked like
// the payoff form's fields, in its order and with its messages.
#include <nlohmann/json.hpp>
#include <string>

#include "batch/analysis_commands.h"
#include "batch/entry_text.h"
#include "loan/entry_checks.h"
#include "loan/loan_terms.h"
#include "loan/messages.h"
#include "loan/number_text.h"
#include "loan/payoff.h"
#include "loan/schedule_engine.h"

namespace orv {

namespace {

constexpr const char* Name = "payoff";
constexpr int NoResultStatus = 1;  // a message instead of the figures

struct OptionDef {
  const char* name;
  const char* help;
};

// The options, in the order of the payoff form's fields; all are required.
const OptionDef Options[] = {
    {"--amount", "Original loan amount, 0.01 to 99,999,999.99"},
    {"--rate", "Annual interest rate in percent, 0.001 to 99.999"},
    {"--per-year", "Payments per year: 1, 2, 3, 4, 6, 12, 24, 26 or 52"},
    {"--made", "Number of payments already made, 1 to 2600"},
    {"--payment", "Principal and interest payment, 0 up to the loan amount"},
};

void Define(CLI::App& command) {
  for (const OptionDef& o : Options)
    command.add_option(o.name, CLI::callback_t{}, std::string(o.help) + " (required)")
        ->type_name("TEXT")
        ->expected(0, 1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  const std::string jsonHelp = "Write one JSON object";
  command.add_flag("--json", jsonHelp);
}

std::string CheckUsage(const CLI::App& command) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty()) return unknown;
  for (const OptionDef& o : Options)
    if (command.count(o.name) == 0) return std::string(o.name) + " is required";
  return "";
}

// The entries into LoanTerms, field by field in the form's order; a message number or 0.
int EnterTerms(const CLI::App& command) {
  auto& t = LoanTerms;
  std::int32_t perYear = 0, made = 0;
  if (int m = EnterReal(OptionText(command, "--amount"), t.LoanAmount); m != 0) return m;
  if (int m = CheckLoanAmount(t.LoanAmount); m != 0) return m;
  if (int m = EnterReal(OptionText(command, "--rate"), t.AnnualRate); m != 0) return m;
  if (int m = CheckAnnualRate(t.AnnualRate); m != 0) return m;
  if (int m = EnterInteger(OptionText(command, "--per-year"), perYear); m != 0) return m;
  if (int m = CheckPaymentsPerYear(perYear); m != 0) return m;
  if (int m = EnterInteger(OptionText(command, "--made"), made); m != 0) return m;
  if (int m = CheckPaymentsMade(made); m != 0) return m;
  if (int m = EnterReal(OptionText(command, "--payment"), t.PIPayment); m != 0) return m;
  if (int m = CheckPIPayment(t.PIPayment, t.LoanAmount, false, false); m != 0) return m;
  t.PaymentsPerYear = static_cast<std::uint8_t>(perYear);
  t.NumberOfPayments = made;
  return 0;
}

// A figure as the payoff screen shows it, without its aligning blanks.
std::string Shown(Real48 v) {
  return Trimmed(FormatReal(v, 15, 2, ' '));
}

void WriteText(std::ostream& out) {
  if (PayoffState != Payoff::Shown) {
    out << PayoffMessage(PayoffState) << '\n';
    return;
  }
  out << ResultLine("Payoff amount", Shown(PayoffAmount)) << '\n'
      << ResultLine("Total Interest", Shown(TotalInterest)) << '\n';
}

void WriteJson(std::ostream& out) {
  nlohmann::ordered_json doc;
  doc["state"] = PayoffState;
  if (PayoffState == Payoff::Shown) {
    doc["payoff"] = PayoffAmount.ToFixed(2);
    doc["total_interest"] = TotalInterest.ToFixed(2);
  } else {
    doc["message"] = PayoffMessage(PayoffState);
  }
  out << doc.dump(2) << '\n';
}

int Run(const CLI::App& command, std::ostream& out, std::ostream& err) {
  if (std::string usage = CheckUsage(command); !usage.empty()) return RefuseInput(err, Name, usage);
  ResetLoanState();
  MenuLetter = 'C';
  if (int m = EnterTerms(command); m != 0) return RefuseInput(err, Name, MessageText(m));
  CalculatePayoff();
  if (command.count("--json") > 0)
    WriteJson(out);
  else
    WriteText(out);
  return PayoffState == Payoff::Shown ? 0 : NoResultStatus;
}

}  // namespace

const BatchCommand& PayoffCommand() {
  static const BatchCommand command = {
      Name, "Compute the amount that pays a loan off after a number of payments", Define, Run};
  return command;
}

}  // namespace orv
