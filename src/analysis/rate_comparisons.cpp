/*
 * Drives two comparison forms through one loop, with a Comparison record supplying what differs:
 * the fields, the form's lines, the screen table and the print run. RunComparison prepares the
 * state once, then repeats the form with its entries kept until Esc leaves it or a print run is
 * abandoned. The check of the last field stores the user's letter in OutputChoice, and that letter
 * decides whether a finished form leads to the screen table or to the printer. Both screen tables
 * take a grid computed elsewhere and share the code that places its headings, rates and cells.
 */
#include "analysis/rate_comparisons.h"

#include <cstdint>
#include <span>
#include <string>

#include "forms/field_checks.h"
#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "forms/loan_fields.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/comparison_state.h"
#include "loan/loan_state.h"
#include "loan/messages.h"
#include "loan/schedule_state.h"
#include "print/report_text.h"
#include "reports/comparison_print.h"
#include "shell/frame.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

char OutputChoice = ' ';

namespace {

// Check::OutputChoice: the first character of the field. A blank passed over backwards is not
// checked and leaves the field's flag as it was, so the field may stay unvisited.
void OutputChoiceCheck() {
  const FieldDef& field = CheckedField();
  // An empty text is treated as a blank, which also keeps front() from being called on an empty
  // string.
  const char first = field.Text.empty() ? ' ' : field.Text.front();
  // Returning here leaves OutputChoice unchanged as well as the flag.
  if (PassedBackKeepingFlag(first == ' ')) return;
  // Stored before it is judged, so OutputChoice can briefly hold a refused character. Only capital
  // P and S settle with 0; others get the PrinterOrScreen message.
  OutputChoice = first;
  Settle(first == 'P' || first == 'S' ? 0 : Msg::PrinterOrScreen, nullptr);
}

// Fields 1 to 7 must be entered; the later ones count as valid while untouched.
const char* const InitialValidity = "NNNNNNNYYYYYYYYYYYYY";

// The fields both forms share: the loan amount (its Up key goes to the last field), the
// rate, the length and the payments per year.
constexpr FieldSpec SharedLoanAmountField(int lastField) {
  return LoanAmountField({.row = 7, .col = 51, .upField = lastField, .downField = 2});
}
// Fields are numbered by their place in the arrays below, and the up and down links use those
// numbers. Years (3) and months (4) share row 11, so the links treat them as one row: Down from
// the rate goes to 4, and Down from either goes to 5.
constexpr FieldSpec RateField =
    AnnualRateField({.row = 9, .col = 57, .upField = 1, .downField = 4});
constexpr FieldSpec YearsField =
    LoanYearsField({.row = 11, .col = 49, .upField = 2, .downField = 5});
constexpr FieldSpec MonthsField =
    LoanMonthsField({.row = 11, .col = 62, .upField = 2, .downField = 5});
constexpr FieldSpec PerYearField =
    PaymentsPerYearField({.row = 13, .col = 62, .upField = 4, .downField = 6});
// Position and links are parameters because this is field 7 on row 17 of the amount form but field
// 6 on row 15 of the year form.
constexpr FieldSpec RateIncrementField(int row, int upField, int downField) {
  return {.row = row,
          .col = 57,
          .validator = Check::RateIncrement,
          .helpTopic = 19,
          .upField = upField,
          .downField = downField,
          .length = 6,
          .decimals = 3,
          .kind = FieldKind::Real};
}
// The printer-or-screen field, the last of each form.
constexpr FieldSpec OutputField(int upField) {
  return {.row = 19,
          .col = 63,
          .validator = Check::OutputChoice,
          .helpTopic = 20,
          .upField = upField,
          .downField = 1,
          .length = 1,
          .kind = FieldKind::Upper};
}

// Eight fields, with the printer-or-screen choice as number 8. Inserting or moving one means
// renumbering the links and looking again at InitialValidity, which goes by position.
const FieldSpec AmountFields[] = {
    SharedLoanAmountField(8),
    RateField,
    YearsField,
    MonthsField,
    PerYearField,
    {.row = 15,
     .col = 52,
     .validator = Check::LoanIncrement,
     .helpTopic = 18,
     .upField = 5,
     .downField = 7,
     .length = 12,
     .decimals = 2,
     .kind = FieldKind::Real},  // loan increment
    RateIncrementField(17, 6, 8),
    OutputField(7),
};

// Nine fields here. Decrement years (7) is the last that must be entered; decrement months (8) and
// the output choice (9) fall under the part of InitialValidity that is valid untouched.
const FieldSpec TermFields[] = {
    SharedLoanAmountField(9),
    RateField,
    YearsField,
    MonthsField,
    PerYearField,
    RateIncrementField(15, 5, 8),
    {.row = 17,
     .col = 49,
     .validator = Check::DecrementYears,
     .helpTopic = 21,
     .upField = 6,
     .downField = 9,
     .length = 2,
     .kind = FieldKind::Integer},  // decrement years
    {.row = 17,
     .col = 62,
     .validator = Check::DecrementMonths,
     .helpTopic = 21,
     .upField = 6,
     .downField = 9,
     .length = 2,
     .kind = FieldKind::Integer},  // decrement months
    OutputField(8),
};

// Drawn from column 17, with brackets as wide as the fields they surround. In LoanIncrementLabel
// the blanks begin at offset 35, giving column 52, and there are 12 of them, the length of that
// field.
const char* const AmountLabel = "Original loan amount .......... [$             ]";
const char* const RateLabel = "Interest rate ........................ [      %]";
const char* const LengthLabel = "Length of loan ......... Years [  ]  Months [  ]";
const char* const PerYearLabel = "Number of payments per year ............... [  ]";
const char* const LoanIncrementLabel = "Loan increment amount .......... [$            ]";
const char* const RateIncrementLabel = "Rate increment amount ................ [      %]";
const char* const DecrementLabel = "Decrement length ....... Years [  ]  Months [  ]";
const char* const OutputLabel = "To the Printer or Screen ................... [ ]";

const ScreenText AmountFormTexts[] = {
    {5, 30, "MORTGAGE  COMPARISON", &ColTitle},
    {7, 17, AmountLabel, &ColLabel},
    {9, 17, RateLabel, &ColLabel},
    {11, 17, LengthLabel, &ColLabel},
    {13, 17, PerYearLabel, &ColLabel},
    {15, 17, LoanIncrementLabel, &ColLabel},
    {17, 17, RateIncrementLabel, &ColLabel},
    {19, 17, OutputLabel, &ColLabel},
};

const ScreenText TermFormTexts[] = {
    {5, 32, "YEAR  COMPARISON", &ColTitle}, {7, 17, AmountLabel, &ColLabel},
    {9, 17, RateLabel, &ColLabel},          {11, 17, LengthLabel, &ColLabel},
    {13, 17, PerYearLabel, &ColLabel},      {15, 17, RateIncrementLabel, &ColLabel},
    {17, 17, DecrementLabel, &ColLabel},    {19, 17, OutputLabel, &ColLabel},
};

// Where a table's rows and columns go on the screen.
constexpr int RateColumn = 1, FirstCellColumn = 8;

int CellColumn(const ComparisonGrid& grid, int column) {
  // With a width of 12, for example, column 2 starts at 8 + 12 * 2 = 32.
  return FirstCellColumn + grid.layout.width * column;
}

void DrawTableStart(int titleColumn, const char* title) {
  kit::ClearWindow();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  DrawHeader();
  kit::WriteAt(5, titleColumn, title, ColTitle);
}

// The column headings on one row, then the rate rows below it.
void DrawGrid(const ComparisonGrid& grid, int headingRow) {
  const int columns = grid.layout.count;
  for (int j = 0; j < columns; ++j)
    kit::WriteAt(headingRow, CellColumn(grid, j), ColumnHeading(grid, j), ColLabel);
  // The first rate goes directly under the headings. Each row of cells must have at least
  // layout.count entries, since the inner loop runs by the layout and not by the row's own size.
  for (std::size_t r = 0; r < grid.rates.size(); ++r) {
    const int row = headingRow + 1 + static_cast<int>(r);
    kit::WriteAt(row, RateColumn, RateText(grid.rates[r]), ColLabel);
    for (int j = 0; j < columns; ++j)
      kit::WriteAt(row, CellColumn(grid, j), CellText(grid.cells[r][j], grid.layout.width),
                   ColText);
  }
}

void WaitForAnyKey() {
  kit::WriteAt(23, 28, "Press ANY key to continue.", ColTitle);
  // The key itself is ignored, so Esc here also leads back to the form and not to the menu.
  kit::ReadKeyCode();
}

// Both tables end on row 21, clear of the prompt on row 23: headings on row 8 plus 13 rates, or on
// row 7 plus 14.
constexpr int AmountTableRows = 13, TermTableRows = 14;

void ShowRateAmountTable() {
  const auto& t = LoanTerms;
  DrawTableStart(30, "MORTGAGE  COMPARISON");
  kit::WriteAt(7, 10, Count(t.LoanYears, 2), ColText);
  kit::WriteAt(7, 13, "Years", ColText);
  // A loan of whole years shows no months at all, rather than a zero.
  if (t.LoanMonths > 0) {
    kit::WriteAt(7, 21, Count(t.LoanMonths, 2), ColText);
    kit::WriteAt(7, 24, "Months", ColText);
  }
  kit::WriteAt(8, RateColumn, "RATES", ColText);
  DrawGrid(RateAmountGrid(AmountTableRows, RateAmountScreenLayout()), 8);
  WaitForAnyKey();
}

void ShowRateTermTable() {
  DrawTableStart(29, "MULTI-YEAR  COMPARISON");
  kit::WriteAt(6, 7, Money(LoanTerms.LoanAmount, 13), ColText);
  kit::WriteAt(7, RateColumn, "RATES", ColText);
  const ColumnLayout layout = RateTermScreenLayout();
  DrawGrid(RateTermGrid(TermTableRows, layout), 7);
  WaitForAnyKey();
}

// What differs between the two functions.
struct Comparison {
  // Spans only refer to the arrays above, which last as long as the program.
  std::span<const FieldSpec> fields;
  std::span<const ScreenText> formTexts;
  void (*showTable)();
  bool (*print)();  // false when the print run was abandoned
};

const Comparison AmountComparison = {AmountFields, AmountFormTexts, ShowRateAmountTable,
                                     PrintRateComparison};
const Comparison TermComparison = {TermFields, TermFormTexts, ShowRateTermTable,
                                   PrintTermComparison};

// One pass of the form with the entries of the last pass; false when left with Esc.
bool RunEntryForm(const Comparison& c) {
  // Taken from the field list, so the same code runs fields 1 to 8 or 1 to 9.
  const int last = static_cast<int>(c.fields.size());
  kit::ClearWindow();
  DrawHeader();
  DrawTexts(c.formTexts);
  DrawFooterKeys();
  // Puts the kept entries back between the brackets, so it has to follow DrawTexts, which writes
  // blanks there.
  DrawFieldTexts(1, last, ColText);
  // Needed on each pass because DrawTableStart hides the cursor.
  kit::SetCursorShape(kit::CursorShape::Underline);
  return RunForm(1, last, 1, ColEntryFg, ColEntryBg);
}

void RunComparison(const Comparison& c) {
  ResetLoanState();
  // Clears the letter left by an earlier comparison, which would otherwise still count if the
  // output field were not visited.
  OutputChoice = ' ';
  InstallOutputChoiceCheck();
  DefineBlankFields(c.fields);
  FieldValidity = InitialValidity;
  while (RunEntryForm(c)) {
    // If OutputChoice is neither letter, nothing is shown or printed and the form simply comes up
    // again. After a table or a completed print run the loop also returns to the form; only an
    // abandoned run ends it here.
    if (OutputChoice == 'S') c.showTable();
    if (OutputChoice == 'P' && !c.print()) return;
  }
}

}  // namespace

void InstallOutputChoiceCheck() {
  InstallCheck(Check::OutputChoice, OutputChoiceCheck);
}

// The next call starts with blank fields again, since entries are kept only within one
// RunComparison.
void RateAmountComparison() {
  RunComparison(AmountComparison);
}

void RateTermComparison() {
  RunComparison(TermComparison);
}

}  // namespace orv
