// The typical mortgage schedule as a person at the keyboard meets it: the form, the
// amortization summary and its keys, and the schedule browser with its paging keys and
// the year window.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "kit/screen.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

// The keys that fill the form from the menu, one value a field; a value shorter than
// its field is ended with Tab (a full field moves on by itself), then F10.
std::string FormKeys(const std::vector<std::string>& values) {
  static const int lengths[] = {13, 6, 2, 2, 2, 2, 2, 2, 13, 13};
  std::string keys = "T";
  for (std::size_t i = 0; i < values.size(); ++i) {
    keys += values[i];
    if (static_cast<int>(values[i].size()) < lengths[i]) keys += "{Tab}";
  }
  return keys + "{F10}";
}

// 100,000.00 at 10 % over 30 years, monthly from 01/01/89, the payment left blank.
const std::string WorkedForm = "T100000{Tab}10{Tab}300{Tab}12010189";  // cursor on field 9
const std::string Worked = WorkedForm + "{F10}";

// 20 monthly payments from 06/15/89: calendar years 1989 (1-7), 1990 (8-19), 1991 (20).
const std::string Twenty = FormKeys({"10000", "12", "01", "8", "12", "06", "15", "89"});

// The date of payment k of a monthly schedule that starts on day 15 of month m0/year y0.
std::string MonthlyDate(int k, int m0, int y0) {
  static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  int index = m0 - 1 + k - 1;
  return std::string(months[index % 12]) + " 15, " + std::to_string(y0 + index / 12);
}

class TypicalScheduleTest : public ProgramTest {
 protected:
  // Page rows: payment number at column 2 of rows 7 .. 18.
  int FirstOnPage(const kit::Frame& f) { return std::stoi(MainText(f, 7, 2, 5)); }
  int LastOnPage(const kit::Frame& f) {
    int row = 7;
    while (row < 18 && MainText(f, row + 1, 2, 5) != "     ") ++row;
    return std::stoi(MainText(f, row, 2, 5));
  }
};

