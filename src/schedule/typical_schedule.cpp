#include "schedule/typical_schedule.h"

#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/schedule_engine.h"
#include "schedule/schedule_browser.h"
#include "schedule/summary_screen.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {
// The ten fields of the form, numbered 1 to 10 in this order. Each starts blank.
const FieldSpec Fields[] = {
    {6, 52, 1, 1, 10, 2, 13, 2, 'R'},   // loan amount
    {8, 58, 2, 2, 1, 4, 6, 3, 'R'},     // interest rate
    {10, 50, 3, 3, 2, 5, 2, 0, 'I'},    // years
    {10, 63, 4, 3, 2, 5, 2, 0, 'I'},    // months
    {12, 63, 5, 4, 4, 8, 2, 0, 'I'},    // payments per year
    {14, 57, 6, 5, 5, 9, 2, 0, 'I'},    // first payment month
    {14, 60, 7, 5, 5, 9, 2, 0, 'I'},    // first payment day
    {14, 63, 8, 5, 5, 9, 2, 0, 'I'},    // first payment year
    {17, 52, 9, 6, 8, 10, 13, 2, 'R'},  // P and I payment
    {19, 52, 15, 7, 9, 1, 13, 2, 'R'},  // additional payments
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

enum class SummaryExit { Menu, Modify };

// Draws the form with the fields' current texts and runs it; false when left with Esc.
bool RunEntryForm() {
  kit::ClearWindow();
  FormOutcome = Outcome::Stay;
  ScheduleNote = 0;
  TotalInterest = 0;
  DrawHeader();
  DrawTexts(FormTexts);
  DrawFooterKeys();
  DrawFieldTexts(1, FieldCount, ColText);
  return RunForm(1, FieldCount, 1, ColEntryFg, ColEntryBg);
}

void ComputeSchedule() {
  PostMessage(Msg::CalculatingAmortization);
  EnteredPIPaymentText = FieldTable[PaymentField].Text;
  PrepareLoan();
  BuildSchedule();
  CopyLastPaymentDate();
  RemoveWindow();
}

// Printing from the summary is not available yet: the key is refused with a beep.
void PrintSchedule() {
  Beep();
}

// Shows the summary and acts on its keys until the user leaves it.
SummaryExit RunSummary() {
  for (;;) {
    kit::SetCursorShape(kit::CursorShape::Hidden);
    kit::ClearWindow();
    ShowSummary();
    std::uint8_t key = kit::ReadKeyCode();
    if (!kit::KeyIsPlain) {
      Beep();
      continue;
    }
    if (key == kit::KeyEsc) return SummaryExit::Menu;
    switch (std::toupper(key)) {
      case 'P':
        PrintSchedule();
        break;
      case 'D':
        BrowseSchedule();
        break;
      case 'R':
        return SummaryExit::Menu;
      case 'M':
        return SummaryExit::Modify;
      default:
        Beep();
        break;
    }
  }
}
}  // namespace

void TypicalSchedule() {
  DefineBlankFields(Fields);
  ResetLoanState();
  FieldValidity = InitialValidity;
  // Modify comes back here with the field texts and their validity kept.
  while (RunEntryForm()) {
    ComputeSchedule();
    if (RunSummary() == SummaryExit::Menu) return;
  }
}

}  // namespace orv
