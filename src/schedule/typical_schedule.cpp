#include "schedule/typical_schedule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/schedule_state.h"
#include "schedule/loan_entry_fields.h"
#include "schedule/summary_screen.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {
// The ten fields of the form, numbered 1 to 10 in this order: the loan fields at their
// own places, then the additional payment. Each starts blank.
constexpr FieldSpec AdditionalPaymentField = {.row = 19,
                                              .col = 52,
                                              .validator = Check::AdditionalPayment,
                                              .helpTopic = 7,
                                              .upField = 9,
                                              .downField = 1,
                                              .length = 13,
                                              .decimals = 2,
                                              .kind = FieldKind::Real,
                                              .takesDoublePrincipal = true};
const std::array<FieldSpec, 10> Fields = [] {
  std::array<FieldSpec, 10> fields{};
  std::array<FieldSpec, LoanFieldCount> loan = ScheduleLoanFields(0, 10);
  std::copy(loan.begin(), loan.end(), fields.begin());
  fields[9] = AdditionalPaymentField;
  return fields;
}();
constexpr int FieldCount = static_cast<int>(std::size(Fields));
constexpr int PaymentField = 9;
// Fields 1 to 8 must be entered; the payment and the additional payment may stay blank.
const char* const InitialValidity = "NNNNNNNNYYYYYYYYYYYY";

const ScreenText FormTexts[] = {
    {5, 21, "R E Q U I R E D    I N F O R M A T I O N", &ColTitle},
    {6, 16, "Original loan amount ............ [$             ]", &ColLabel},
    {8, 16, "Interest rate .......................... [      %]", &ColLabel},
    {10, 16, "Length of loan .......... Years  [  ]  Months [  ]", &ColLabel},
    {12, 16, "Number of payments per year ................. [  ]", &ColLabel},
    {14, 16, "First payment ................ MM/DD/YY [  /  /  ]", &ColLabel},
    {16, 21, "O P T I O N A L    I N F O R M A T I O N", &ColTitle},
    {17, 16, "Principal & Interest payment .... [$             ]", &ColLabel},
    {19, 16, "Additional payments ............. [$             ]", &ColLabel},
};

// Draws the form with the fields' current texts and runs it; false when left with Esc.
bool RunEntryForm() {
  kit::ClearWindow();
  FormOutcome = Outcome::Stay;
  DrawHeader();
  DrawTexts(FormTexts);
  DrawFooterKeys();
  DrawFieldTexts(1, FieldCount, ColText);
  return RunForm(1, FieldCount, 1, ColEntryFg, ColEntryBg);
}

// The schedule of the entered terms, under the message that announces it.
void ComputeEnteredSchedule() {
  PostMessage(Msg::CalculatingAmortization);
  EnteredPIPaymentText = FieldTable[PaymentField].Text;
  ComputeSchedule();
  RemoveWindow();
}
}  // namespace

void DefineTypicalForm() {
  DefineBlankFields(Fields);
  FieldValidity = InitialValidity;
}

void TypicalSchedule() {
  DefineTypicalForm();
  ResetLoanState();
  // Modify comes back here with the field texts and their validity kept.
  while (RunEntryForm()) {
    ComputeEnteredSchedule();
    if (RunSummaryLoop(PrintFromSummary) == SummaryExit::Menu) return;
  }
}

}  // namespace orv
