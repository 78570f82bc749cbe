// The chart page of a PDF report, read back with poppler: one page more, on the report's
// paper, whose text holds the title and the axis labels of both charts; and the year sums
// the years chart stacks are the printed report's own year total lines.
#include "print/pdf_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "loan/number_text.h"
#include "loan/year_totals.h"
#include "print/printer_channel.h"
#include "print/report_text.h"
#include "print/schedule_report.h"
#include "support/chart_loans.h"
#include "support/pdf_pages.h"

namespace orv {
namespace {

using test::PdfPage;
using test::PdfPages;

// Matches whole words only, so a label of several words, such as a payment date, has to be looked
// up word by word.
bool HasWord(const PdfPage& page, const std::string& text) {
  return std::any_of(page.words.begin(), page.words.end(),
                     [&](const test::PdfWord& w) { return w.text == text; });
}

TEST(PdfChartTest, ChartsAddOnePageOnTheReportsPaperWithTitleAndAxisLabels) {
  const ChartInput input = test::ChartInputOf({});
  const std::string report = "  AMORTIZATION  SCHEDULE\r\n\f  page two\r\n\f";
  for (Paper paper : {Paper::Letter, Paper::A4}) {
    // Both documents come from the same stream and paper and differ only in the chart input, so
    // the extra page must be the chart's.
    std::vector<PdfPage> without = PdfPages(PdfOfStream(report, paper));
    std::vector<PdfPage> with = PdfPages(PdfOfStream(report, paper, &input));
    ASSERT_EQ(with.size(), without.size() + 1);
    const PdfPage& page = with.back();
    EXPECT_DOUBLE_EQ(page.width, without.front().width);
    EXPECT_DOUBLE_EQ(page.height, without.front().height);
    for (const char* word :
         {"100,000.00", "10.000", "Balance", "Payment", "date", "100,000", "50,000", "1990", "2018",
          "Calendar", "year", "Interest", "Principal", "Paid"})
      EXPECT_TRUE(HasWord(page, word)) << word;
    // Every word must lie wholly on the page; a label running over an edge would be cut in print.
    for (const test::PdfWord& w : page.words) {
      EXPECT_GE(w.xMin, 0) << w.text;
      EXPECT_LE(w.xMax, page.width) << w.text;
      EXPECT_GE(w.yMin, 0) << w.text;
      EXPECT_LE(w.yMax, page.height) << w.text;
    }
  }
}

// The narrow report's year total lines: "     1989       9,974.98 ..." after nine blanks.
std::vector<std::string> PrintedYearTotals() {
  MemoryPrinter printer;
  ScopedPrinter use(printer);
  PrintCancelled = 0;
  BeginPrintJob();
  PrintNarrowSchedule();
  std::vector<std::string> lines;
  std::size_t at = 0;
  // Goes through the text by CR LF pairs; anything after the last pair is left out.
  for (std::size_t end; (end = printer.bytes.find("\r\n", at)) != std::string::npos; at = end + 2) {
    std::string line = printer.bytes.substr(at, end - at);
    // A form feed stands before the first line of the next page and would shift its columns by
    // one.
    if (!line.empty() && line[0] == '\f') line.erase(0, 1);
    // Nine blanks and a four-digit year make 13 characters, so a total line must be longer. The
    // size test also comes first to make index 9 valid.
    if (line.size() > 13 && line.compare(0, 9, std::string(9, ' ')) == 0 &&
        std::isdigit(static_cast<unsigned char>(line[9])))
      lines.push_back(line);
  }
  return lines;
}

TEST(PdfChartTest, YearTotalsAreThePrintedReportsYearTotalLines) {
  test::ChartLoanTerms terms{.years = 15, .month = 5};
  // Extras at payments 3, 10, 17 and so on up to 178 shorten the loan, so that the totals also
  // cover an early payoff.
  for (int k = 3; k <= 180; k += 7) terms.extras[k] = "1234.56";
  kit::MemoryRecordFile store(ScheduleRecordSize);
  kit::RecordFile* saved = ScheduleStore;
  // The local store goes in before the schedule is computed and stays until both the chart input
  // and the printed lines have been taken from it.
  ScheduleStore = &store;
  test::EnterChartLoan(terms);
  ComputeSchedule();
  const ChartInput input = ChartInputOfStore();
  std::vector<std::string> printed = PrintedYearTotals();
  // Put back before the first ASSERT, which returns from the test on failure and would leave the
  // global pointing at a destroyed local.
  ScheduleStore = saved;
  std::vector<YearTotal> totals = YearTotalsOf(input.payments);
  ASSERT_EQ(printed.size(), totals.size());
  // Fifteen years of monthly payments from May touch 16 calendar years, so fewer than 16 totals
  // show that the loan ended early.
  ASSERT_LT(totals.size(), static_cast<std::size_t>(15 + 1));  // paid off early
  for (std::size_t i = 0; i < totals.size(); ++i) {
    const YearTotal& t = totals[i];
    // Years are held from 1900, so 89 prints as 1989. Three amounts of 16 characters follow the
    // year and a blank.
    EXPECT_EQ(printed[i], std::string(9, ' ') + PlainInt(t.year + 1900, 4) + " " +
                              Money(t.interest, 16) + Money(t.principal, 16) +
                              Money(t.additional, 16));
  }
}

}  // namespace
}  // namespace orv
