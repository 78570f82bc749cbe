// `orvantis compare amounts|lengths`: the rate comparison tables from the command line.
// The options are checked like the comparison forms' fields, in their order and with
// their messages; the table is the screen's, or a larger grid by the same cell rules.
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "batch/batch_command.h"
#include "batch/compare_commands.h"
#include "batch/entry_text.h"
#include "loan/comparison.h"
#include "loan/entry_checks.h"
#include "loan/messages.h"
#include "loan/number_text.h"
#include "print/report_text.h"

namespace orv {

namespace {

// Heads the refusals in RunCompare; RunTable adds the table's name, as in "compare amounts".
constexpr const char* Name = "compare";
// Upper limits for --rows and --columns only; the counts used when an option is left out do not
// pass through CountOption.
constexpr int MostRows = 25, MostColumns = 13;

// The two tables: the menu letter of the screen, the options after the shared ones, and
// the screen's rows.
struct Table {
  const char* name;
  char letter;
  int screenRows;
};
// The letter picks the options, the order of entry, the layout and the grid. The code tests for
// 'R' and takes anything else as the lengths table.
const Table Amounts = {"amounts", 'R', 13};
const Table Lengths = {"lengths", 'Y', 14};

// The options of the comparison forms, in their fields' order, and whether each must be
// given.
struct TermOption {
  const char* name;
  OptionValue ComparisonTerms::*value;
  bool required;
};
// A false here lets MissingComparisonTerm pass over the option; EnterTerms then reads missing
// months as "0".
const TermOption SharedOptions[] = {
    {"--amount", &ComparisonTerms::amount, true},
    {"--rate", &ComparisonTerms::rate, true},
    {"--years", &ComparisonTerms::years, true},
    {"--months", &ComparisonTerms::months, false},
    {"--per-year", &ComparisonTerms::perYear, true},
    {"--rate-increment", &ComparisonTerms::rateIncrement, true},
};
const TermOption AmountOptions[] = {
    {"--loan-increment", &ComparisonTerms::loanIncrement, true},
};
const TermOption LengthOptions[] = {
    {"--decrement-years", &ComparisonTerms::decrementYears, true},
    {"--decrement-months", &ComparisonTerms::decrementMonths, false},
};

// The span views a static array, so it stays valid after the return.
std::span<const TermOption> OwnOptions(char letter) {
  if (letter == 'R') return AmountOptions;
  return LengthOptions;
}

// A whole number option within 1 .. most, or nullopt (and a refusal) when it is not one.
std::optional<int> CountOption(const OptionValue& option, const std::string& name, int most,
                               std::string& refusal) {
  // An option left out reads as empty text here, so callers test that it was given before they
  // call.
  const std::string text = option.value_or("");
  std::int32_t v = 0;
  // The range is tested only once the text has been read as a number. With most at 25, "26" gives
  // "--rows must be 1 to 25".
  if (EnterInteger(text, v) != 0 || v < 1 || v > most) {
    refusal = name + " must be 1 to " + std::to_string(most);
    return std::nullopt;
  }
  return v;
}

// A refusal of the command line's shape, or "".
std::string CheckUsage(const CompareOptions& options, const Table& table) {
  // The order decides which refusal is shown when several apply: the table's own problem, a
  // missing option, the two formats together, then the counts.
  if (!options.tableProblem.empty()) return options.tableProblem;
  if (std::string missing = MissingComparisonTerm(options.terms, table.letter); !missing.empty())
    return missing;
  if (options.csv && options.json) return "--csv and --json cannot be used together";
  std::string refusal;
  // Only the refusal text matters here and the number is dropped; BuildGrid reads the same option
  // again for its value.
  if (options.rows) CountOption(options.rows, "--rows", MostRows, refusal);
  // Columns are looked at only while rows are accepted, so a refusal of --rows is not overwritten.
  if (refusal.empty() && options.columns)
    CountOption(options.columns, "--columns", MostColumns, refusal);
  return refusal;
}

// The name is filled in even when the number is 0, so a Refusal has to count as one by its number;
// otherwise EnterTerms would stop after an accepted increment.
Refusal EnterIncrement(const OptionValue& option, const char* name, Real48& target,
                       int (*check)(Real48)) {
  int m = EnterReal(option.value_or(""), target);
  return {m != 0 ? m : check(target), name};
}

// Years are stored before months are looked at, so a refusal of the months leaves the years
// already set in t.
Refusal EnterDecrement(const ComparisonTerms& terms, LoanTermsRecord& t) {
  std::int32_t years = 0;
  int m = EnterInteger(terms.decrementYears.value_or(""), years);
  if (m == 0) m = CheckDecrementYears(years);
  if (m != 0) return {m, "--decrement-years"};
  // Narrowed to 16 bits only after the checks have accepted the value.
  t.DecrementYears = static_cast<std::int16_t>(years);
  // Months left out are a field never visited: 0, and the total is not checked.
  if (!terms.decrementMonths) return {};
  // Months given as empty text still come this way and are read as an entry; only an option left
  // out skips the checks. CheckDecrementLength needs both parts, so it runs last.
  std::int32_t months = 0;
  m = EnterInteger(*terms.decrementMonths, months);
  if (m == 0) m = CheckMonthsValue(months);
  if (m == 0) m = CheckDecrementLength(years, months);
  if (m != 0) return {m, "--decrement-months"};
  t.DecrementMonths = static_cast<std::int16_t>(months);
  return {};
}

// The entries into the terms in the form's order.
Refusal EnterTerms(const ComparisonTerms& terms, char letter, LoanTermsRecord& t) {
  // The first refusal ends the entry, so the order settles which message appears, and t keeps
  // whatever was entered before it.
  if (Refusal r = EnterLoanAmount(terms.amount.value_or(""), t)) return r;
  if (Refusal r = EnterAnnualRate(terms.rate.value_or(""), t)) return r;
  if (Refusal r = EnterLoanLength(terms.years.value_or(""), terms.months.value_or("0"), t))
    return r;
  if (Refusal r = EnterPaymentsPerYear(terms.perYear.value_or(""), t)) return r;
  // The forms differ in order: the amounts table takes its loan increment before the rate
  // increment, the lengths table takes its decrement after it.
  if (letter == 'R') {
    if (Refusal r = EnterIncrement(terms.loanIncrement, "--loan-increment", t.LoanIncrement,
                                   CheckLoanIncrement))
      return r;
    return EnterIncrement(terms.rateIncrement, "--rate-increment", t.RateIncrement,
                          CheckRateIncrement);
  }
  if (Refusal r = EnterIncrement(terms.rateIncrement, "--rate-increment", t.RateIncrement,
                                 CheckRateIncrement))
    return r;
  return EnterDecrement(terms, t);
}

// Call only after CheckUsage has accepted the options: the results of CountOption are dereferenced
// without a test.
ComparisonGrid BuildGrid(const CompareOptions& options, const Table& table,
                         const LoanTermsRecord& terms) {
  std::string unused;
  const int rows =
      options.rows ? *CountOption(options.rows, "--rows", MostRows, unused) : table.screenRows;
  const bool amounts = table.letter == 'R';
  // The screen's layout is the starting point; --columns replaces only its count, so the column
  // width stays as the screen has it.
  ColumnLayout layout = amounts ? RateAmountScreenLayout(terms) : RateTermScreenLayout(terms);
  if (options.columns)
    layout.count = *CountOption(options.columns, "--columns", MostColumns, unused);
  return amounts ? RateAmountGrid(terms, rows, layout) : RateTermGrid(terms, rows, layout);
}

// ---- Output ----------------------------------------------------------------------------

// A screen row: texts placed at their columns (from 1), trailing blanks dropped.
class ScreenLine {
 public:
  // Pads with blanks up to the end of the text, then overwrites what stands there. On an empty
  // line, At(3, "ab") gives two blanks and "ab", four characters long.
  ScreenLine& At(int column, const std::string& text) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (line_.size() < start + text.size()) line_.resize(start + text.size(), ' ');
    line_.replace(start, text.size(), text);
    return *this;
  }
  // On a blank or empty line the search gives npos, and npos + 1 wraps to 0, so the result is "".
  std::string Text() const { return line_.substr(0, line_.find_last_not_of(' ') + 1); }

