/*
 * Draws the amortization summary from the loan and schedule state and runs its command keys. The
 * loop clears and redraws the window on each pass, which restores the summary after printing,
 * browsing or a wrong key. Drawing is not free of side effects: the first display of a note
 * changes ScheduleNote, so that later redraws show it without a beep. The caller supplies the
 * print function, whose result decides whether the loop goes on.
 */
#include "schedule/summary_screen.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "kit/console.h"
#include "kit/screen.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "schedule/date_items.h"
#include "schedule/schedule_browser.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/screen_text.h"

namespace orv {

namespace {
// Labels and options in drawing order: each key letter is drawn after the line it
// stands in, just before the rest of its word.
const ScreenText Labels[] = {
    {5, 30, "AMORTIZATION SUMMARY", &ColTitle},
    {7, 22, "Original loan amount", &ColLabel},
    {9, 22, "Interest rate", &ColLabel},
    {9, 59, "%", &ColLabel},
    {11, 22, "P and I payment", &ColLabel},
    {13, 22, "Total Interest", &ColLabel},
    {15, 22, "Number of payments", &ColLabel},
    {17, 22, "First payment", &ColLabel},
    {19, 22, "Last payment", &ColLabel},
    {22, 7, "P", &ColKeyLetter},
    {22, 8, "rint amortization detail              odify existing information", &ColLabel},
    {22, 45, "M", &ColKeyLetter},
    {23, 7, "D", &ColKeyLetter},
    {23, 8, "isplay amortization detail            eturn to Main Menu ...", &ColLabel},
    {23, 45, "R", &ColKeyLetter},
    {23, 69, "Esc", &ColTitle},
};

// The value comes from a function so that each draw reads the current figures; a stored number
// would be fixed when the table is initialized.
struct Value {
  int row, col, width, decimals;
  Real48 (*value)();
};

const Value Values[] = {
    {7, 46, 13, 2, [] { return LoanTerms.LoanAmount; }},
    {9, 46, 13, 3, [] { return LoanTerms.AnnualRate; }},
    {11, 43, 16, 2, [] { return LoanTerms.PIPayment; }},
    {13, 43, 16, 2, [] { return TotalInterest; }},
    {15, 54, 5, 0, [] { return Real48(LoanTerms.NumberOfPayments); }},
};

// Where the four notes go, for ScheduleNote 1..4 (and 5..8): the arrow at column 61 of
// its row, then the note's two lines.
struct NotePlace {
  int arrowRow, firstRow, firstCol, secondRow, secondCol;
};

const NotePlace NotePlaces[] = {
    {15, 15, 63, 16, 64},
    {19, 19, 63, 20, 63},
    {19, 19, 63, 20, 64},
    {19, 19, 63, 20, 64},
};
constexpr int NoteArrowColumn = 61;
constexpr std::uint8_t LeftArrowPcCode = 27;

// Weekday name at column 42, then the date items from column 47.
void WriteDateLine(int row, int month, int day, int fullYear) {
  kit::WriteAt(row, 42, DayNames[DayOfWeek(month, day, fullYear)], ColTitle);
  WriteDateItems(row, 47, month, day, fullYear, ColText);
}

void WriteNote() {
  // None has no place in the table, so it must leave before the index is worked out.
  if (ScheduleNote == Note::None) return;
  // A new note and its already shown form share one place: 2 and 6 both give n = 1. The same index
  // selects the text, so NotePlaces and ScheduleNoteTexts must keep the same order.
  const int n = (ScheduleNote - Note::FinishedEarly) % Note::ShownStep;
  const NotePlace& at = NotePlaces[n];
  // Byte 27 is also the Esc control code, so it is turned into its screen glyph and encoded as
  // UTF-8 before it is written.
  std::string arrow = kit::EncodeUtf8(std::u32string(1, kit::GlyphOfPcByte(LeftArrowPcCode)));
  kit::WriteAt(at.arrowRow, NoteArrowColumn, arrow, ColBlink);
  kit::WriteAt(at.firstRow, at.firstCol, ScheduleNoteTexts[n].first, ColTitle);
  kit::WriteAt(at.secondRow, at.secondCol, ScheduleNoteTexts[n].second, ColTitle);
  // Marks the note as shown: 2 becomes 6, and the next redraw fails this test and stays silent.
  if (ScheduleNote <= Note::LastPaymentAdjusted) {
    ScheduleNote = static_cast<std::uint8_t>(ScheduleNote + Note::ShownStep);
    Beep();
  }
}
}  // namespace

void ShowSummary() {
  DrawHeader();
  DrawTexts(Labels);
  for (const Value& v : Values)
    kit::WriteAt(v.row, v.col, FormatReal(v.value(), v.width, v.decimals, ' '), ColText);
  const LoanTermsRecord& t = LoanTerms;
  WriteDateLine(17, t.FirstPayMonth, t.FirstPayDay, FirstPayFullYear);
  WriteDateLine(19, LastPayMonth, LastPayDay, LastPayFullYear);
  WriteNote();
}

SummaryExit RunSummaryLoop(bool (*print)()) {
  for (;;) {
    kit::SetCursorShape(kit::CursorShape::Hidden);
    kit::ClearWindow();
    ShowSummary();
    std::uint8_t key = kit::ReadKeyCode();
    // An extended key gives a scan code, which may equal the code of a letter, so it is turned
    // away before the letters are compared.
    if (!kit::KeyIsPlain) {
      Beep();
      continue;
    }
    if (key == kit::KeyEsc) return SummaryExit::Menu;
    switch (std::toupper(key)) {
      case 'P':
        // False leads to the menu, not back to the summary. With PrintFromSummary this includes
        // leaving the report form or giving up on the printer; after true the summary is drawn
        // again.
        if (!print()) return SummaryExit::Menu;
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

}  // namespace orv
