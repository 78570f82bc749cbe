// `orvantis report rates|lengths`: the comparison reports' printer bytes from the compare
// options, the same as the report fixtures, copies, and the refusals of the report form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace orv {
namespace {

// The path starts from the source directory given by the build, so the tests can run from any
// working directory. A fixture that cannot be read comes back as "", which shows up as a mismatch
// with the report's bytes.
std::string Fixture(const std::string& name) {
  return FileBytes(std::string(ORV_SOURCE_DIR) + "/tests/print/fixtures/" + name + ".prn");
}

// The type is left to the caller, because it selects the layout and because leaving it out is
// itself a refusal case.
std::vector<std::string> Rates(std::vector<std::string> more) {
  std::vector<std::string> args = {
      "report",           "rates", "--amount",         "50000",
      "--rate",           "6",     "--years",          "30",
      "--per-year",       "12",    "--rate-increment", ".25",
      "--loan-increment", "5000",  "--title",          "SMITH RESIDENCE"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class ComparisonReportCommand : public ::testing::Test {
 protected:
  // Fixes the date the reports take as today, since the fixtures are compared byte for byte. The
  // value is noon UTC, so the day is the same in time zones less than twelve hours from UTC. The 1
  // replaces a value already in the environment.
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797940800", 1); }  // 22 Dec 2026
  // The environment belongs to the whole process, so the fixed date is removed before other tests
  // run.
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(ComparisonReportCommand, BytesOfEachReportAndCopies) {
  const BatchOutcome narrow = Orvantis(Rates({"--type", "1"}));
  EXPECT_EQ(narrow.status, 0);
  EXPECT_EQ(narrow.out, Fixture("rate_narrow"));
  // Same options as the narrow report but for the type, so the two fixtures differ by layout
  // alone.
  EXPECT_EQ(Orvantis(Rates({"--type", "2"})).out, Fixture("rate_wide_132"));
  const BatchOutcome lengths = Orvantis({"report",
                                         "lengths",
                                         "--amount",
                                         "250000",
                                         "--rate",
                                         "7",
                                         "--years",
                                         "30",
                                         "--per-year",
                                         "26",
                                         "--rate-increment",
                                         ".125",
                                         "--decrement-years",
                                         "1",
                                         "--type",
                                         "3",
                                         "--copies",
                                         "2",
                                         "--title",
                                         "SMITH RESIDENCE"});
  EXPECT_EQ(lengths.status, 0);
  // Two copies are the single report's bytes twice in a row, with nothing between or after them.
  const std::string copy = Fixture("length_wide_condensed");
  EXPECT_EQ(lengths.out, copy + copy);
}

TEST_F(ComparisonReportCommand, RefusalsWriteNothing) {
  struct Case {
    // Rates({}) is complete except for the type. In the last Rates case the later increment of 11
    // replaces the .25 from the helper.
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {Rates({}), "orvantis report rates: --type is required\n"},
      {Rates({"--type", "4"}),
       "orvantis report rates: --type: Invalid Report Type entered .... Try again!!\n"},
      {Rates({"--type", "1", "--copies", "0"}),
       "orvantis report rates: --copies: Number of copies is from 1 to 9.\n"},
      {Rates({"--type", "1", "--rate-increment", "11"}),
       "orvantis report rates: --rate-increment: Rate increment amount not within allowable "
       "range.\n"},
      {{"report", "lengths", "--amount", "1000"}, "orvantis report lengths: --rate is required\n"},
  };
  // The report goes to standard output, so the empty output that ExpectRefused requires means no
  // printer bytes were sent before the refusal.
  for (const Case& c : cases) ExpectRefused(c.args, c.err);
}

}  // namespace
}  // namespace orv
