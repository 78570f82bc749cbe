#include "schedule/schedule_browser.h"

#include <algorithm>
#include <string>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "schedule/date_items.h"
#include "schedule/year_check.h"
#include "shell/frame.h"
#include "shell/palette.h"
#include "shell/popup.h"
#include "shell/screen_text.h"

namespace orv {

namespace {
// Number of the first payment on the page, 1 .. NumberOfPayments.
std::int16_t PageStart = 1;
// The last command: 0 Esc, or the scan code of F10, Home, PgUp, End or PgDn; 99 before
// the first page is shown.
std::uint8_t BrowseKey = 0;

namespace Scan = kit::Scan;

constexpr std::uint8_t KeyExit = 0;
constexpr std::uint8_t KeyFirstPage = 99;  // the first pass shows the first page
constexpr int PageSize = 12;
constexpr int YearField = 11;
// The year window's one field, defined as field 11 over whatever form is below.
const FieldSpec YearFieldSpec{.row = 6,
                              .col = 17,
                              .validator = Check::SelectedYear,
                              .helpTopic = 8,
                              .upField = YearField,
                              .downField = YearField,
                              .length = 2,
                              .kind = FieldKind::Integer,
                              .text = "  "};

// The frame of a page, after the header. The key names go inside the drawn key caps.
const ScreenText FrameTexts[] = {
    {5, 4, "Original Loan: $", &ColText},
    {5, 33, "    Principal and Interest: $", &ColText},
    {6, 3, "PYMNT        INTEREST        PRINCIPAL      EXTRA PYMNT          BALANCE", &ColLabel},
    {21, 3, "╓────┐        ╓───┐       ╓────┐       ╓────┐       ╓───┐       ╓───┐", &ColLabel},
    {22, 3, "║    │ FIRST  ║   │ LAST  ║    │ NEXT  ║    │ PREV  ║   │ Pick  ║   │ Exit",
     &ColLabel},
    {23, 3, "╚════╛  12    ╚═══╛  12   ╚════╛  12   ╚════╛  12   ╚═══╛ Year  ╚═══╛", &ColLabel},
    {22, 4, "Home", &ColText},
    {22, 18, "End", &ColText},
    {22, 30, "PgDn", &ColText},
    {22, 43, "PgUp", &ColText},
    {22, 56, "F10", &ColText},
    {22, 68, "Esc", &ColText},
};

// The year window's texts; the range's numbers and the field are written over them.
const ScreenText YearTexts[] = {
    {2, 3, "Enter desired year from   to", &ColPopup},
    {2, 27, "1", &ColHelpWindow},
    {3, 17, "or", &ColPopup},
    {4, 3, "Esc to return to Summary screen", &ColPopup},
    {6, 16, "[  ]", &ColPopup},
};

// The columns of a page row: payment number, interest, principal, additional, balance.
constexpr int FirstRow = 6;  // row of payment i of the page is FirstRow + i
constexpr int NumberColumn = 2;
struct Column {
  int col;
  Real48 ScheduleEntry::*value;
};
const Column AmountColumns[] = {
    {11, &ScheduleEntry::Interest},
    {28, &ScheduleEntry::Principal},
    {45, &ScheduleEntry::Additional},
    {62, &ScheduleEntry::Balance},
};

int Payments() {
  return LoanTerms.NumberOfPayments;
}

void SetPageStart(int start) {
  PageStart = static_cast<std::int16_t>(std::max(start, 1));
}

void WriteEntryDate(int col) {
  const ScheduleEntry& e = CurrentEntry;
  WriteDateItems(20, col, e.Month, e.Day, 1900 + e.Year, ColTitle);
}

// Reads the page's payments from the store and shows them with their date range.
void DrawPage() {
  kit::ClearWindow();
  DrawDetailFrame();
  const int last = std::min(PageStart + PageSize - 1, Payments());
  for (int k = PageStart; k <= last; ++k) {
    ReadEntry(k);
    const int row = FirstRow + (k - PageStart + 1);
    kit::WriteAt(row, NumberColumn, FormatReal(Real48(k), 5, 0, ' '), ColText);
    for (const Column& c : AmountColumns)
      kit::WriteAt(row, c.col, FormatReal(CurrentEntry.*c.value, 13, 2, ' '), ColText);
    if (k == PageStart) WriteEntryDate(25);
  }
  kit::WriteAt(20, 39, "thru", ColTitle);
  WriteEntryDate(45);
}

// The year window over field 11; gives false when it was left with Esc, otherwise
// the page starts at the first payment of the year picked.
bool PickYear() {
  PageStart = 1;
  InstallYearCheck();
  CurrentField = YearField;
  DefineField(YearFieldSpec);
  ShowPopup(YearPopup);
  DrawTexts(YearTexts);
  kit::WriteAt(2, 32, FormatReal(Real48(YearsInSchedule), 2, 0, ' '), ColHelpWindow);
  DrawFieldTexts(YearField, YearField, ColHelpWindow);
  bool picked = RunForm(YearField, YearField, YearField, ColPopupEntryFg, ColPopupEntryBg);
  kit::SetCursorShape(kit::CursorShape::Hidden);
  RemovePopup(YearPopup);
  if (picked) SetPageStart(YearStartPayment[SelectedYear]);
  return picked;
}

// Applies a paging command to PageStart.
void Page(std::uint8_t key) {
  switch (key) {
    case Scan::Home:
      SetPageStart(1);
      break;
    case Scan::PgUp:
      SetPageStart(PageStart - PageSize);
      break;
    case Scan::End:
      SetPageStart(Payments() - (PageSize - 1));
      break;
    case Scan::PgDn:
      SetPageStart(PageStart + PageSize > Payments() ? Payments() - (PageSize - 1)
                                                     : PageStart + PageSize);
      break;
    default:
      break;
  }
}
}  // namespace

std::uint8_t ReadBrowseKey() {
  for (;;) {
    std::uint8_t key = kit::ReadKeyCode();
    if (kit::KeyIsPlain) {
      if (key == kit::KeyEsc) return KeyExit;
      continue;
    }
    switch (key) {
      case Scan::Home:
      case Scan::PgUp:
      case Scan::End:
      case Scan::PgDn:
      case Scan::F10:
        return key;
      default:
        break;
    }
  }
}

void DrawDetailFrame() {
  DrawHeader();
  DrawTexts(FrameTexts);
  kit::WriteAt(5, 20, FormatReal(LoanTerms.LoanAmount, 13, 2, ' '), ColTitle);
  kit::WriteAt(5, 62, FormatReal(LoanTerms.PIPayment, 14, 2, ' '), ColTitle);
}

void BrowseSchedule() {
  BrowseKey = KeyFirstPage;
  for (;;) {
    BrowseKey = BrowseKey == KeyFirstPage ? Scan::Home : ReadBrowseKey();
    if (BrowseKey == KeyExit) return;
    if (BrowseKey == Scan::F10) {
      if (!PickYear()) return;
    } else {
      Page(BrowseKey);
    }
    DrawPage();
  }
}

}  // namespace orv
