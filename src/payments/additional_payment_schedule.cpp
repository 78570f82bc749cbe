#include "payments/additional_payment_schedule.h"

#include <algorithm>
#include <array>
#include <string>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/payment_file_state.h"
#include "loan/schedule_state.h"
#include "payments/payment_checks.h"
#include "payments/payment_file.h"
#include "reports/report_setup.h"
#include "schedule/loan_entry_fields.h"
#include "schedule/summary_screen.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

std::int32_t EditorPageFirst = 1, EditorPayment = 1, MarkedPayment = 1;
bool& EditorActive = GridPaging;

namespace {
constexpr int PageRows = 12;

// The payments of the file and their calendar years. The engine lowers NumberOfPayments
// when a schedule ends early, and its date walk then counts only the years it reached;
// the editor and every later schedule work on all the file's payments again.
std::int32_t FilePayments = 0;
std::uint8_t FileYears = 0;

int LastPayment() {
  return LoanTerms.NumberOfPayments;
}

// The new-file form: the nine loan fields, two rows below the typical form's, each
// starting blank.
const std::array<FieldSpec, LoanFieldCount> NewFileFields = ScheduleLoanFields(2, LoanFieldCount);
constexpr int NewFileFieldCount = LoanFieldCount;
constexpr int PaymentField = 9;

const ScreenText NewFileTexts[] = {
    {5, 27, "Additional Payment Schedule", &ColTitle},
    {7, 21, "R E Q U I R E D    I N F O R M A T I O N", &ColTitle},
    {8, 16, "Original loan amount ............ [$             ]", &ColLabel},
    {10, 16, "Interest rate .......................... [      %]", &ColLabel},
    {12, 16, "Length of loan .......... Years  [  ]  Months [  ]", &ColLabel},
    {14, 16, "Number of payments per year ................. [  ]", &ColLabel},
    {16, 16, "First payment ................ MM/DD/YY [  /  /  ]", &ColLabel},
    {18, 21, "O P T I O N A L    I N F O R M A T I O N", &ColTitle},
    {19, 16, "Principal & Interest payment .... [$             ]", &ColLabel},
};

const ScreenText EditorTexts[] = {
    {5, 27, "Additional Payment Schedule", &ColTitle},
    {7, 19, "Pymnt #        Date               Amounts", &ColText},
    {21, 4, "╓────┐ ╓────┐  ╓────┐ Move  ╓────┐  ╓────┐ Move  ╓───┐ Start  ╓───┐ Exit", &ColLabel},
    {22, 4, "║    │+║    │or║    │ Full  ║    │or║    │ one   ║   │ New    ║   │  to", &ColLabel},
    {23, 4, "╚════╛ ╚════╛  ╚════╛ Year  ╚════╛  ╚════╛ Page  ╚═══╛ Calc   ╚═══╛ Menu", &ColLabel},
    {22, 5, "Ctrl", &ColText},
    {22, 12, "PgUp", &ColText},
    {22, 20, "PgDn", &ColText},
    {22, 33, "PgUp", &ColText},
    {22, 41, "PgDn", &ColText},
    {22, 54, "F10", &ColText},
    {22, 67, "Esc", &ColText},
};

std::string RowFieldText(int payment) {
  Real48 amount = ExtraPayments[payment];
  return amount.IsNegative() ? "Dbl Principal" : FormatReal(amount, 13, 2, ' ');
}

std::string RowText(int payment) {
  return FormatReal(Real48(payment), 5, 0, ' ') + "     " +
         DateText(PaymentYears[payment] + 1900, PaymentMonths[payment], PaymentDays[payment]) +
         "     $ " + FieldTable[CurrentField].Text;
}

int FieldOfPayment(int payment) {
  return payment - EditorPageFirst + 1;
}

// Draws the row of a payment again with the marker where MarkedPayment says.
void RedrawRow(int payment) {
  EditorPayment = payment;
  CurrentField = static_cast<std::uint8_t>(FieldOfPayment(payment));
  DrawPaymentRow();
}

// Puts the cursor and the marker on a payment of the page.
void MoveToRow(int payment) {
  MarkedPayment = payment;
  RedrawRow(payment);
  CurrentField = static_cast<std::uint8_t>(FieldOfPayment(payment));
}

void DrawPage() {
  CurrentField = 1;
  for (EditorPayment = EditorPageFirst; EditorPayment < EditorPageFirst + PageRows; ++EditorPayment)
    DrawPaymentRow();
  EditorPayment = MarkedPayment;
}

void NextRow() {
  const int current = EditorPayment;
  MarkedPayment = current + 1;
  RedrawRow(current);
  bool wraps = current == EditorPageFirst + PageRows - 1 || current == LastPayment();
  MoveToRow(wraps ? EditorPageFirst : current + 1);
}

void PreviousRow() {
  const int current = EditorPayment;
  MarkedPayment = 0;
  RedrawRow(current);
  bool wraps = current == EditorPageFirst;
  MoveToRow(wraps ? std::min(EditorPageFirst + PageRows - 1, LastPayment()) : current - 1);
}

// The calendar year of the schedule in which the page starts, 1 for the first.
int PageYear() {
  return PaymentYears[EditorPageFirst] - LoanTerms.FirstPayYear + 1;
}

int PageAfterKey(Outcome outcome) {
  switch (outcome) {
    case Outcome::GridPageUp:
      return std::max(EditorPageFirst - PageRows, 1);
    case Outcome::GridPageDown: {
      int first = EditorPageFirst + PageRows;
      return first > LastPayment() ? std::max(LastPayment() - (PageRows - 1), 1) : first;
    }
    case Outcome::GridYearBack:
      return YearStartPayment[std::max(PageYear() - 1, 1)];
    default: {
      int year = PageYear() + 1;
      if (year < 1 || year > YearsInSchedule) year = YearsInSchedule;
      return YearStartPayment[year];
    }
  }
}

// The form loop hands the editor's moves and page keys here.
void GridMove(Outcome outcome) {
  switch (outcome) {
    case Outcome::Next:
    case Outcome::Down:
      NextRow();
      return;
    case Outcome::Previous:
    case Outcome::Up:
      PreviousRow();
      return;
    default:
      EditorPageFirst = PageAfterKey(outcome);
      MarkedPayment = EditorPageFirst;
      DrawPage();
      CurrentField = 1;
      return;
  }
}

void DefineRowFields() {
  CurrentField = 1;
  for (int r = 1; r <= PageRows; ++r)
    DefineField({.row = 7 + r,
                 .col = 49,
                 .validator = Check::GridPayment,
                 .helpTopic = 15,
                 .upField = r,
                 .downField = r,
                 .length = 13,
                 .decimals = 2,
                 .kind = FieldKind::Real});
}

// The editor from ResumePayment; true when left with F10, false with Esc.
bool RunEditor() {
  LoanTerms.NumberOfPayments = FilePayments;
  YearsInSchedule = FileYears;
  InstallPaymentChecks();
  Grid = {.inUse = [] { return EditorActive; }, .move = GridMove};
  DefineRowFields();
  EditorPageFirst = ResumePayment > 5 ? ResumePayment - 5 : 1;
  kit::ClearWindow();
  DrawHeader();
  MarkedPayment = ResumePayment;
  DrawPage();
  DrawTexts(EditorTexts);
  FieldValidity = std::string(20, 'Y');
  EditorActive = true;
  bool finished =
      RunForm(1, PageRows, FieldOfPayment(ResumePayment), ColGridEntryFg, ColPopupEntryBg);
  EditorActive = false;
  // Back to the main window's own text colours (light grey on blue), those of its labels.
  kit::SetTextColours(ColLabel % 16, ColLabel / 16);
  return finished;
}

// The loan terms of a new file; false when the form is left with Esc.
bool EnterNewLoan() {
  DefineBlankFields(NewFileFields);
  FieldValidity = "NNNNNNNNYYYYYYYYYYYY";
  TotalInterest = 0;
  ResumePayment = 1;
  ReportTitle = KeptPaymentTitle = std::string(PaymentTitleLength, ' ');
  kit::ClearWindow();
  DrawHeader();
  DrawTexts(NewFileTexts);
  DrawFooterKeys();
  if (!RunForm(1, NewFileFieldCount, 1, ColEntryFg, ColEntryBg)) return false;
  EnteredPIPaymentText = FieldTable[PaymentField].Text;
  PrepareLoan();
  CreatePaymentFile();
  return true;
}

void EstablishPaymentDates() {
  PostMessage(Msg::EstablishingDates);
  StartPaymentDates();
  for (int k = 1; k <= LoanTerms.NumberOfPayments; ++k) {
    NextPaymentDate(k);
    PaymentMonths[k] = PaymentCalendar.StepMonth;
    PaymentDays[k] = static_cast<std::uint8_t>(ShownDay());
    PaymentYears[k] = PaymentCalendar.StepYear;
  }
  RemoveWindow();
}

// The file keeps its own payment: the schedule is built on the terms as loaded.
void ComputeFileSchedule() {
  PostMessage(Msg::CalculatingAmortization);
  ComputePreparedSchedule();
  RemoveWindow();
}

// The report form offers the title kept in the file and writes the entered one back.
void KeepTitleInFile() {
  PaymentFileTitle = {.kept = [] { return KeptPaymentTitle; }, .store = WritePaymentTitle};
}
}  // namespace

void DrawPaymentRow() {
  const int p = EditorPayment;
  FieldDef& field = FieldTable[CurrentField];
  GridFieldPayment[CurrentField] = p;
  if (p > LastPayment()) {
    kit::WriteAt(field.Row, 20, std::string(42, ' '), ColText);
  } else {
    field.Text = RowFieldText(p);
    kit::WriteAt(field.Row, 20, RowText(p), p == MarkedPayment ? ColRowMarker : ColLabel);
  }
  CurrentField = static_cast<std::uint8_t>(CurrentField + 1);
}

void AdditionalPaymentSchedule() {
  ResetLoanState();
  KeepTitleInFile();
  FileChoice choice = ChoosePaymentFile();
  if (choice == FileChoice::MainMenu) return;
  if (choice == FileChoice::Create && !EnterNewLoan()) return;
  FilePayments = LoanTerms.NumberOfPayments;
  EstablishPaymentDates();
  FileYears = YearsInSchedule;
  while (RunEditor()) {
    SavePaymentFile(EditorPayment);
    ComputeFileSchedule();
    if (RunSummaryLoop(PrintFromSummary) == SummaryExit::Menu) break;
    ResumePayment = MarkedPayment;
  }
  ClosePaymentFile();
}

}  // namespace orv
