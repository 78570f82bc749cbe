// The rate comparisons as a person at the keyboard meets them: the two forms, the screen
// tables with their column layouts, blank rates and lengths, and the ways back to the
// form and to the menu. Expected tables come from a separate exact decimal model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/screen.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

// Text-mode attributes: the high hex digit is the background, the low one the foreground. All
// three stand on blue (1), with light grey, white and yellow text.
constexpr int Label = 0x17, Value = 0x1F, Title = 0x1E;

// A row of the table, without its trailing blanks.
std::string Row(const kit::Frame& f, int row) {
  std::string text = MainText(f, row, 1, 78);
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased and the row compares equal to "".
  return text.erase(text.find_last_not_of(' ') + 1);
}

// N is deduced from the array, so a table and its row count cannot disagree. Screen rows below the
// table's last entry are not looked at; a table that must end in blank rows has to list them as
// "".
template <std::size_t N>
void ExpectRows(const kit::Frame& f, int firstRow, const char* const (&rows)[N]) {
  for (std::size_t k = 0; k < N; ++k)
    EXPECT_EQ(Row(f, firstRow + static_cast<int>(k)), rows[k]) << "row " << firstRow + k;
}

// The prompt is compared at its exact place, so another screen with similar words elsewhere does
// not count as the menu.
bool ShowsMenu(const kit::Frame& f) {
  return MainText(f, 21, 21, 40) == "ENTER THE LETTER OF THE DESIRED FUNCTION";
}