TEST_F(TypicalScheduleTest, WorkedExampleFromFormToFirstPage) {
  ProgramRun& form = Play(WorkedForm);
  const kit::Frame& filled = form.Last();
  // The accepted values stand inside their brackets; the cursor waits in the payment field.
  struct Line {
    int row;
    const char* text;
  } lines[] = {{6, "Original loan amount ............ [$   100,000.00]"},
               {8, "Interest rate .......................... [10.000%]"},
               {10, "Length of loan .......... Years  [30]  Months [ 0]"},
               {12, "Number of payments per year ................. [12]"},
               {14, "First payment ................ MM/DD/YY [ 1/ 1/89]"},
               {17, "Principal & Interest payment .... [$             ]"}};
  for (const Line& line : lines) EXPECT_EQ(MainText(filled, line.row, 16, 50), line.text);
  EXPECT_EQ(filled.cursorRow, 17 + 1);
  EXPECT_EQ(filled.cursorCol, 52 + 1);

  ProgramRun& summary = Play(Worked);
  EXPECT_EQ(summary.Backend().Beeps() - form.Backend().Beeps(), 1);  // message 15 only
  const kit::Frame* wait =
      summary.FirstShowing("Please wait ..... Calculating amortization amounts.");
  ASSERT_NE(wait, nullptr);
  EXPECT_TRUE(Shows(*wait, "R E Q U I R E D"));  // over the form

  const kit::Frame& s = summary.Last();
  struct Item {
    int row, col;
    const char* text;
    int attr;
  } items[] = {
      {5, 30, "AMORTIZATION SUMMARY", 0x1E},
      {7, 22, "Original loan amount", 0x17},
      {7, 46, "   100,000.00", 0x1F},
      {9, 46, "       10.000", 0x1F},
      {9, 59, "%", 0x17},
      {11, 43, "          877.57", 0x1F},
      {13, 22, "Total Interest", 0x17},
      {13, 43, "      215,925.20", 0x1F},
      {15, 54, "  360", 0x1F},
      {17, 22, "First payment", 0x17},
      {17, 42, "Sun", 0x1E},
      {17, 47, "JAN", 0x1F},
      {17, 51, " 1", 0x1F},
      {17, 53, ",", 0x1F},
      {17, 55, "1989", 0x1F},
      {19, 22, "Last payment", 0x17},
      {19, 42, "Sat", 0x1E},
      {19, 47, "DEC  1, 2018", 0x1F},
      {22, 7, "P", 0x0E},
      {22, 8, "rint amortization detail", 0x17},
      {22, 45, "M", 0x0E},
      {22, 46, "odify existing information", 0x17},
      {23, 7, "D", 0x0E},
      {23, 45, "R", 0x0E},
      {23, 46, "eturn to Main Menu ...", 0x17},
      {23, 69, "Esc", 0x1E},
  };
  for (const Item& item : items) ExpectItem(s, item.row, item.col, item.text, item.attr);
  // The engine's own totals: 360 payments of 877.57, the last one adjusted to the same
  // payment, so the interest is 360 x 877.57 - 100,000.
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
  EXPECT_EQ(MainText(s, 13, 43, 16), FormatReal(TotalInterest, 16, 2, ' '));
  for (int row : {15, 16, 19, 20}) EXPECT_EQ(MainText(s, row, 60, 18), std::string(18, ' '));
  EXPECT_EQ(s.cursorShape, kit::CursorShape::Hidden);

  ProgramRun& page = Play(Worked + "D");
  const kit::Frame& p = page.Last();
  ExpectItem(p, 5, 4, "Original Loan: $", 0x1F);
  ExpectItem(p, 5, 20, "   100,000.00", 0x1E);
  ExpectItem(p, 5, 62, "        877.57", 0x1E);
  ExpectItem(p, 6, 3, "PYMNT        INTEREST", 0x17);
  ExpectItem(p, 7, 2, "    1", 0x1F);
  ExpectItem(p, 7, 11, "       833.33", 0x1F);
  ExpectItem(p, 7, 28, "        44.24", 0x1F);
  ExpectItem(p, 7, 45, "         0.00", 0x1F);
  ExpectItem(p, 7, 62, "    99,955.76", 0x1F);
  EXPECT_EQ(MainText(p, 8, 1, 74),
            "     2           832.96            44.61             0.00        99,911.15");
  EXPECT_EQ(FirstOnPage(p), 1);
  EXPECT_EQ(LastOnPage(p), 12);
  struct DateItem {
    int col;
    const char* text;
  } dates[] = {{25, "JAN"}, {29, " 1"}, {31, ","}, {33, "1989"}, {39, "thru"},
               {45, "DEC"}, {49, " 1"}, {51, ","}, {53, "1989"}};
  for (const DateItem& item : dates) ExpectItem(p, 20, item.col, item.text, 0x1E);
  // The key legend: names in the caps, drawn in their own colour.
  EXPECT_EQ(MainText(p, 22, 3, 74),
            "║Home│ FIRST  ║End│ LAST  ║PgDn│ NEXT  ║PgUp│ PREV  ║F10│ Pick  ║Esc│ Exit");
  for (int col : {4, 18, 30, 43, 56, 68}) EXPECT_EQ(MainAttr(p, 22, col), 0x1F) << col;
  EXPECT_EQ(MainAttr(p, 22, 9), 0x17);
  EXPECT_EQ(page.Backend().Beeps(), summary.Backend().Beeps());
}

