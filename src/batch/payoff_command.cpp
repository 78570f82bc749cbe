// `orvantis payoff`: the loan payoff from the command line. The options are checked like
// the payoff form's fields, in its order and with its messages.
#include <nlohmann/json.hpp>
#include <string>

#include "batch/batch_command.h"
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

// The options, in the order of the payoff form's fields; all are required.
struct PayoffOption {
  const char* name;
  OptionValue PayoffOptions::*value;
};
const PayoffOption Options[] = {
    {"--amount", &PayoffOptions::amount},    {"--rate", &PayoffOptions::rate},
    {"--per-year", &PayoffOptions::perYear}, {"--made", &PayoffOptions::made},
    {"--payment", &PayoffOptions::payment},
};

std::string CheckUsage(const PayoffOptions& options) {
  if (!options.problem.empty()) return options.problem;
  for (const PayoffOption& o : Options)
    if (!(options.*o.value)) return std::string(o.name) + " is required";
  return "";
}

// The entries into LoanTerms, field by field in the form's order.
Refusal EnterTerms(const PayoffOptions& options) {
  auto& t = LoanTerms;
  if (Refusal r = EnterLoanAmount(*options.amount)) return r;
  if (Refusal r = EnterAnnualRate(*options.rate)) return r;
  if (Refusal r = EnterPaymentsPerYear(*options.perYear)) return r;
  std::int32_t made = 0;
  int m = EnterInteger(*options.made, made);
  if (m == 0) m = CheckPaymentsMade(made);
  if (m != 0) return {m, "--made"};
  t.NumberOfPayments = made;
  m = EnterReal(*options.payment, t.PIPayment);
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

}  // namespace

int RunPayoff(const PayoffOptions& options, std::ostream& out, std::ostream& err) {
  if (std::string usage = CheckUsage(options); !usage.empty()) return RefuseInput(err, Name, usage);
  ResetLoanState();
  MenuLetter = 'C';
  if (Refusal r = EnterTerms(options)) return RefuseEntry(err, Name, r);
  CalculatePayoff();
  if (options.json)
    WriteJson(out);
  else
    WriteText(out);
  return PayoffState == Payoff::Shown ? 0 : NoResultStatus;
}

}  // namespace orv