// The heading and 13 rates for 30 years. Column one starts at column 8 and each column is 14
// characters wide. At 10 % the payment on 950,000 is 8,336.93, and each further 10,000 adds about
// 87.76.
const char* const Wide950000[] = {
    "RATES      950,000.00    960,000.00    970,000.00    980,000.00    990,000.00",
    "10.000       8,336.93      8,424.69      8,512.44      8,600.20      8,687.96",
    "11.000       9,047.07      9,142.30      9,237.54      9,332.77      9,428.00",
    "12.000       9,771.82      9,874.68      9,977.54     10,080.40     10,183.26",
    "13.000      10,508.90     10,619.52     10,730.14     10,840.76     10,951.38",
    "14.000      11,256.28     11,374.77     11,493.26     11,611.74     11,730.23",
    "15.000      12,012.22     12,138.66     12,265.11     12,391.55     12,518.00",
    "16.000      12,775.19     12,909.67     13,044.14     13,178.62     13,313.09",
    "17.000      13,543.92     13,686.48     13,829.05     13,971.62     14,114.19",
    "18.000      14,317.31     14,468.02     14,618.73     14,769.44     14,920.15",
    "19.000      15,094.48     15,253.37     15,412.26     15,571.15     15,730.04",
    "20.000      15,874.68     16,041.78     16,208.88     16,375.98     16,543.09",
    "21.000      16,657.30     16,832.64     17,007.98     17,183.32     17,358.66",
    "22.000      17,441.86     17,625.45     17,809.05     17,992.65     18,176.25",
};
// One-year loans in the narrow layout: six columns of 11 characters. Five rates from 95 to 99 are
// filled; the eight empty strings stand for the rates from 100 up.
const char* const From95Percent[] = {
    "RATES     1,000.00   1,100.00   1,200.00   1,300.00   1,400.00   1,500.00",
    "95.000      132.12     145.34     158.55     171.76     184.97     198.18",
    "96.000      132.70     145.96     159.23     172.50     185.77     199.04",
    "97.000      133.27     146.60     159.92     173.25     186.58     199.90",
    "98.000      133.84     147.23     160.61     174.00     187.38     200.76",
    "99.000      134.42     147.86     161.30     174.74     188.19     201.63",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
// The heading and 14 rates, two rows to a source line, in columns of 10 characters. The lengths
// run 30, 20, 10; the next would be 0 years, so nothing follows the third column.
const char* const ThirtyLessTen[] = {
    "RATES      30 Yrs    20 Yrs    10 Yrs", "10.000     877.57    965.02  1,321.51",
    "10.500     914.74    998.38  1,349.35", "11.000     952.32  1,032.19  1,377.50",
    "11.500     990.29  1,066.43  1,405.95", "12.000   1,028.61  1,101.09  1,434.71",
    "12.500   1,067.26  1,136.14  1,463.76", "13.000   1,106.20  1,171.58  1,493.11",
    "13.500   1,145.41  1,207.37  1,522.74", "14.000   1,184.87  1,243.52  1,552.66",
    "14.500   1,224.56  1,280.00  1,582.87", "15.000   1,264.44  1,316.79  1,613.35",
    "15.500   1,304.52  1,353.88  1,644.11", "16.000   1,344.76  1,391.26  1,675.13",
    "16.500   1,385.15  1,428.90  1,706.42",
};

// The R form: amount, rate, years, months, payments a year, loan increment, rate
// increment, output choice. Two-character fields move on when full.
std::string AmountForm(const std::string& amount, const std::string& rate, const std::string& years,
                       const std::string& increment, const std::string& rateIncrement,
                       const std::string& choice) {
  // The years must come as two characters (" 1", not "1"), because no Tab follows them. The same
  // goes for the 12 payments a year: the loan increment's digits come directly after it. The Tab
  // after the rate increment puts the cursor in the choice field, so this form counts that field
  // as visited even when the choice is left blank.
  return "R" + amount + "{Tab}" + rate + "{Tab}" + years + "0{Tab}12" + increment + "{Tab}" +
         rateIncrement + "{Tab}" + choice;
}

// The Y form: amount, rate, years, months, payments a year, rate increment, then the
// decrement keys and the output choice as given.
std::string TermForm(const std::string& years, const std::string& months, const std::string& rest) {
  // "120.5" is two fields: 12 payments a year fills its field and moves on, then 0.5 goes into the
  // rate increment. The months need either two characters (" 6") or their own Tab ("0{Tab}"), or
  // the 12 would land in the wrong field.
  return "Y100000{Tab}10{Tab}" + years + months + "120.5{Tab}" + rest;
}

using RateComparisonTest = ProgramTest;

TEST_F(RateComparisonTest, AmountFormLabelsAndFields) {
  ProgramRun& run = Play("R");
  const kit::Frame& f = run.Last();
  ExpectItem(f, 5, 30, "MORTGAGE  COMPARISON", Title);
  const std::vector<std::pair<int, std::string>> labels = {
      {7, "Original loan amount .......... [$             ]"},
      {9, "Interest rate ........................ [      %]"},
      {11, "Length of loan ......... Years [  ]  Months [  ]"},
      {13, "Number of payments per year ............... [  ]"},
      {15, "Loan increment amount .......... [$            ]"},
      {17, "Rate increment amount ................ [      %]"},
      {19, "To the Printer or Screen ................... [ ]"}};
  // Each text takes in the brackets, so the blanks between them also prove that the field starts
  // out empty.
  for (const auto& [row, text] : labels) {
    EXPECT_EQ(MainText(f, row, 17, 48), text);
    EXPECT_EQ(MainAttr(f, row, 17), Label);
  }
  // Main-window positions are one less than screen positions, hence the + 1. The form opens on the
  // loan amount, whose first character is at column 51, just after "[$".
  EXPECT_EQ(f.cursorRow, 7 + 1);
  EXPECT_EQ(f.cursorCol, 51 + 1);
}

TEST_F(RateComparisonTest, TermFormLabels) {
  ProgramRun& run = Play("Y");
  const kit::Frame& f = run.Last();
  ExpectItem(f, 5, 32, "YEAR  COMPARISON", Title);
  // The rate increment stands at row 15 here and at row 17 on the amount form; the decrement
  // length takes row 17.
  EXPECT_EQ(MainText(f, 15, 17, 48), "Rate increment amount ................ [      %]");
  EXPECT_EQ(MainText(f, 17, 17, 48), "Decrement length ....... Years [  ]  Months [  ]");
  EXPECT_EQ(MainText(f, 19, 17, 48), "To the Printer or Screen ................... [ ]");
  EXPECT_EQ(MainAttr(f, 17, 17), Label);
}

TEST_F(RateComparisonTest, SixIncrementsPastAMillionGiveFiveWideColumns) {
  // Six steps of 10,000 take 950,000 to 1,010,000. The table then drops to five columns of 14
  // characters, the last one 990,000.
  ProgramRun& run = Play(AmountForm("950000", "10", "30", "10000", "1", "S{F10}"));
  const kit::Frame& f = run.Last();
  ExpectItem(f, 5, 30, "MORTGAGE  COMPARISON", Title);
  ExpectItem(f, 7, 10, "30", Value);
  ExpectItem(f, 7, 13, "Years", Value);
  EXPECT_EQ(MainText(f, 7, 19, 12), std::string(12, ' '));  // no months
  ExpectItem(f, 8, 1, "RATES", Value);
  // The leading blanks are part of the item, so this fixes the full column width and its colour,
  // not just the digits.
  ExpectItem(f, 8, 8, "    950,000.00", Label);
  ExpectItem(f, 9, 1, "10.000", Label);
  ExpectItem(f, 9, 8, "      8,336.93", Value);
  // Fourteen entries from row 8 cover the heading and the rates down to row 21.
  ExpectRows(f, 8, Wide950000);
  ExpectItem(f, 23, 28, "Press ANY key to continue.", Title);
  EXPECT_EQ(f.cursorShape, kit::CursorShape::Hidden);
}

TEST_F(RateComparisonTest, RatesFrom100PercentAreBlank) {
  ProgramRun& run = Play(AmountForm("1000", "95", " 1", "100", "1", "S{F10}"));
  // The heading is at row 8 and 99 % at row 13, so the empty entries require rows 14 to 21 to be
  // blank.
  ExpectRows(run.Last(), 8, From95Percent);
}

TEST_F(RateComparisonTest, AnyKeyGoesBackToTheFormWithTheEntriesKept) {
  ProgramRun& run = Play(AmountForm("1000", "95", " 1", "100", "1", "S{F10}") + "x");
  const kit::Frame& f = run.Last();
  ExpectItem(f, 7, 51, "     1,000.00", Value);
  ExpectItem(f, 15, 52, "      100.00", Value);
  ExpectItem(f, 19, 63, "S", Value);
  // The table hides the cursor; the underline shape shows that the form is taking input again.
  EXPECT_EQ(f.cursorShape, kit::CursorShape::Underline);
  // F10 from the first field shows the same table again.
  ProgramRun& again = Play(AmountForm("1000", "95", " 1", "100", "1", "S{F10}") + "x{F10}");
  ExpectRows(again.Last(), 8, From95Percent);
}

TEST_F(RateComparisonTest, BlankChoiceShowsTheFormAgainAndEscLeaves) {
  // F10 in the rate increment, the choice never visited: the form comes back at once.
  const std::string form = "R1000{Tab}95{Tab} 10{Tab}12100{Tab}1{F10}";
  // These keys are spelled out because AmountForm would tab into the choice field, and a visited
  // field is checked differently.
  ProgramRun& run = Play(form);
  const kit::Frame& f = run.Last();
  ExpectItem(f, 5, 30, "MORTGAGE  COMPARISON", Title);
  ExpectItem(f, 7, 51, "     1,000.00", Value);
  EXPECT_EQ(f.cursorRow, 7 + 1);
  // A choice that was never visited brings no refusal, so there is no beep, only the form with its
  // cursor back on the first field.
  EXPECT_EQ(run.Backend().Beeps(), 0);
  ProgramRun& left = Play(form + "{Esc}");
  EXPECT_TRUE(ShowsMenu(left.Last()));
}

TEST_F(RateComparisonTest, ChoiceOnceVisitedMustBePOrS) {
  // "X" is a wrong letter; "{F10}" tries to finish with the visited field still blank. Both must
  // give the message and leave the cursor in the choice field.
  for (const char* keys : {"X", "{F10}"}) {
    SCOPED_TRACE(keys);
    ProgramRun& run = Play(AmountForm("1000", "95", " 1", "100", "1", keys));
    EXPECT_NE(run.FirstShowing("Valid entries are P or S."), nullptr);
    EXPECT_EQ(run.Last().cursorCol, 63 + 1);
  }
}

TEST_F(RateComparisonTest, LengthsFallByTheDecrementThenBlank) {
  ProgramRun& run = Play(TermForm("30", "0{Tab}", "10{Tab}{Tab}S{F10}"));
  const kit::Frame& f = run.Last();
  // The table has its own title; the form that leads to it says "YEAR  COMPARISON".
  ExpectItem(f, 5, 29, "MULTI-YEAR  COMPARISON", Title);
  ExpectItem(f, 6, 7, "   100,000.00", Value);
  ExpectItem(f, 7, 1, "RATES", Value);
  ExpectItem(f, 7, 8, "    30 Yrs", Label);
  ExpectItem(f, 8, 1, "10.000", Label);
  // Here the heading is at row 7, one higher than in the amount table, so the 15 entries end at
  // row 21 as well.
  ExpectRows(f, 7, ThirtyLessTen);
}

TEST_F(RateComparisonTest, LengthHeadingsInYearsAndMonths) {
  struct Case {
    const char* name;
    std::string keys;
    const char* headings;
  } cases[] = {
      {"decrement of 8 months", TermForm("10", " 6", " 0 8S{F10}"),
       "RATES     10Y  6M    9Y 10M    9Y  2M    8Y  6M    7Y 10M    7Y  2M    6Y  6M"},
      {"decrement months never visited", TermForm("10", " 6", "0{Down}S{F10}"),
       "RATES     10Y  6M   10Y  6M   10Y  6M   10Y  6M   10Y  6M   10Y  6M   10Y  6M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun& run = Play(c.keys);
    EXPECT_EQ(Row(run.Last(), 7), c.headings);
    // Seven characters for the rate and ten for the first column. That column has the undiminished
    // length, so both cases must show the same payment.
    EXPECT_EQ(Row(run.Last(), 8).substr(0, 17), "10.000   1,284.94");
  }
}

}  // namespace
}  // namespace orv::test
