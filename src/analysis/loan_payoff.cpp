#include "analysis/loan_payoff.h"

#include <cstdint>
#include <iterator>
#include <string>

#include "analysis/closing_prompt.h"
#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "forms/loan_fields.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/payoff_state.h"
#include "loan/schedule_state.h"
#include "print/report_text.h"
#include "shell/frame.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {

// The five fields, numbered 1 to 5 in this order. Each starts blank and keeps its text
// from one calculation to the next.
const FieldSpec Fields[] = {
    LoanAmountField({.row = 7, .col = 51, .upField = 5, .downField = 2}),
    AnnualRateField({.row = 9, .col = 57, .upField = 1, .downField = 3}),
    PaymentsPerYearField({.row = 11, .col = 62, .upField = 2, .downField = 4}),
    // payments already made
    {.row = 13,
     .col = 59,
     .validator = Check::PaymentsMade,
     .helpTopic = 16,
     .upField = 3,
     .downField = 5,
     .length = 5,
     .kind = FieldKind::Integer},
    // P and I payment
    {.row = 15,
     .col = 51,
     .validator = Check::PIPayment,
     .helpTopic = 17,
     .upField = 4,
     .downField = 1,
     .length = 13,
     .decimals = 2,
     .kind = FieldKind::Real},
};
constexpr int FieldCount = static_cast<int>(std::size(Fields));
const char* const InitialValidity = "NNNNNYYYYYYYYYYYYYYY";

const ScreenText FormTexts[] = {
    {5, 29, "CALCULATE  LOAN PAYOFF", &ColTitle},
    {7, 17, "Original loan amount .......... [$             ]", &ColLabel},
    {9, 17, "Interest rate ........................ [      %]", &ColLabel},
    {11, 17, "Number of payments per year ............... [  ]", &ColLabel},
    {13, 17, "Number of payments already made ........ [     ]", &ColLabel},
    {15, 17, "P & I payment ................. [$             ]", &ColLabel},
};

const ScreenText ResultTexts[] = {
    {17, 17, "Payoff amount ............... [$               ]", &ColLabel},
    {19, 17, "Total Interest .............. [$               ]", &ColLabel},
};
constexpr int PayoffRow = 17, InterestRow = 19, ValueColumn = 49;
constexpr int MessageRow = 19, MessageColumn = 17;

// The form with the fields' current texts; false when left with Esc.
bool RunEntryForm() {
  kit::ClearWindow();
  DrawHeader();
  DrawTexts(FormTexts);
  DrawFooterKeys();
  DrawFieldTexts(1, FieldCount, ColText);
  return RunForm(1, FieldCount, 1, ColEntryFg, ColEntryBg);
}

// The payoff and the interest, or one line saying why there are no figures.
void ShowResult() {
  if (PayoffState != Payoff::Shown) {
    kit::WriteAt(MessageRow, MessageColumn, std::string(PayoffMessage(PayoffState)), ColWarning);
    return;
  }
  DrawTexts(ResultTexts);
  kit::WriteAt(PayoffRow, ValueColumn, Money(PayoffAmount, 15), ColText);
  kit::WriteAt(InterestRow, ValueColumn, Money(TotalInterest, 15), ColText);
}

}  // namespace

void LoanPayoff() {
  ResetLoanState();
  DefineBlankFields(Fields);
  FieldValidity = InitialValidity;
  // Any key but Esc comes back here with the entries kept.
  while (RunEntryForm()) {
    CalculatePayoff();
    DrawClosingPrompt("Press ANY key to continue .....     to exit.");
    ShowResult();
    if (!KeyToGoOn()) return;
  }
}

}  // namespace orv
