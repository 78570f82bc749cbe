// `orvantis payoff`: the loan payoff from the command line. The options are checked like
// the payoff form's fields, in its order and with its messages.
#include <nlohmann/json.hpp>
#include <string>

#include "batch/analysis_commands.h"
#include "batch/entry_text.h"
#include "loan/entry_checks.h"
#include "loan/loan_state.h"
#include "loan/messages.h"
#include "loan/payoff.h"
#include "loan/schedule_state.h"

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
    AddFieldOption(command, o.name, std::string(o.help) + " (required)");
  AddJsonFlag(command);
}

std::string CheckUsage(const CLI::App& command) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty()) return unknown;
  for (const OptionDef& o : Options)
    if (command.count(o.name) == 0) return std::string(o.name) + " is required";
  return "";
}

// The entries into LoanTerms, field by field in the form's order.
Refusal EnterTerms(const CLI::App& command) {
  auto& t = LoanTerms;
  if (Refusal r = EnterLoanAmount(OptionText(command, "--amount"))) return r;
  if (Refusal r = EnterAnnualRate(OptionText(command, "--rate"))) return r;
  if (Refusal r = EnterPaymentsPerYear(OptionText(command, "--per-year"))) return r;
  std::int32_t made = 0;
  int m = EnterInteger(OptionText(command, "--made"), made);
  if (m == 0) m = CheckPaymentsMade(made);
  if (m != 0) return {m, "--made"};
  t.NumberOfPayments = made;
  m = EnterReal(OptionText(command, "--payment"), t.PIPayment);
  return {m != 0 ? m : CheckPIPayment(t.PIPayment, t.LoanAmount, false, false), "--payment"};
}

void WriteText(std::ostream& out) {
  if (PayoffState != Payoff::Shown) {
    out << PayoffMessage(PayoffState) << '\n';
    return;
  }
  out << ResultLine("Payoff amount", Shown(PayoffAmount, 15, 2)) << '\n'
      << ResultLine("Total Interest", Shown(TotalInterest, 15, 2)) << '\n';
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
  if (Refusal r = EnterTerms(command)) return RefuseEntry(err, Name, r);
  CalculatePayoff();
  if (WantsJson(command))
    WriteJson(out);
  else
    WriteText(out);
  return PayoffState == Payoff::Shown ? 0 : NoResultStatus;
}

}  // namespace

const BatchCommand& PayoffCommand() {
  static const BatchCommand command = {
      Name, "Compute the amount that pays a loan off after a number of payments", Define, Run,
      "orvantis payoff --amount 100000 --rate 12 --per-year 12 --made 12 --payment 1000"};
  return command;
}

}  // namespace orv
