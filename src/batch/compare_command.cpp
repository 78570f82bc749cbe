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
#include "loan/loan_state.h"
#include "loan/messages.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "print/report_text.h"

namespace orv {

namespace {

constexpr const char* Name = "compare";
constexpr int MostRows = 25, MostColumns = 13;

// The two tables: the menu letter of the screen, the options after the shared ones, and
// the screen's rows.
struct Table {
  const char* name;
  char letter;
  int screenRows;
};
const Table Amounts = {"amounts", 'R', 13};
const Table Lengths = {"lengths", 'Y', 14};

struct OptionDef {
  const char* name;
  const char* help;
  bool required;
};

const OptionDef SharedOptions[] = {
    {"--amount", "Loan amount, 0.01 to 99,999,999.99", true},
    {"--rate", "Annual interest rate in percent, 0.001 to 99.999", true},
    {"--years", "Length of the loan: years, 0 to 50", true},
    {"--months", "Length of the loan: further months, 0 to 12 (default 0)", false},
    {"--per-year", "Payments per year: 1, 2, 3, 4, 6, 12, 24, 26 or 52", true},
    {"--rate-increment", "Step between the rates, 0.001 to 10", true},
};
const OptionDef AmountOptions[] = {
    {"--loan-increment", "Step between the loan amounts, 0.01 to 1,000,000", true},
};
const OptionDef LengthOptions[] = {
    {"--decrement-years", "Step between the lengths: years, 0 to 10", true},
    {"--decrement-months",
     "Step between the lengths: further months, 0 to 12; years and months 1 to 120 months", false},
};

std::span<const OptionDef> OwnOptions(char letter) {
  if (letter == 'R') return AmountOptions;
  return LengthOptions;
}

void DefineOptions(CLI::App& command, std::span<const OptionDef> options) {
  for (const OptionDef& o : options)
    AddFieldOption(command, o.name, std::string(o.help) + (o.required ? " (required)" : ""));
}

void DefineTable(CLI::App& compare, const Table& table, const char* description) {
  CLI::App* command = compare.add_subcommand(table.name, description);
  command->allow_extras();
  DefineComparisonTerms(*command, table.letter);
  command->add_option("--rows", "Rate rows, 1 to 25 (default: as on the screen)")->type_name("N");
  command->add_option("--columns", "Amount or length columns, 1 to 13 (default: as on the screen)")
      ->type_name("M");
  const std::string csvHelp = "Write CSV rows";
  command->add_flag("--csv", csvHelp);
  AddJsonFlag(*command);
}

void Define(CLI::App& command) {
  command.require_subcommand(0, 1);
  DefineTable(command, Amounts, "Payments for rising rates against rising loan amounts");
  DefineTable(command, Lengths, "Payments for rising rates against falling lengths of loan");
}

// A whole number option within 1 .. most, or nullopt (and a refusal) when it is not one.
std::optional<int> CountOption(const CLI::App& command, const std::string& name, int most,
                               std::string& refusal) {
  const std::string text = OptionText(command, name);
  std::int32_t v = 0;
  if (EnterInteger(text, v) != 0 || v < 1 || v > most) {
    refusal = name + " must be 1 to " + std::to_string(most);
    return std::nullopt;
  }
  return v;
}

// A refusal of the command line's shape, or "".
std::string CheckUsage(const CLI::App& command, const Table& table) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty()) return unknown;
  if (std::string missing = MissingComparisonTerm(command, table.letter); !missing.empty())
    return missing;
  if (command.count("--csv") > 0 && WantsJson(command))
    return "--csv and --json cannot be used together";
  std::string refusal;
  if (command.count("--rows") > 0) CountOption(command, "--rows", MostRows, refusal);
  if (refusal.empty() && command.count("--columns") > 0)
    CountOption(command, "--columns", MostColumns, refusal);
  return refusal;
}

Refusal EnterIncrement(const CLI::App& command, const char* name, Real48& target,
                       int (*check)(Real48)) {
  int m = EnterReal(OptionText(command, name), target);
  return {m != 0 ? m : check(target), name};
}

Refusal EnterDecrement(const CLI::App& command) {
  auto& t = LoanTerms;
  std::int32_t years = 0;
  int m = EnterInteger(OptionText(command, "--decrement-years"), years);
  if (m == 0) m = CheckDecrementYears(years);
  if (m != 0) return {m, "--decrement-years"};
  t.DecrementYears = static_cast<std::int16_t>(years);
  // Months left out are a field never visited: 0, and the total is not checked.
  if (command.count("--decrement-months") == 0) return {};
  std::int32_t months = 0;
  m = EnterInteger(OptionText(command, "--decrement-months"), months);
  if (m == 0) m = CheckMonthsValue(months);
  if (m == 0) m = CheckDecrementLength(years, months);
  if (m != 0) return {m, "--decrement-months"};
  t.DecrementMonths = static_cast<std::int16_t>(months);
  return {};
}

// The entries into LoanTerms in the form's order.
Refusal EnterTerms(const CLI::App& command, char letter) {
  auto& t = LoanTerms;
  if (Refusal r = EnterLoanAmount(OptionText(command, "--amount"))) return r;
  if (Refusal r = EnterAnnualRate(OptionText(command, "--rate"))) return r;
  const std::string months = OptionText(command, "--months", "0");
  if (Refusal r = EnterLoanLength(OptionText(command, "--years"), months)) return r;
  if (Refusal r = EnterPaymentsPerYear(OptionText(command, "--per-year"))) return r;
  if (letter == 'R') {
    if (Refusal r =
            EnterIncrement(command, "--loan-increment", t.LoanIncrement, CheckLoanIncrement))
      return r;
    return EnterIncrement(command, "--rate-increment", t.RateIncrement, CheckRateIncrement);
  }
  if (Refusal r = EnterIncrement(command, "--rate-increment", t.RateIncrement, CheckRateIncrement))
    return r;
  return EnterDecrement(command);
}

