// Printing the rate comparisons: the report form from the R and Y forms, the bytes that
// reach the printer (the same as the report fixtures for the same entries and date),
// copies, and the ways back to the form and to the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "loan/loan_state.h"
#include "loan/messages.h"
#include "print/printer_channel.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/tests/print/fixtures/" + name + ".prn",
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// 50,000.00 plus 5,000.00 at 6 % plus 0.25 % over 30 years, to the printer.
const std::string RateForm = "R50000{Tab}6{Tab}300{Tab}125000{Tab}.25{Tab}P{F10}";
// 250,000.00 at 7 % plus 0.125 %, 30 years every two weeks, less 1 year a column.
const std::string TermForm = "Y250000{Tab}7{Tab}300{Tab}26.125{Tab}1{Down}P{F10}";
const std::string MenuText = "ENTER THE LETTER OF THE DESIRED FUNCTION";

class ComparisonPrintTest : public ProgramTest {
 protected:
  // A run on 22 December 2026 whose reports go to the memory printer; `duringPrint` is
  // typed while the report prints, at the given stop test.
  ProgramRun& Run(const std::string& keys, const std::string& duringPrint = "", long atPoll = 0,
                  const std::string& after = "") {
    ProgramRun& run = runs.emplace_back();
    run.PrintTo(printer);
    run.Backend().SetClock({2026, 12, 22, 10, 0, 0});
    run.Type(keys);
    for (kit::KeyEvent key : Keys(duringPrint)) run.Backend().TypeAtPoll(key, atPoll);
    run.Type(after);
    EXPECT_TRUE(run.Run().scriptRanOut) << keys;
    return run;
  }

  MemoryPrinter printer;
};

TEST_F(ComparisonPrintTest, RateReportThenBackToTheFormWithTheEntries) {
  ProgramRun& run = Run(RateForm + "11SMITH RESIDENCE{F10}x");
  EXPECT_EQ(printer.bytes, Fixture("rate_narrow"));
  EXPECT_EQ(printer.jobs, 1);
  const kit::Frame* producing = run.FirstShowing(std::string(MessageText(Msg::ReportInProgress)));
  ASSERT_NE(producing, nullptr);
  const kit::Frame& f = run.Last();
  EXPECT_TRUE(Shows(f, "MORTGAGE  COMPARISON"));
  EXPECT_EQ(MainText(f, 7, 51, 13), "    50,000.00");
  EXPECT_EQ(MainText(f, 19, 63, 1), "P");
  EXPECT_FALSE(Shows(f, std::string(MessageText(Msg::ReportInProgress))));
}

TEST_F(ComparisonPrintTest, LengthReportCondensedInTwoCopies) {
  Run(TermForm + "32SMITH RESIDENCE{F10}x");
  const std::string copy = Fixture("length_wide_condensed");
  EXPECT_EQ(printer.bytes, copy + copy);
  EXPECT_EQ(printer.jobs, 1);
}

TEST_F(ComparisonPrintTest, EscAtTheReportFormLeavesForTheMenu) {
  ProgramRun& run = Run(TermForm + "{Esc}");
  EXPECT_TRUE(Shows(run.Last(), MenuText));
  EXPECT_EQ(printer.jobs, 0);
}

// Esc at the 200th cell, in the second block of six columns: the report closes at once,
// the rate it raised is put back, and the function leaves for the menu.
TEST_F(ComparisonPrintTest, EscWhilePrintingEndsTheReportAndLeaves) {
  ProgramRun& run = Run(RateForm + "12{F10}x", "{Esc}", 200);
  const std::string whole = Fixture("rate_narrow");
  ASSERT_GT(printer.bytes.size(), 1U);
  EXPECT_EQ(printer.bytes.back(), '\f');
  const std::string printed = printer.bytes.substr(0, printer.bytes.size() - 1);
  EXPECT_LT(printed.size(), whole.size());
  EXPECT_NE(printed.find("7.500%"), std::string::npos);  // inside the second block
  // Up to the stop the bytes are the report's, title and all (the title was left blank).
  const std::size_t header = whole.find("\r\n     Duration");
  EXPECT_EQ(printed.substr(header), whole.substr(header, printed.size() - header));
  EXPECT_EQ(LoanTerms.AnnualRate, Real48(6));
  EXPECT_TRUE(Shows(run.Last(), MenuText));
}

}  // namespace
}  // namespace orv::test
