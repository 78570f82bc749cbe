// The printed comparison tables byte for byte: each report type against a fixture from a
// separate exact decimal model (checked by eye), the stop after a cell with its closing
// sequence and the entered rate and length put back, and the layout of a probe at 100 %.
#include "print/comparison_reports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "loan/comparison.h"
#include "loan/loan_state.h"
#include "loan/schedule_engine.h"
#include "print/printer_codes.h"
#include "support/comparison_terms.h"

namespace orv {
namespace {

using test::Enter;
using test::R;
using Terms = test::ComparisonTerms;

// Every byte, and where the output stood at each stop test; stops at the n-th test.
class RecordingSink final : public ReportSink {
 public:
  explicit RecordingSink(int stopAt = 0) : stopAt_(stopAt) {}
  void Write(std::string_view text) override { bytes.append(text); }
  bool Stop() override {
    cellEnds.push_back(bytes.size());
    return static_cast<int>(cellEnds.size()) == stopAt_;
  }
  std::string bytes;
  std::vector<std::size_t> cellEnds;

 private:
  int stopAt_;
};

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/print/fixtures/" + name + ".prn",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

ComparisonReportChoice Choice(int type) {
  std::string title = "SMITH RESIDENCE";
  title.resize(40, ' ');
  return {.type = type, .title = title, .date = "DEC 22, 2026"};
}

class ComparisonReports : public ::testing::Test {
 protected:
  void SetUp() override { PrinterCodes = CodesOfRecord(DefaultPrinterCodeRecord()); }
};

// 6 % plus 0.25 %, 30 years of monthly payments, 50,000 plus 5,000.
const Terms Narrow6Percent = {"50000", "6", 30, 0, 12, "5000", "0.25", 0, 0};
// 90 % plus 1 % over 1 year 6 months: rates from 100 % blank, the probe without a payment.
const Terms From90Percent = {"1000", "90", 1, 6, 12, "100", "1", 0, 0};
// 30 years less 10 a column at 90 % plus 1 %: one block, rates from 100 % with blank cells.
const Terms ThirtyLessTen = {"100000", "90", 30, 0, 12, "0", "1", 10, 0};
// 10 years 6 months less 8 months: the second block runs out of length.
const Terms LessEightMonths = {"100000", "10", 10, 6, 12, "0", "0.5", 0, 8};
// 30 years less 1 a column, every 2 weeks: two full blocks.
const Terms ThirtyLessOne = {"250000", "7", 30, 0, 26, "0", "0.125", 1, 0};

TEST_F(ComparisonReports, EveryTypeAgainstItsFixture) {
  struct Case {
    const char* fixture;
    Terms terms;
    int type;
    bool (*report)(const ComparisonReportChoice&, ReportSink&);
  } cases[] = {
      {"rate_narrow", Narrow6Percent, 1, RateReport},
      {"rate_wide_132", Narrow6Percent, 2, RateReport},
      {"rate_wide_condensed", From90Percent, 3, RateReport},
      {"length_narrow", ThirtyLessTen, 1, TermReport},
      {"length_wide_132", LessEightMonths, 2, TermReport},
      {"length_wide_condensed", ThirtyLessOne, 3, TermReport},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    Enter(c.terms);
    RecordingSink sink;
    EXPECT_TRUE(c.report(Choice(c.type), sink));
    const std::string want = Fixture(c.fixture);
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(sink.bytes, want);
    EXPECT_EQ(LoanTerms.AnnualRate, R(c.terms.rate));
    EXPECT_EQ(LoanTerms.LoanYears, c.terms.years);
    EXPECT_EQ(LoanTerms.LoanMonths, c.terms.months);
  }
}

TEST_F(ComparisonReports, StopEndsAfterTheCellAndPutsTheEntriesBack) {
  struct Case {
    const char* name;
    Terms terms;
    int type;
    bool (*report)(const ComparisonReportChoice&, ReportSink&);
    int stopAt;  // the cell after which the user stops
    const char* closing;
  } cases[] = {
      {"rate report, second block", Narrow6Percent, 1, RateReport, 25 * 6 + 10, "\f"},
      {"rate report, first cell", Narrow6Percent, 3, RateReport, 1, "\x12\f"},
      {"length report, second block", ThirtyLessOne, 2, TermReport, 25 * 9 + 3, "\x12\r\n\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.terms);
    RecordingSink whole;
    ASSERT_TRUE(c.report(Choice(c.type), whole));
    RecordingSink stopped(c.stopAt);
    EXPECT_FALSE(c.report(Choice(c.type), stopped));
    const std::size_t cut = whole.cellEnds[static_cast<std::size_t>(c.stopAt - 1)];
    EXPECT_EQ(stopped.bytes, whole.bytes.substr(0, cut) + c.closing);
    EXPECT_EQ(LoanTerms.AnnualRate, R(c.terms.rate));
    EXPECT_EQ(LoanTerms.LoanYears, c.terms.years);
    EXPECT_EQ(LoanTerms.LoanMonths, c.terms.months);
  }
}

// The first probe's rate is 105 %: the widest columns, whatever payment came before.
TEST_F(ComparisonReports, ProbeAt100PercentGivesTheWidestLayout) {
  Enter({"1000", "90", 1, 0, 12, "100", "1", 0, 0});
  std::vector<std::string> copies;
  for (const char* before : {"5", "50000"}) {
    LoanTerms.PIPayment = R(before);
    RecordingSink sink;
    RateReportNarrow(Choice(1), sink);
    copies.push_back(sink.bytes);
  }
  EXPECT_EQ(copies[0], copies[1]);
  std::istringstream lines(copies[0]);
  std::string line;
  for (int k = 0; k < 7; ++k) std::getline(lines, line);
  EXPECT_EQ(line,
            "      Rates ->      90.000%      91.000%      92.000%      93.000%      94.000%\r");
}

}  // namespace
}  // namespace orv
