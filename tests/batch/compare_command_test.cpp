// `orvantis compare amounts|lengths` run in-process: the screen table as text, the same
// cells as CSV and JSON, a larger grid, and the refusals with the forms' messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace orv {
namespace {

// The added options go last. Where an option that may be repeated is given again, the later value
// counts, which lets the refusal cases override one figure of a base list.
std::vector<std::string> Args(std::vector<std::string> options,
                              const std::vector<std::string>& more = {}) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

// 1,000.00 plus 100.00 a column at 95 % plus 1 % a row, one year of monthly payments: the
// rows from 100 % are blank.
const std::vector<std::string> From95 = {
    "compare",    "amounts", "--amount",         "1000", "--rate",           "95", "--years", "1",
    "--per-year", "12",      "--rate-increment", "1",    "--loan-increment", "100"};
// 100,000.00 over 10 years 6 months less 8 months a column, at 10 % plus 0.5 %.
const std::vector<std::string> LessEightMonths = {"compare",
                                                  "lengths",
                                                  "--amount",
                                                  "100000",
                                                  "--rate",
                                                  "10",
                                                  "--years",
                                                  "10",
                                                  "--months",
                                                  "6",
                                                  "--per-year",
                                                  "12",
                                                  "--rate-increment",
                                                  ".5",
                                                  "--decrement-years",
                                                  "0",
                                                  "--decrement-months",
                                                  "8"};

TEST(CompareCommand, ScreenTableAsText) {
  // No --columns is given, so the amounts table has its default six, 1,000.00 to 1,500.00. Of the
  // seven rows, 95 to 99 % are filled, and those for 100 and 101 % come out as the two empty
  // lines.
  const BatchOutcome r = Orvantis(Args(From95, {"--rows", "7"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "          1 Years\n"
            "RATES     1,000.00   1,100.00   1,200.00   1,300.00   1,400.00   1,500.00\n"
            "95.000      132.12     145.34     158.55     171.76     184.97     198.18\n"
            "96.000      132.70     145.96     159.23     172.50     185.77     199.04\n"
            "97.000      133.27     146.60     159.92     173.25     186.58     199.90\n"
            "98.000      133.84     147.23     160.61     174.00     187.38     200.76\n"
            "99.000      134.42     147.86     161.30     174.74     188.19     201.63\n"
            "\n"
            "\n");
  // The columns go down by 8 months: 10 years 6 months is 126, then 118 (9Y 10M) and 110 (9Y 2M).
  // The heading above the rates is now the amount, since the lengths vary.
  const BatchOutcome y = Orvantis(Args(LessEightMonths, {"--rows", "1", "--columns", "3"}));
  EXPECT_EQ(y.out,
            "         100,000.00\n"
            "RATES     10Y  6M    9Y 10M    9Y  2M\n"
            "10.000   1,284.94  1,334.59  1,392.07\n");
}

TEST(CompareCommand, CsvAndJsonCarryTheSameCells) {
  // Six rows are asked for so that the last is the first blank one, at 100 %.
  const BatchOutcome csv = Orvantis(Args(From95, {"--rows", "6", "--columns", "2", "--csv"}));
  EXPECT_EQ(csv.status, 0);
  // Amounts have no grouping here, as a comma separates the fields. The blank row keeps its place
  // as ",,", an empty rate and two empty cells, so the file still has one line for each row asked
  // for.
  EXPECT_EQ(csv.out,
            "rate,1000.00,1100.00\n"
            "95.000,132.12,145.34\n96.000,132.70,145.96\n97.000,133.27,146.60\n"
            "98.000,133.84,147.23\n99.000,134.42,147.86\n,,\n");
  // Same grid as the CSV: index 4 is the 99 % row and index 5 the blank one. Blank rates and cells
  // are null, and figures are texts, which keeps their decimals ("95.000").
  const BatchOutcome json = Orvantis(Args(From95, {"--rows", "6", "--columns", "2", "--json"}));
  const auto doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc["rates"][0], "95.000");
  EXPECT_TRUE(doc["rates"][5].is_null());
  EXPECT_EQ(doc["columns"], nlohmann::json::parse(R"(["1000.00", "1100.00"])"));
  EXPECT_EQ(doc["cells"][4], nlohmann::json::parse(R"(["134.42", "147.86"])"));
  EXPECT_EQ(doc["cells"][5], nlohmann::json::parse("[null, null]"));

  // A larger grid by the same rules; lengths as objects, an empty length null.
  const std::vector<std::string> thirty = {
      "compare",           "lengths", "--amount",   "100000", "--rate",           "10",
      "--years",           "30",      "--per-year", "12",     "--rate-increment", "0.5",
      "--decrement-years", "10",      "--json"};
  // Row 24 is 10 + 24 x 0.5 = 22 %. The columns run 30, 20 and 10 years, and the fourth would be 0
  // years, so its heading and its cells are null.
  const auto lengths = nlohmann::json::parse(Orvantis(Args(thirty, {"--rows", "25"})).out);
  EXPECT_EQ(lengths["rates"].size(), 25U);
  EXPECT_EQ(lengths["rates"][24], "22.000");
  // The decrement in months is left out and counts as zero, so the length stays at whole years.
  EXPECT_EQ(lengths["columns"][2], nlohmann::json::parse(R"({"years": 10, "months": 0})"));
  EXPECT_TRUE(lengths["columns"][3].is_null());
  // Cells are indexed by row, then column: this is the payment at 10 % over 30 years.
  EXPECT_EQ(lengths["cells"][0][0], "877.57");
  EXPECT_TRUE(lengths["cells"][0][3].is_null());
  // Only the heading line is compared. Without --columns the lengths table has seven: from 126
  // months in steps of 8 down to 78, which is 6y6m.
  const BatchOutcome lengthsCsv = Orvantis(Args(LessEightMonths, {"--rows", "1", "--csv"}));
  EXPECT_EQ(lengthsCsv.out.substr(0, lengthsCsv.out.find('\n')),
            "rate,10y6m,9y10m,9y2m,8y6m,7y10m,7y2m,6y6m");
}

TEST(CompareCommand, RefusalsWithTheFormsMessages) {
  struct Case {
    // The base lists already hold the increments and decrements, so these cases also show that a
    // repeated one takes its last value. --rows and --columns may be given only once, even with
    // equal values. That refusal comes from the parser and starts with "orvantis:", whereas the
    // command's own checks name the table, as in "orvantis compare amounts:".
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {Args(From95, {"--rate-increment", "10.001"}),
       "orvantis compare amounts: --rate-increment: Rate increment amount not within allowable "
       "range.\n"},
      {Args(From95, {"--loan-increment", "1000000.01"}),
       "orvantis compare amounts: --loan-increment: Loan increment amount not within allowable "
       "range.\n"},
      {Args(LessEightMonths, {"--decrement-years", "10", "--decrement-months", "1"}),
       "orvantis compare lengths: --decrement-months: Total length of the loan is not within "
       "allowable range!\n"},
      {Args(From95, {"--rows", "26"}), "orvantis compare amounts: --rows must be 1 to 25\n"},
      {Args(From95, {"--columns", "0"}), "orvantis compare amounts: --columns must be 1 to 13\n"},
      {Args(From95, {"--rows", "3", "--rows", "4"}),
       "orvantis: --rows: At Most 1 required but received 2 (see orvantis --help)\n"},
      {Args(LessEightMonths, {"--columns", "3", "--columns", "3"}),
       "orvantis: --columns: At Most 1 required but received 2 (see orvantis --help)\n"},
      {{"compare", "amounts", "--amount", "1000"},
       "orvantis compare amounts: --rate is required\n"},
      {{"compare"}, "orvantis compare: name the table: amounts or lengths\n"},
  };
  // ExpectRefused also requires status 2 and an empty standard output, so no part of a table may
  // be printed before the options have been checked.
  for (const Case& c : cases) ExpectRefused(c.args, c.err);
}

}  // namespace
}  // namespace orv