TEST_F(TypicalScheduleTest, NotesStandAtTheirPlacesAndBeepOnlyWhenFirstShown) {
  struct Case {
    const char* name;
    std::string form;
    int arrowRow;
    const char* first;
    int firstRow, firstCol;
    const char* second;
    int secondRow, secondCol;
  } cases[] = {
      {"payment larger than needed",
       FormKeys({"100000", "10", "30", "0", "12", "01", "01", "89", "1000"}), 15, "FINISHED EARLY!",
       15, 63, "NOTE CHANGES", 16, 64},
      {"payment below the interest",
       FormKeys({"100000", "10", "30", "0", "12", "01", "01", "89", "800"}), 19, "PAYMENT TOO LOW",
       19, 63, "STILL A BALANCE", 20, 63},
      {"double principal", FormKeys({"100000", "10", "30", "0", "12", "01", "01", "89", "", "D"}),
       19, "LAST ADDITIONAL", 19, 63, "PAY ADJUSTED!", 20, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string form = c.form.substr(0, c.form.size() - 5);  // without the F10
    int before = Play(form).Backend().Beeps();
    ProgramRun& shown = Play(c.form);
    EXPECT_EQ(shown.Backend().Beeps() - before, 2);  // message 15 and the note
    ProgramRun& again = Play(c.form + "D{Esc}");
    EXPECT_EQ(again.Backend().Beeps(), shown.Backend().Beeps());
    for (const kit::Frame* f : {&shown.Last(), &again.Last()}) {
      ExpectItem(*f, c.arrowRow, 61, "←", 0x9E);
      ExpectItem(*f, c.firstRow, c.firstCol, c.first, 0x1E);
      ExpectItem(*f, c.secondRow, c.secondCol, c.second, 0x1E);
    }
  }
  // Paid off early: the summary shows the lowered number of payments.
  EXPECT_LT(LoanTerms.NumberOfPayments, 360);
}

TEST_F(TypicalScheduleTest, PagingKeys) {
  struct Case {
    const std::string& form;
    const char* keys;
    int first, last;
  } cases[] = {
      {Twenty, "", 1, 12},
      {Twenty, "{PgDn}", 13, 20},
      {Twenty, "{End}", 9, 20},
      {Twenty, "{End}{PgDn}", 9, 20},
      {Twenty, "{PgDn}{PgDn}", 9, 20},
      {Twenty, "{PgUp}", 1, 12},
      {Twenty, "{PgDn}{PgUp}", 1, 12},
      {Twenty, "{End}{PgUp}", 1, 12},
      {Twenty, "{End}{Home}", 1, 12},
      {Twenty, "x{Enter}{Up}{Left}{F1}{Tab}", 1, 12},  // not commands: ignored
  };
  int beepsOnFirstPage = Play(Twenty + "D").Backend().Beeps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun& run = Play(c.form + "D" + c.keys);
    const kit::Frame& p = run.Last();
    EXPECT_EQ(FirstOnPage(p), c.first);
    EXPECT_EQ(LastOnPage(p), c.last);
    EXPECT_EQ(MainText(p, 20, 25, 12), MonthlyDate(c.first, 6, 1989));
    EXPECT_EQ(MainText(p, 20, 45, 12), MonthlyDate(c.last, 6, 1989));
    EXPECT_EQ(run.Backend().Beeps(), beepsOnFirstPage);
  }
}

TEST_F(TypicalScheduleTest, ScheduleShorterThanAPageStaysOnOnePage) {
  const std::string eight = FormKeys({"5000", "9", "0", "8", "12", "06", "15", "89"});
  for (const char* keys : {"", "{Home}", "{End}", "{PgUp}", "{PgDn}", "{End}{PgDn}{PgUp}"}) {
    SCOPED_TRACE(keys);
    const kit::Frame& p = Play(eight + "D" + keys).Last();
    EXPECT_EQ(FirstOnPage(p), 1);
    EXPECT_EQ(LastOnPage(p), 8);
    EXPECT_EQ(MainText(p, 15, 1, 76), std::string(76, ' '));
    EXPECT_EQ(MainText(p, 20, 45, 12), "JAN 15, 1990");
  }
}

