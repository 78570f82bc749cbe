// `orvantis chart`: its refusals (one line, status 2, no file), the image written whole
// under its name or to standard output, an output that cannot be written (status 1,
// nothing left behind), and the saving it draws from the same schedules `schedule` gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entered_chart.h"
#include "batch/schedule_output.h"
#include "batch_run.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_state.h"
#include "support/pdf_pages.h"
#include "support/real_text.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// These options follow the command name in the chart, schedule and report runs alike.
// EnteredLoanOfOptions repeats the values field by field, so a change here must be made there too.
const std::vector<std::string> Loan = {"--amount", "100000",     "--rate", "10",      "--years",
                                       "30",       "--per-year", "12",     "--first", "01/01/89"};

// The same loan as the chart command enters it, with an additional payment when given.
ScheduleLoanEntry EnteredLoanOfOptions(OptionValue extra = {}) {
  ScheduleTerms terms;
  terms.amount = "100000";
  terms.rate = "10";
  terms.years = "30";
  terms.perYear = "12";
  terms.first = "01/01/89";
  terms.extra = extra;
  ScheduleLoanEntry entry;
  std::ostringstream err;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns an entry. A refusal therefore fails the test with the error text, and
  // the entry is still handed back.
  EXPECT_EQ(EnterScheduleTerms(terms, "chart", err, entry), 0) << err.str();
  return entry;
}