ComparisonGrid BuildGrid(const CLI::App& command, const Table& table) {
  std::string unused;
  const int rows = command.count("--rows") > 0 ? *CountOption(command, "--rows", MostRows, unused)
                                               : table.screenRows;
  ColumnLayout layout = table.letter == 'R' ? RateAmountScreenLayout() : RateTermScreenLayout();
  if (command.count("--columns") > 0)
    layout.count = *CountOption(command, "--columns", MostColumns, unused);
  return table.letter == 'R' ? RateAmountGrid(rows, layout) : RateTermGrid(rows, layout);
}

// ---- Output ----------------------------------------------------------------------------

// A screen row: texts placed at their columns (from 1), trailing blanks dropped.
class ScreenLine {
 public:
  ScreenLine& At(int column, const std::string& text) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (line_.size() < start + text.size()) line_.resize(start + text.size(), ' ');
    line_.replace(start, text.size(), text);
    return *this;
  }
  std::string Text() const { return line_.substr(0, line_.find_last_not_of(' ') + 1); }

 private:
  std::string line_;
};

// The table as the screen shows it, from the length or amount line to the last rate row.
void WriteText(std::ostream& out, const ComparisonGrid& grid, const Table& table) {
  const auto& t = LoanTerms;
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

std::string RateValue(const std::optional<Real48>& rate) {
  return rate ? rate->ToFixed(3) : "";
}
std::string Money(const std::optional<Real48>& v) {
  return v ? v->ToFixed(2) : "";
}

// A length as "30y6m"; "" for an empty length.
std::string LengthValue(StepLength length) {
  if (length.Empty()) return "";
  return std::to_string(length.years) + "y" + std::to_string(length.months) + "m";
}

void WriteCsv(std::ostream& out, const ComparisonGrid& grid) {
  out << "rate";
  for (int j = 0; j < grid.layout.count; ++j)
    out << ',' << (grid.amounts.empty() ? LengthValue(grid.lengths[j]) : Money(grid.amounts[j]));
  out << '\n';
  for (std::size_t r = 0; r < grid.rates.size(); ++r) {
    out << RateValue(grid.rates[r]);
    for (const std::optional<Real48>& cell : grid.cells[r]) out << ',' << Money(cell);
    out << '\n';
  }
}

nlohmann::ordered_json JsonOr(const std::string& text) {
  return text.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(text);
}

void WriteJson(std::ostream& out, const ComparisonGrid& grid) {
  nlohmann::ordered_json doc;
  doc["rates"] = nlohmann::ordered_json::array();
  for (const auto& rate : grid.rates) doc["rates"].push_back(JsonOr(RateValue(rate)));
  doc["columns"] = nlohmann::ordered_json::array();
  for (int j = 0; j < grid.layout.count; ++j) {
    if (!grid.amounts.empty()) {
      doc["columns"].push_back(Money(grid.amounts[j]));
      continue;
    }
    const StepLength length = grid.lengths[j];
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

int RunTable(const CLI::App& command, const Table& table, std::ostream& out, std::ostream& err) {
  const std::string name = std::string(Name) + " " + table.name;
  if (std::string usage = CheckUsage(command, table); !usage.empty())
    return RefuseInput(err, name, usage);
  if (Refusal r = EnterComparisonTerms(command, table.letter)) return RefuseEntry(err, name, r);
  const ComparisonGrid grid = BuildGrid(command, table);
  if (WantsJson(command))
    WriteJson(out, grid);
  else if (command.count("--csv") > 0)
    WriteCsv(out, grid);
  else
    WriteText(out, grid, table);
  return 0;
}

int Run(const CLI::App& command, std::ostream& out, std::ostream& err) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty())
    return RefuseInput(err, Name, unknown);
  for (const Table* table : {&Amounts, &Lengths}) {
    const CLI::App* sub = command.get_subcommand(table->name);
    if (sub->parsed()) return RunTable(*sub, *table, out, err);
  }
  return RefuseInput(err, Name, "name the table: amounts or lengths");
}

}  // namespace

void DefineComparisonTerms(CLI::App& command, char letter) {
  DefineOptions(command, SharedOptions);
  DefineOptions(command, OwnOptions(letter));
}

std::string MissingComparisonTerm(const CLI::App& command, char letter) {
  const std::span<const OptionDef> shared = SharedOptions;
  for (std::span<const OptionDef> options : {shared, OwnOptions(letter)})
    for (const OptionDef& o : options)
      if (o.required && command.count(o.name) == 0) return std::string(o.name) + " is required";
  return "";
}

Refusal EnterComparisonTerms(const CLI::App& command, char letter) {
  ResetLoanState();
  // Not cleared with the rest of the loan state; left out, the field is never visited.
  LoanTerms.DecrementMonths = 0;
  MenuLetter = letter;
  return EnterTerms(command, letter);
}

const BatchCommand& CompareCommand() {
  static const BatchCommand command = {
      Name, "Tables of payments for rising rates against loan amounts or lengths", Define, Run,
      "orvantis compare amounts --amount 100000 --rate 6 --years 30 --per-year 12 "
      "--rate-increment .25 --loan-increment 5000"};
  return command;
}

}  // namespace orv