TEST_F(TypicalScheduleTest, YearWindowPicksACalendarYear) {
  const kit::Frame& window = Play(Twenty + "D{F10}").Last();
  // YearW's interior starts at screen row 10, column 23.
  EXPECT_EQ(window.Text(11, 25, 31), "Enter desired year from 1 to  3");
  EXPECT_EQ(window.Attr(11, 25), 0x71);
  EXPECT_EQ(window.Attr(11, 49), 0x78);
  EXPECT_EQ(window.Attr(11, 55), 0x78);
  EXPECT_EQ(window.Text(12, 39, 2), "or");
  EXPECT_EQ(window.Text(13, 25, 31), "Esc to return to Summary screen");
  EXPECT_EQ(window.Text(15, 38, 4), "[  ]");
  EXPECT_EQ(window.cursorRow, 15);
  EXPECT_EQ(window.cursorCol, 39);
  EXPECT_EQ(window.cursorShape, kit::CursorShape::Underline);

  struct Case {
    const char* keys;
    int first, last, refusals;
  } cases[] = {
      {"1{Enter}", 1, 12, 0},
      {"2{Enter}", 8, 19, 0},
      {"3{Enter}", 20, 20, 0},  // the last year, with a single payment
      {"03", 20, 20, 0},        // a full field finishes the window by itself
      {"2{F10}", 8, 19, 0},
      {"{PgDn}{F10}2{F10}", 8, 19, 1},  // PgDn does nothing here; F10 on a blank year is refused
      {"0{Enter}4{Enter}2{Enter}", 8, 19, 2},
      {"{Enter}1{Enter}", 1, 12, 1},
  };
  int beepsInWindow = Play(Twenty + "D{F10}").Backend().Beeps();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun& run = Play(Twenty + "D{F10}" + c.keys);
    const kit::Frame& p = run.Last();
    EXPECT_FALSE(Shows(p, "Enter desired year"));
    EXPECT_EQ(FirstOnPage(p), c.first);
    EXPECT_EQ(LastOnPage(p), c.last);
    EXPECT_EQ(MainText(p, 20, 25, 12), MonthlyDate(c.first, 6, 1989));
    EXPECT_EQ(run.Backend().Beeps() - beepsInWindow, c.refusals);
    EXPECT_EQ(c.refusals != 0,
              run.FirstShowing("Year entered exceeds maximum allowable year.") != nullptr);
  }

  // A refused year keeps the window open on the field.
  const kit::Frame& refused = Play(Twenty + "D{F10}4{Enter}").Last();
  EXPECT_TRUE(Shows(refused, "Enter desired year from 1 to  3"));
  EXPECT_EQ(refused.cursorCol, 39);
  // Esc in the window or on a page goes back to the summary, and Esc there to the menu.
  for (const char* keys : {"{F10}{Esc}", "{PgDn}{F10}4{Enter}{Esc}", "{Esc}"}) {
    SCOPED_TRACE(keys);
    ProgramRun& run = Play(Twenty + "D" + keys);
    EXPECT_TRUE(Shows(run.Last(), "AMORTIZATION SUMMARY"));
    EXPECT_FALSE(Shows(run.Last(), "Enter desired year"));
    EXPECT_TRUE(Shows(Play(Twenty + "D" + keys + "{Esc}").Last(), "ENTER THE LETTER"));
  }
}

TEST_F(TypicalScheduleTest, DoublePrincipalDoublesEveryPrincipal) {
  for (const char* mark : {"D", "*"}) {
    SCOPED_TRACE(mark);
    std::string form = WorkedForm + "{Tab}" + mark + "{Tab}";
    EXPECT_EQ(MainText(Play(form).Last(), 19, 52, 13), "DBL PRINCIPAL");
    for (const char* keys : {"", "{PgDn}{PgDn}", "{End}"}) {
      const kit::Frame& p = Play(form + "{F10}D" + keys).Last();
      for (int row = 7; row <= 18; ++row) {
        std::string principal = MainText(p, row, 28, 13);
        if (row == 18 && keys == std::string("{End}")) continue;  // the adjusted last one
        EXPECT_EQ(MainText(p, row, 45, 13), principal) << keys << " row " << row;
      }
    }
  }
  // The first payment's principal is 44.24 as without the mark, and its additional too.
  const kit::Frame& p = Play(WorkedForm + "{Tab}D{Tab}{F10}D").Last();
  EXPECT_EQ(MainText(p, 7, 1, 74),
            "     1           833.33            44.24            44.24        99,911.52");
}