std::vector<std::string> Chart(std::vector<std::string> more) {
  std::vector<std::string> args = {"chart"};
  args.insert(args.end(), Loan.begin(), Loan.end());
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class ChartCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time apart. Tests in one process
    // share the path one after another, so SetUp clears it before creating it.
    dir = fs::temp_directory_path() / ("orv-chart-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::vector<std::string> Files() const {
    // Lists folders as well as files, in no particular order. The tests therefore compare it only
    // with a single name, a count or nothing.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    return names;
  }
  std::string In(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(ChartCommandTest, RefusalsAreOneLineAndWriteNothing) {
  const std::string png = In("c.png");
  // The size cases sit one step outside each limit: 199 and 8001 wide, 149 and 8001 high. The name
  // "png" has no dot, so it does not count as ending in .png.
  struct Case {
    std::vector<std::string> more;
    std::string err;
  } const cases[] = {
      {{"--kind", "pie", "--output", png}, "--kind: balance or years, not pie"},
      {{}, "--output is required: FILE.svg, FILE.png, or - with --format svg|png"},
      {{"--output", In("c.gif")}, "--output: " + In("c.gif") + ": the name ends in .svg or .png"},
      {{"--output", In("png")}, "--output: " + In("png") + ": the name ends in .svg or .png"},
      {{"--output", "-"}, "--output - needs --format svg|png"},
      {{"--output", "-", "--format", "gif"}, "--format: svg or png, not gif"},
      {{"--output", png, "--format", "svg"}, "--format svg does not match " + png},
      {{"--output", png, "--size", "199x150"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 199x150"},
      {{"--output", png, "--size", "200x149"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 200x149"},
      {{"--output", png, "--size", "8001x540"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 8001x540"},
      {{"--output", png, "--size", "900x8001"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 900x8001"},
      {{"--output", png, "--size", "900"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 900"},
      {{"--output", png, "--size", "-900x540"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not -900x540"},
      {{"--output", png, "--size", "900x540x2"},
       "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not 900x540x2"},
      {{"--output", png, "--title", "bad\x1b[31m"}, "--title: not printable text"},
      {{"--output", png, "--title", "\xff"}, "--title: not printable text"},
  };
  // The command prefix and the line end are added here, and ExpectRefused compares the whole error
  // stream, so a second line of output would fail the case.
  for (const Case& c : cases) ExpectRefused(Chart(c.more), "orvantis chart: " + c.err + "\n");
  // Written out without Chart(), which would supply the rate. The years are left out too, yet only
  // the first missing option is reported.
  ExpectRefused({"chart", "--amount", "100000", "--output", png},
                "orvantis chart: --rate is required\n");
  // Checked after all the refusals, including those that name a usable c.png, so a command that
  // opened its output before checking its options would be caught here.
  EXPECT_TRUE(Files().empty());
}

TEST_F(ChartCommandTest, WritesTheImageWholeUnderItsNameOrToStandardOutput) {
  struct Case {
    std::vector<std::string> more;
    const char* name;  // the file written, or nullptr for standard output
    std::string start;
  } const cases[] = {
      {{"--output", In("b.svg")}, "b.svg", "<?xml"},
      {{"--kind", "years", "--output", In("y.PNG"), "--size", "640x480"}, "y.PNG", "\x89PNG"},
      {{"--output", In("t.png"), "--format", "png", "--title", "Smith home ü"}, "t.png", "\x89PNG"},
      {{"--kind", "years", "--output", "-", "--format", "svg"}, nullptr, "<?xml"},
  };
  for (const Case& c : cases) {
    BatchOutcome r = Orvantis(Chart(c.more));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // A null name takes the image from standard output. Only its opening bytes are compared,
    // enough to tell SVG from PNG without fixing the drawing.
    const std::string image = c.name ? FileBytes(dir / c.name) : r.out;
    EXPECT_EQ(image.substr(0, c.start.size()), c.start) << (c.name ? c.name : "stdout");
    if (c.name) {
      EXPECT_EQ(r.out, "");
    }
  }
  // 640 x 480 in the PNG header.
  const std::string png = FileBytes(dir / "y.PNG");
  // A PNG has 8 signature bytes, a 4-byte length and the 4 letters IHDR, so the width starts at
  // byte 16 and the height at 20, both big-endian: 0x0280 is 640 and 0x01e0 is 480. The length 8
  // is given because the literal contains zero bytes.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\xe0", 8));
  // Four cases ran, but the one with a null name went to standard output, which leaves three
  // files.
  EXPECT_EQ(Files().size(), 3u);  // no temporary file left
}

// A missing folder, and a name a folder already has, which the rename cannot replace.
TEST_F(ChartCommandTest, OutputThatCannotBeWrittenIsStatusOneAndLeavesNothing) {
  // Must exist before the charts are run, and it stays in the listing checked at the end.
  fs::create_directories(dir / "taken.svg");
  struct Case {
    std::string output, reason;
  } const cases[] = {
      {In("missing/c.png"), "No such file or directory"},
      {In("taken.svg"), "Is a directory"},
  };
  for (const Case& c : cases) {
    BatchOutcome r = Orvantis(Chart({"--output", c.output}));
    // Status 1 tells an output failure from the refused options above, which give 2. The options
    // here are valid, and only the destination is at fault.
    EXPECT_EQ(r.status, 1) << c.output;
    EXPECT_EQ(r.err, "orvantis chart: " + c.output + ": cannot be written: " + c.reason + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"taken.svg"});  // no temporary left beside it
  EXPECT_TRUE(fs::is_empty(dir / "taken.svg"));
}

// The saving in the legend is the difference of the two schedules `schedule` writes.
TEST_F(ChartCommandTest, SavingIsWhatTheScheduleCommandGivesWithAndWithoutTheAdditionalPayment) {
  // The status is not looked at: if the command is refused its output is empty, parse throws, and
  // the test fails.
  auto schedule = [](std::vector<std::string> more) {
    std::vector<std::string> args = {"schedule", "--json"};
    args.insert(args.end(), Loan.begin(), Loan.end());
    args.insert(args.end(), more.begin(), more.end());
    return nlohmann::json::parse(Orvantis(args).out);
  };
  const nlohmann::json with = schedule({"--extra", "100"}), without = schedule({});
  // The drawn file is only required to succeed. The figures are read from the ChartInput built
  // below from the same loan, not from the SVG.
  ASSERT_EQ(Orvantis(Chart({"--extra", "100", "--output", In("s.svg")})).status, 0);
  const ChartInput input = EnteredChartInput(EnteredLoanOfOptions("100").Entered());
  // ASSERT, because the lines below dereference the optional.
  ASSERT_TRUE(input.saving.has_value());
  // The saving is counted as without minus with, so a loan paid off earlier gives a positive
  // number.
  EXPECT_EQ(input.saving->payments, without["payments"].get<int>() - with["payments"].get<int>());
  // The JSON totals are texts, so they are turned back into numbers, subtracted and compared to
  // the cent.
  EXPECT_EQ((test::R(without["total_interest"].get<std::string>().c_str()) -
             test::R(with["total_interest"].get<std::string>().c_str()))
                .ToFixed(2),
            input.saving->interest.ToFixed(2));
  // The main curve is the loan with the additional payment, and the baseline is the loan without
  // it, each with one point for each schedule row.
  EXPECT_EQ(input.payments.size(), with["rows"].size());
  EXPECT_EQ(input.baseline.size(), without["rows"].size());

  ASSERT_EQ(Orvantis(Chart({"--output", In("n.svg")})).status, 0);
  const ChartInput plain = EnteredChartInput(EnteredLoanOfOptions().Entered());
  // With no additional payment there is nothing to compare against, so both the saving and the
  // second curve are absent.
  EXPECT_FALSE(plain.saving.has_value());
  EXPECT_TRUE(plain.baseline.empty());
}

// Rate changes and the balloon are marked at their payments, with the figures `schedule`
// gives for the same what-if.
TEST_F(ChartCommandTest, WhatIfsMarkTheirRateChangesAndTheBalloon) {
  // Counting monthly from 01/01/89, 2000-01-01 is payment 133 (11 years of 12, plus 1). By then
  // the rate has been 7.25 since payment 61, and the balloon at 240 is still to come.
  const std::vector<std::string> whatIf = {"--rate-change",   "61=7.25",   "--rate-change",
                                           "2000-01-01=7.25", "--balloon", "240"};
  std::vector<std::string> args = {"schedule", "--json"};
  args.insert(args.end(), Loan.begin(), Loan.end());
  args.insert(args.end(), whatIf.begin(), whatIf.end());
  const nlohmann::json schedule = nlohmann::json::parse(Orvantis(args).out);
  std::vector<std::string> chart = Chart({"--output", In("w.svg")});
  chart.insert(chart.end(), whatIf.begin(), whatIf.end());
  ASSERT_EQ(Orvantis(chart).status, 0);

  WhatIfOptions options;
  // The same what-if as the command-line list above. The two must stay equal, or the marks would
  // be compared with another schedule's balloon.
  options.rateChanges = {"61=7.25", "2000-01-01=7.25"};
  options.balloon = "240";
  std::optional<WhatIfPlan> plan;
  std::ostringstream err;
  const ScheduleLoanEntry entry = EnteredLoanOfOptions();
  // ASSERT stops the test when the what-if is refused, before the plan is dereferenced below.
  ASSERT_EQ(EnterWhatIf(options, entry.terms, "chart", err, plan), 0) << err.str();
  const ChartInput input = EnteredChartInput(entry.Entered(), &*plan);
  // The loan would run 30 x 12 = 360 payments, and the balloon ends it at 240.
  ASSERT_EQ(input.payments.size(), 240u);
  ASSERT_EQ(input.marks.size(), 2u);  // the second change keeps the rate: no mark
  EXPECT_EQ(input.marks[0].payment, 61);
  EXPECT_EQ(input.marks[0].label, "7.250 %");
  EXPECT_EQ(input.marks[1].payment, 240);
  // The JSON's money has no grouping: "76543.21" is drawn "Balloon 76,543.21".
  const std::string grouped =
      FormatReal(test::R(schedule["balloon"].get<std::string>().c_str()), 30, 2, ' ');
  // FormatReal pads to 30 characters with blanks, which are cut off here because the label holds
  // the bare figure.
  EXPECT_EQ(input.marks[1].label, "Balloon " + grouped.substr(grouped.find_first_not_of(' ')));
}

// `report schedule --pdf FILE --chart`: the report's pages, then one page of both charts
// on the same paper; --chart alone is refused.
TEST_F(ChartCommandTest, ReportWithChartGainsOneChartPage) {
  // "--pdf -" sends the PDF to standard output, so its bytes arrive in the outcome's out and no
  // file is needed.
  auto report = [](std::vector<std::string> more) {
    std::vector<std::string> args = {"report", "schedule", "--type", "2", "--pdf", "-"};
    args.insert(args.end(), Loan.begin(), Loan.end());
    args.insert(args.end(), more.begin(), more.end());
    return Orvantis(args);
  };
  for (const char* paper : {"letter", "a4"}) {
    // The reference run has the same paper and additional payment, so the chart option alone
    // accounts for the extra page.
    std::vector<test::PdfPage> plain =
        test::PdfPages(report({"--paper", paper, "--extra", "50"}).out);
    std::vector<test::PdfPage> charted =
        test::PdfPages(report({"--paper", paper, "--chart", "--extra", "50"}).out);
    ASSERT_EQ(charted.size(), plain.size() + 1) << paper;
    EXPECT_EQ(charted.back().width, plain.front().width) << paper;
    std::string text;
    // The words are joined with single blanks so that phrases of several words can be searched
    // for. The search relies on the order in which PdfPages gives the words.
    for (const test::PdfWord& w : charted.back().words) text += w.text + " ";
    // The 360th payment from 01/01/89 falls in 2018, while 84 payments sooner is the 276th, in
    // 2011. Finding 2018 shows that the page also covers the loan without additional payments.
    for (const char* words :
         {"100,000.00 at 10.000 %, 30 years, 12 a year", "Payment date", "Calendar year",
          "Without additional payments", "Interest saved 60,329.32, 84 payments sooner",
          "Additional payment", "100,000", "2018"})
      EXPECT_NE(text.find(words), std::string::npos) << paper << ": " << words;
  }
  // Spelled out because the report helper always adds --pdf.
  ExpectRefused({"report", "schedule", "--amount", "100000", "--rate", "10", "--years", "30",
                 "--per-year", "12", "--first", "01/01/89", "--type", "1", "--chart"},
                "orvantis report schedule: --chart goes with --pdf\n");
}

}  // namespace
}  // namespace orv