 private:
  std::string line_;
};

// The table as the screen shows it, from the length or amount line to the last rate row.
void WriteText(std::ostream& out, const ComparisonGrid& grid, const Table& table,
               const LoanTermsRecord& t) {
  if (table.letter == 'R') {
    ScreenLine line;
    line.At(10, Count(t.LoanYears, 2)).At(13, "Years");
    if (t.LoanMonths > 0) line.At(21, Count(t.LoanMonths, 2)).At(24, "Months");
    out << line.Text() << '\n';
  } else {
    out << ScreenLine().At(7, FormatReal(t.LoanAmount, 13, 2, ' ')).Text() << '\n';
  }
  const int width = grid.layout.width;
  ScreenLine heading;
  heading.At(1, "RATES");
  // Headings and cells start at the same columns: with a width of 10 that is 8, 18, 28 and so on.
  for (int j = 0; j < grid.layout.count; ++j) heading.At(8 + width * j, ColumnHeading(grid, j));
  out << heading.Text() << '\n';
  for (std::size_t r = 0; r < grid.rates.size(); ++r) {
    ScreenLine row;
    row.At(1, RateText(grid.rates[r]));
    for (int j = 0; j < grid.layout.count; ++j)
      row.At(8 + width * j, CellText(grid.cells[r][j], width));
    out << row.Text() << '\n';
  }
}

// An empty rate becomes "", which the CSV shows as an empty field and JsonOr turns into null.
std::string RateValue(const std::optional<Real48>& rate) {
  return rate ? rate->ToFixed(3) : "";
}
std::string Money(const std::optional<Real48>& v) {
  return v ? v->ToFixed(2) : "";
}

// A length as "30y6m"; "" for an empty length.
std::string LengthValue(StepLength length) {
  if (length.Empty()) return "";
  // Zero months are still written, so 30 years is "30y0m".
  return std::to_string(length.years) + "y" + std::to_string(length.months) + "m";
}

void WriteCsv(std::ostream& out, const ComparisonGrid& grid) {
  out << "rate";
  // Filled amounts mark the amounts table; without them the columns are lengths.
  for (int j = 0; j < grid.layout.count; ++j)
    out << ',' << (grid.amounts.empty() ? LengthValue(grid.lengths[j]) : Money(grid.amounts[j]));
  out << '\n';
  for (std::size_t r = 0; r < grid.rates.size(); ++r) {
    out << RateValue(grid.rates[r]);
    // An empty cell still writes its comma, so later cells stay under their headings.
    for (const std::optional<Real48>& cell : grid.cells[r]) out << ',' << Money(cell);
    out << '\n';
  }
}

// Values stay strings, which keeps their fixed decimals, such as "7.250".
nlohmann::ordered_json JsonOr(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

void WriteJson(std::ostream& out, const ComparisonGrid& grid) {
  nlohmann::ordered_json doc;
  // Set as an array outright, so that with no elements it prints as [] and not null.
  doc["rates"] = nlohmann::ordered_json::array();
  for (const auto& rate : grid.rates) doc["rates"].push_back(JsonOr(RateValue(rate)));
  doc["columns"] = nlohmann::ordered_json::array();
  for (int j = 0; j < grid.layout.count; ++j) {
    if (!grid.amounts.empty()) {
      doc["columns"].push_back(Money(grid.amounts[j]));
      continue;
    }
    const StepLength length = grid.lengths[j];
    // Stays null for an empty length, which keeps the column's place in the list.
    nlohmann::ordered_json column = nullptr;
    if (!length.Empty()) column = {{"years", length.years}, {"months", length.months}};
    doc["columns"].push_back(column);
  }
  doc["cells"] = nlohmann::ordered_json::array();
  for (const auto& row : grid.cells) {
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (const auto& cell : row) cells.push_back(JsonOr(Money(cell)));
    doc["cells"].push_back(cells);
  }
  out << doc.dump(2) << '\n';
}

// Usage is checked before the entries and both before the grid, so a refused run writes nothing to
// out.
int RunTable(const CompareOptions& options, const Table& table, std::ostream& out,
             std::ostream& err) {
  const std::string name = std::string(Name) + " " + table.name;
  if (std::string usage = CheckUsage(options, table); !usage.empty())
    return RefuseInput(err, name, usage);
  LoanTermsRecord terms;
  if (Refusal r = EnterComparisonTerms(options.terms, table.letter, terms))
    return RefuseEntry(err, name, r);
  const ComparisonGrid grid = BuildGrid(options, table, terms);
  if (options.json)
    WriteJson(out, grid);
  else if (options.csv)
    WriteCsv(out, grid);
  else
    WriteText(out, grid, table, terms);
  return 0;
}

}  // namespace

int RunCompare(const CompareOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  // A table name that matches neither falls through to the refusal below.
  for (const Table* table : {&Amounts, &Lengths})
    if (options.table == table->name) return RunTable(options, *table, out, err);
  return RefuseInput(err, Name, "name the table: amounts or lengths");
}

std::string MissingComparisonTerm(const ComparisonTerms& terms, char letter) {
  // The braced list in the loop needs elements of one type, so the array becomes a span first.
  const std::span<const TermOption> shared = SharedOptions;
  for (std::span<const TermOption> options : {shared, OwnOptions(letter)})
    for (const TermOption& o : options)
      if (o.required && !(terms.*o.value)) return std::string(o.name) + " is required";
  return "";
}

Refusal EnterComparisonTerms(const ComparisonTerms& options, char letter, LoanTermsRecord& terms) {
  // Fresh terms: a decrement months field left out is never visited and stays 0.
  terms = LoanTermsRecord();
  return EnterTerms(options, letter, terms);
}

}  // namespace orv