TEST_F(TypicalScheduleTest, SummaryKeys) {
  const kit::Frame summary = Play(Worked).Last();
  int beeps = runs.back().Backend().Beeps();
  struct Case {
    const char* keys;
    const char* shows;  // the screen the key leads to
    int beeps;
  } cases[] = {
      {"p", "REPORT INFORMATION", 0},
      {"P", "REPORT INFORMATION", 0},
      {"d", "PYMNT        INTEREST", 0},
      {"D", "PYMNT        INTEREST", 0},
      {"m", "R E Q U I R E D", 0},
      {"M", "R E Q U I R E D", 0},
      {"r", "ENTER THE LETTER OF THE DESIRED FUNCTION", 0},
      {"R", "ENTER THE LETTER OF THE DESIRED FUNCTION", 0},
      {"{Esc}", "ENTER THE LETTER OF THE DESIRED FUNCTION", 0},
      {"{Up}", "AMORTIZATION SUMMARY", 1},
      {"{F10}", "AMORTIZATION SUMMARY", 1},
      {"x", "AMORTIZATION SUMMARY", 1},
      {"{Enter}", "AMORTIZATION SUMMARY", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun& run = Play(Worked + c.keys);
    EXPECT_TRUE(Shows(run.Last(), c.shows));
    EXPECT_EQ(run.Backend().Beeps() - beeps, c.beeps);
    if (std::string(c.shows) == "AMORTIZATION SUMMARY") {
      EXPECT_EQ(run.Last().text, summary.text);
    }
  }

  // Modify keeps every text and flag: the form can be finished at once and gives the
  // same summary.
  const kit::Frame& modify = Play(Worked + "m").Last();
  EXPECT_EQ(MainText(modify, 6, 50, 16), "[$   100,000.00]");
  EXPECT_EQ(MainText(modify, 14, 56, 10), "[ 1/ 1/89]");
  EXPECT_EQ(MainAttr(modify, 6, 52), 0x1F);
  EXPECT_EQ(modify.cursorRow, 6 + 1);
  EXPECT_EQ(modify.cursorCol, 52 + 1);
  ProgramRun& again = Play(Worked + "m{F10}");
  EXPECT_EQ(again.Last().text, summary.text);
  EXPECT_EQ(again.Backend().Beeps() - beeps, 1);  // message 15 again
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
}

TEST_F(TypicalScheduleTest, EscOnTheFormReturnsWithoutComputing) {
  for (const std::string& keys :
       {std::string("T{Esc}"), std::string("T100000{Tab}{Esc}"), WorkedForm + "{Esc}"}) {
    SCOPED_TRACE(keys);
    ProgramRun& run = Play(keys);
    EXPECT_TRUE(Shows(run.Last(), "ENTER THE LETTER OF THE DESIRED FUNCTION"));
    EXPECT_EQ(run.FirstShowing("Please wait ..... Calculating"), nullptr);
  }
}

TEST_F(TypicalScheduleTest, TwoDigitYearsReadThroughTheCenturyWindow) {
  struct Case {
    const char* date;
    const char* weekday;
    const char* first;
    const char* last;
  } cases[] = {
      {"120188", "Thr", "DEC  1, 1988", "NOV  1, 2018"},
      {"010127", "Fri", "JAN  1, 2027", "DEC  1, 2056"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    std::string form = FormKeys({"100000", "10", "30", "0", "12", c.date});
    const kit::Frame& s = Play(form).Last();
    EXPECT_EQ(MainText(s, 17, 42, 3), c.weekday);
    EXPECT_EQ(MainText(s, 17, 47, 12), c.first);
    EXPECT_EQ(MainText(s, 19, 47, 12), c.last);
    EXPECT_EQ(MainText(Play(form + "D{End}").Last(), 20, 45, 12), c.last);
  }
}

}  // namespace
}  // namespace orv::test
