// `orvantis payoff`: the loan payoff from the command line. The options are checked like
// the payoff form's fields, in its order and with its messages.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/loan_batch.h"
#include "batch/loan_results.h"
#include "loan/entry_checks.h"
#include "loan/messages.h"
#include "loan/payoff.h"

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

// The entries into `t` (cleared terms), field by field in the form's order.
Refusal EnterTerms(const PayoffOptions& options, LoanTermsRecord& t) {
  if (Refusal r = EnterLoanAmount(*options.amount, t)) return r;
  if (Refusal r = EnterAnnualRate(*options.rate, t)) return r;
  if (Refusal r = EnterPaymentsPerYear(*options.perYear, t)) return r;
  std::int32_t made = 0;
  int m = EnterInteger(*options.made, made);
  if (m == 0) m = CheckPaymentsMade(made);
  if (m != 0) return {m, "--made"};
  t.NumberOfPayments = made;
  m = EnterReal(*options.payment, t.PIPayment);
  return {m != 0 ? m : CheckPIPayment(t.PIPayment, t.LoanAmount, false, false), "--payment"};
}

void WriteText(std::ostream& out, const PayoffResult& payoff) {
  if (payoff.PayoffState != Payoff::Shown) {
    out << PayoffMessage(payoff.PayoffState) << '\n';
    return;
  }
  out << ResultLine("Payoff amount", Shown(payoff.PayoffAmount, 15, 2)) << '\n'
      << ResultLine("Total Interest", Shown(payoff.TotalInterest, 15, 2)) << '\n';
}

// The result as one JSON document, for --json and for the results of --input.
nlohmann::ordered_json PayoffDocument(const PayoffResult& payoff) {
  nlohmann::ordered_json doc;
  doc["state"] = payoff.PayoffState;
  if (payoff.PayoffState == Payoff::Shown) {
    doc["payoff"] = payoff.PayoffAmount.ToFixed(2);
    doc["total_interest"] = payoff.TotalInterest.ToFixed(2);
  } else {
    doc["message"] = PayoffMessage(payoff.PayoffState);
  }
  return doc;
}

// ---- Many loans (--input) ----

// One row of --input: its entries over the command line's, checked and computed as the
// one-loan command checks and computes them.
bool PayoffRow(const InputRow& row, const PayoffOptions& defaults, const BatchInput& batch,
               std::string& out) {
  const RowRefusal refuse{out, batch.results, row.number, CsvFieldCount(PayoffCsvColumns)};
  PayoffOptions options = defaults;
  for (std::size_t i = 0; i < std::size(Options); ++i)
    if (row.fields[i].given) options.*Options[i].value = row.fields[i].text;
  if (std::string usage = CheckUsage(options); !usage.empty()) return refuse.Usage(usage);
  LoanTermsRecord terms;
  if (Refusal r = EnterTerms(options, terms)) return refuse.Entry(r);
  const nlohmann::ordered_json doc = PayoffDocument(PayoffOf(terms));
  AppendDocumentResult(out, batch.results, row.number, doc, PayoffCsvColumns);
  return true;
}

int RunPayoffRows(const PayoffOptions& options, const BatchInput& batch, std::ostream& out,
                  std::ostream& err) {
  std::vector<std::string> columns;
  for (const PayoffOption& o : Options) columns.push_back(ColumnOf(o.name));
  return RunOverInput(
      Name, batch, columns, CsvFieldCount(PayoffCsvColumns),
      [&](const InputRow& row, std::string& text) { return PayoffRow(row, options, batch, text); },
      out, err);
}

}  // namespace

int RunPayoff(const PayoffOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  BatchInput batch;
  if (std::string usage = SettleInput(options.many, options.csv, options.json, batch);
      !usage.empty())
    return RefuseInput(err, Name, usage);
  if (options.many.input) return RunPayoffRows(options, batch, out, err);
  if (options.csv) return RefuseInput(err, Name, "--csv needs --input");
  if (std::string usage = CheckUsage(options); !usage.empty()) return RefuseInput(err, Name, usage);
  LoanTermsRecord terms;
  if (Refusal r = EnterTerms(options, terms)) return RefuseEntry(err, Name, r);
  const PayoffResult payoff = PayoffOf(terms);
  if (options.json)
    out << PayoffDocument(payoff).dump(2) << '\n';
  else
    WriteText(out, payoff);
  return payoff.PayoffState == Payoff::Shown ? 0 : NoResultStatus;
}

}  // namespace orv
