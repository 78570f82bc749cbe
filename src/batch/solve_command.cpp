// `orvantis solve`: the mortgage part analysis from the command line. Of loan amount,
// rate, length and payment, --find names the one to compute; the other three and the
// payments per year are checked like the analysis form's fields, in its order and with
// its messages.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/loan_batch.h"
#include "batch/loan_results.h"
#include "loan/analysis.h"
#include "loan/entry_checks.h"
#include "loan/messages.h"

namespace orv {

namespace {

constexpr const char* Name = "solve";
constexpr int NoResultStatus = 1;  // the analysis gave a message instead of a result

// What --find may name, with the key letter of the analysis screen and the options that
// then must be left out.
struct Item {
  const char* name;
  char key;
  const char* options[2];
};
const Item Items[] = {
    {"amount", 'O', {"--amount", nullptr}},
    {"rate", 'I', {"--rate", nullptr}},
    {"length", 'L', {"--years", "--months"}},
    {"payment", 'P', {"--payment", nullptr}},
};

// The items' options, in the order of the analysis form's fields.
struct ItemOption {
  const char* name;
  OptionValue SolveOptions::*value;
};
const ItemOption ItemOptions[] = {
    {"--amount", &SolveOptions::amount},   {"--rate", &SolveOptions::rate},
    {"--years", &SolveOptions::years},     {"--months", &SolveOptions::months},
    {"--payment", &SolveOptions::payment}, {"--per-year", &SolveOptions::perYear},
};

const Item* FindItem(const std::string& name) {
  for (const Item& item : Items)
    if (name == item.name) return &item;
  return nullptr;
}

bool LeftOut(const Item& item, const std::string& option) {
  for (const char* o : item.options)
    if (o != nullptr && option == o) return true;
  return false;
}

// A refusal of the command line's shape (missing or clashing options), or "".
std::string CheckUsage(const SolveOptions& options, const Item*& item) {
  if (!options.problem.empty()) return options.problem;
  if (!options.find) return "--find is required";
  item = FindItem(*options.find);
  if (item == nullptr) return "--find must be amount, rate, length or payment";
  for (const ItemOption& o : ItemOptions) {
    const std::string name = o.name;
    const bool given = (options.*o.value).has_value();
    if (LeftOut(*item, name) && given) return name + " cannot be given with --find " + item->name;
    if (!LeftOut(*item, name) && !given && name != "--months") return name + " is required";
  }
  return "";
}

// The entries into `t` (cleared terms), field by field in the form's order.
Refusal EnterTerms(const SolveOptions& options, const Item& item, LoanTermsRecord& t) {
  auto given = [&](const char* name) { return !LeftOut(item, name); };
  if (given("--amount")) {
    if (Refusal r = EnterLoanAmount(options.amount.value_or(""), t)) return r;
  }
  if (given("--rate")) {
    if (Refusal r = EnterAnnualRate(options.rate.value_or(""), t)) return r;
  }
  if (given("--years")) {
    if (Refusal r = EnterLoanLength(options.years.value_or(""), options.months.value_or("0"), t))
      return r;
  }
  if (given("--payment")) {
    int m = EnterReal(options.payment.value_or(""), t.PIPayment);
    if (m == 0) m = CheckPIPayment(t.PIPayment, t.LoanAmount, true, item.key == 'O');
    if (m != 0) return {m, "--payment"};
  }
  return EnterPaymentsPerYear(options.perYear.value_or(""), t);
}

// The solved item as the analysis screen shows it.
std::string ShownItem(char key, const LoanTermsRecord& t) {
  switch (key) {
    case 'O':
      return Shown(t.LoanAmount, 13, 2);
    case 'I':
      return (ShowsAsFullRate(t.AnnualRate) ? "100+" : Shown(t.AnnualRate, 6, 3)) + " %";
    case 'L': {
      const LoanLength length = LengthOfPayments(t.NumberOfPayments, t.PaymentsPerYear);
      return Whole(length.years) + " years " + Whole(length.months) + " months";
    }
    default:
      return Shown(t.PIPayment, 13, 2);
  }
}

const char* ItemLabel(char key) {
  switch (key) {
    case 'O':
      return "Original loan amount";
    case 'I':
      return "Interest rate";
    case 'L':
      return "Length of loan";
    default:
      return "P and I payment";
  }
}

void WriteText(std::ostream& out, char key, const MortgagePart& part) {
  if (part.CalcState != Calc::Done) {
    out << CalcStateMessage(part.CalcState) << '\n';
    return;
  }
  out << ResultLine(ItemLabel(key), ShownItem(key, part.terms)) << '\n'
      << ResultLine("Total Interest", Shown(part.TotalInterest, 15, 2)) << '\n'
      << ResultLine("Number of payments", Shown(part.terms.NumberOfPayments, 5, 0)) << '\n';
}

// The solved value for programs: money with two decimals and no grouping, the rate with
// three ("100+" when it would be 100 % or more), the length as whole numbers.
void AddItem(nlohmann::ordered_json& doc, const Item& item, const LoanTermsRecord& t) {
  switch (item.key) {
    case 'O':
      doc["amount"] = t.LoanAmount.ToFixed(2);
      break;
    case 'I':
      doc["rate"] = ShowsAsFullRate(t.AnnualRate) ? "100+" : t.AnnualRate.ToFixed(3);
      break;
    case 'L': {
      const LoanLength length = LengthOfPayments(t.NumberOfPayments, t.PaymentsPerYear);
      doc["years"] = length.years;
      doc["months"] = length.months;
      break;
    }
    default:
      doc["payment"] = t.PIPayment.ToFixed(2);
      break;
  }
}

// The result as one JSON document, for --json and for the results of --input.
nlohmann::ordered_json SolveDocument(const Item& item, const MortgagePart& part) {
  nlohmann::ordered_json doc;
  doc["find"] = item.name;
  doc["state"] = part.CalcState;
  if (part.CalcState == Calc::Done) {
    AddItem(doc, item, part.terms);
    doc["total_interest"] = part.TotalInterest.ToFixed(2);
    doc["payments"] = part.terms.NumberOfPayments;
  } else {
    // The screen shows 0.001 for a rate too low.
    if (part.CalcState == Calc::RateTooLow) AddItem(doc, item, part.terms);
    doc["message"] = CalcStateMessage(part.CalcState);
  }
  return doc;
}

// ---- Many loans (--input) ----

// One row of --input: its entries over the command line's, checked and solved as the
// one-loan command checks and solves them.
bool SolveRow(const InputRow& row, const SolveOptions& defaults, const BatchInput& batch,
              std::string& out) {
  const RowRefusal refuse{out, batch.results, row.number, CsvFieldCount(SolveCsvColumns)};
  SolveOptions options = defaults;
  if (row.fields[0].given) options.find = row.fields[0].text;
  for (std::size_t i = 0; i < std::size(ItemOptions); ++i)
    if (row.fields[i + 1].given) options.*ItemOptions[i].value = row.fields[i + 1].text;
  const Item* item = nullptr;
  if (std::string usage = CheckUsage(options, item); !usage.empty()) return refuse.Usage(usage);
  LoanTermsRecord terms;
  if (Refusal r = EnterTerms(options, *item, terms)) return refuse.Entry(r);
  const nlohmann::ordered_json doc = SolveDocument(*item, MortgagePartOf(terms, item->key));
  AppendDocumentResult(out, batch.results, row.number, doc, SolveCsvColumns);
  return true;
}

int RunSolveRows(const SolveOptions& options, const BatchInput& batch, std::ostream& out,
                 std::ostream& err) {
  std::vector<std::string> columns = {"find"};
  for (const ItemOption& o : ItemOptions) columns.push_back(ColumnOf(o.name));
  return RunOverInput(
      Name, batch, columns, CsvFieldCount(SolveCsvColumns),
      [&](const InputRow& row, std::string& text) { return SolveRow(row, options, batch, text); },
      out, err);
}

}  // namespace

int RunSolve(const SolveOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  BatchInput batch;
  if (std::string usage = SettleInput(options.many, options.csv, options.json, batch);
      !usage.empty())
    return RefuseInput(err, Name, usage);
  if (options.many.input) return RunSolveRows(options, batch, out, err);
  if (options.csv) return RefuseInput(err, Name, "--csv needs --input");
  const Item* item = nullptr;
  if (std::string usage = CheckUsage(options, item); !usage.empty())
    return RefuseInput(err, Name, usage);
  LoanTermsRecord terms;
  if (Refusal r = EnterTerms(options, *item, terms)) return RefuseEntry(err, Name, r);
  const MortgagePart part = MortgagePartOf(terms, item->key);
  if (options.json)
    out << SolveDocument(*item, part).dump(2) << '\n';
  else
    WriteText(out, item->key, part);
  return part.CalcState == Calc::Done ? 0 : NoResultStatus;
}

}  // namespace orv
