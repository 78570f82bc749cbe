#include "schedule/typical_schedule.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/schedule_engine.h"
#include "schedule/summary_screen.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {
// The ten fields of the form, numbered 1 to 10 in this order. Each starts blank.
const FieldSpec Fields[] = {
    // loan amount
    {.row = 6,
     .col = 52,
     .validator = 1,
     .helpTopic = 1,
     .upField = 10,
     .downField = 2,
     .length = 13,
     .decimals = 2,
     .kind = 'R'},
    // interest rate
    {.row = 8,
     .col = 58,
     .validator = 2,
     .helpTopic = 2,
     .upField = 1,
     .downField = 4,
     .length = 6,
     .decimals = 3,
     .kind = 'R'},
    // years
    {.row = 10,
     .col = 50,
     .validator = 3,
     .helpTopic = 3,
     .upField = 2,
     .downField = 5,
     .length = 2,
     .kind = 'I'},
    // months
    {.row = 10,
     .col = 63,
     .validator = 4,
     .helpTopic = 3,
     .upField = 2,
     .downField = 5,
     .length = 2,
     .kind = 'I'},
    // payments per year
    {.row = 12,
     .col = 63,
     .validator = 5,
     .helpTopic = 4,
     .upField = 4,
     .downField = 8,
     .length = 2,
     .kind = 'I'},
    // first payment month
    {.row = 14,
     .col = 57,
     .validator = 6,
     .helpTopic = 5,
     .upField = 5,
     .downField = 9,
     .length = 2,
     .kind = 'I'},
    // first payment day
    {.row = 14,
     .col = 60,
     .validator = 7,
     .helpTopic = 5,
     .upField = 5,
     .downField = 9,
     .length = 2,
     .kind = 'I'},
    // first payment year
    {.row = 14,
     .col = 63,
     .validator = 8,
     .helpTopic = 5,
     .upField = 5,
     .downField = 9,
     .length = 2,
     .kind = 'I'},
    // P and I payment
    {.row = 17,
     .col = 52,
     .validator = 9,
     .helpTopic = 6,
     .upField = 8,
     .downField = 10,
     .length = 13,
     .decimals = 2,
     .kind = 'R'},
    // additional payments
    {.row = 19,
     .col = 52,
     .validator = 15,
     .helpTopic = 7,
     .upField = 9,
     .downField = 1,
     .length = 13,
     .decimals = 2,
     .kind = 'R',
     .takesDoublePrincipal = true},
};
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
