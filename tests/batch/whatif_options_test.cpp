// The what-if options read against a loan: which payment a K names, the amounts and rates
// given for it, the --extras CSV file, and every refusal with its text.
#include "batch/whatif_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/real_text.h"

namespace orv {
namespace {

using test::R;

// 100,000 over 30 years of monthly payments from 1 January 1989.
WhatIfLoan MonthlyLoan(int payments = 360) {
  WhatIfLoan loan{.amount = 100000};
  // Index k holds payment k + 1, so the date 2018-01-01 sits at index 29 * 12 = 348 and names
  // payment 349. The plans expected below rest on this numbering from 1.
  for (int k = 0; k < payments; ++k) loan.dates.push_back({1989 + k / 12, 1 + k % 12, 1});
  return loan;
}

// `extras` is the text of the CSV file, handed over in place of reading one from disk; it counts
// only when the options name a file, so the empty default does no harm. A refusal is reported with
// EXPECT, since ASSERT cannot be used in a function that returns a value, and the empty plan
// returned then makes the caller's comparisons fail without touching an empty optional.
WhatIfPlan Read(const WhatIfOptions& options, std::string_view extras = "") {
  std::string refusal;
  std::optional<WhatIfPlan> plan = ReadWhatIf(options, MonthlyLoan(), extras, refusal);
  EXPECT_TRUE(plan) << refusal;
  return plan.value_or(WhatIfPlan{});
}

TEST(WhatIfOptions, NamesAPaymentByNumberOrByItsDate) {
  // The one-offs are given out of order and in each accepted form: 1990-12-01 is payment 12 + 12 =
  // 24, 03/01/89 is payment 3, and 0300 is 300 despite its leading zero. The balloon date is
  // payment 359, the last one a balloon may fall on in a loan of 360.
  const WhatIfPlan plan =
      Read({.extraAt = {"12=5000", "1990-12-01=D", "03/01/89=100.5", "0300=*", "2=d"},
            .rateChanges = {"2018-01-01=7.25", "61=8", "02/01/89=9.5"},
            .interestOnly = "24",
            .balloon = "2018-11-01"});
  // The plan is sorted by payment number, whatever the order of the options. D, d and * all read
  // as -1, the mark for doubling the principal, which cannot clash with an amount because negative
  // entries are refused.
  const std::vector<OneOffPayment> oneOffs = {
      {2, -1}, {3, R("100.5")}, {12, 5000}, {24, -1}, {300, -1}};
  EXPECT_EQ(plan.oneOffs, oneOffs);
  const std::vector<RateChange> changes = {{2, R("9.5")}, {61, 8}, {349, R("7.25")}};
  EXPECT_EQ(plan.rateChanges, changes);
  EXPECT_EQ(plan.interestOnly, 24);
  EXPECT_EQ(plan.balloon, 359);
}

TEST(WhatIfOptions, CommandLineOneOffsReplaceTheFilesForTheirPayment) {
  // Payment 12 is in both sources and keeps the 300 of the command line; payment 13 comes from the
  // file alone, with its thousands separator dropped. Being given twice is refused only within one
  // source. The bytes also hold CRLF line ends and a blank line, which are skipped.
  const WhatIfPlan plan = Read({.extraAt = {"12=300"}, .extras = "loan.csv"},
                               "payment,amount\r\n12,100\r\n\r\n13,\"1,200.00\"\r\n");
  const std::vector<OneOffPayment> oneOffs = {{12, 300}, {13, 1200}};
  EXPECT_EQ(plan.oneOffs, oneOffs);
}

TEST(WhatIfOptions, RefusesNamingTheOption) {
  struct Case {
    WhatIfOptions options;
    const char* refusal;
    std::string_view extras = "";
    // Only one case needs another length: interest-only may run from 1 to payments - 1, and with a
    // single payment that range is empty, so the refusal has its own wording.
    int payments = 360;
  };
  // The bounds depend on the option. One-offs may fall on 1 to 360, rate changes on 2 to 360,
  // since payment 1 already has the loan's rate, and a balloon on 1 to 359, or 25 to 359 after 24
  // interest-only payments. A number too large to hold is reported as payment 0. A day that does
  // not exist, such as 02/30/89, is still placed between its neighbours. In a file, the refusal
  // gives the file's name and line in place of the option's value.
  const Case cases[] = {
      {{.extraAt = {"12"}}, "--extra-at: 12: expected K=AMOUNT"},
      {{.extraAt = {"0=5"}}, "--extra-at: payment 0 is not within 1 to 360"},
      {{.extraAt = {"361=5"}}, "--extra-at: payment 361 is not within 1 to 360"},
      {{.extraAt = {"99999999999=5"}}, "--extra-at: payment 0 is not within 1 to 360"},
      {{.extraAt = {"-1=5"}},
       "--extra-at: -1 is neither a payment number nor a payment date (YYYY-MM-DD or MM/DD/YY)"},
      {{.extraAt = {"89-01-01=5"}},
       "--extra-at: 89-01-01 is neither a payment number nor a payment date (YYYY-MM-DD or "
       "MM/DD/YY)"},
      {{.extraAt = {"1989-01-15=5"}},
       "--extra-at: 1989-01-15 is not a payment date; the nearest are 1989-01-01 (payment 1) "
       "and 1989-02-01 (payment 2)"},
      {{.extraAt = {"12/31/88=5"}},
       "--extra-at: 12/31/88 is not a payment date; the first is 1989-01-01 (payment 1)"},
      {{.extraAt = {"2019-01-01=5"}},
       "--extra-at: 2019-01-01 is not a payment date; the last is 2018-12-01 (payment 360)"},
      {{.extraAt = {"02/30/89=5"}},
       "--extra-at: 02/30/89 is not a payment date; the nearest are 1989-02-01 (payment 2) and "
       "1989-03-01 (payment 3)"},
      {{.extraAt = {"12=abc"}}, "--extra-at: 12=abc: Invalid entry ..... Try again!"},
      {{.extraAt = {"12=-5"}}, "--extra-at: 12=-5: Invalid entry ..... Try again!"},
      {{.extraAt = {"12=Dbl"}}, "--extra-at: 12=Dbl: Invalid entry ..... Try again!"},
      {{.extraAt = {"12=100000.01"}},
       "--extra-at: 12=100000.01: The additional payment exceeds the loan amount."},
      {{.extraAt = {"12=5", "1989-12-01=6"}}, "--extra-at: payment 12 is given twice"},
      // A comma is a thousands separator or refused, as in --extra and --rate.
      {{.extraAt = {"12=1,5"}}, "--extra-at: 12=1,5: '1,5' — use a point for decimals"},
      {{.rateChanges = {"61=6,5"}}, "--rate-change: 61=6,5: '6,5' — use a point for decimals"},
      {{.extras = "x.csv"},
       "--extras: x.csv:2: '12,5' — use a point for decimals",
       "payment,amount\n3,\"12,5\"\n"},
      {{.rateChanges = {"1=7"}}, "--rate-change: payment 1 is not within 2 to 360"},
      {{.rateChanges = {"61=100"}},
       "--rate-change: 61=100: Interest rate is not within allowable range."},
      {{.rateChanges = {"61=7", "61=8"}}, "--rate-change: payment 61 is given twice"},
      {{.rateChanges = {"61"}}, "--rate-change: 61: expected K=RATE"},
      {{.interestOnly = "360"}, "--interest-only: 360 is not within 1 to 359"},
      {{.interestOnly = "0"}, "--interest-only: 0 is not within 1 to 359"},
      {{.interestOnly = "two"}, "--interest-only: two: Invalid entry ..... Try again!"},
      {{.interestOnly = "1"}, "--interest-only: 1 cannot be given in a loan of 1 payment", "", 1},
      {{.interestOnly = "24", .balloon = "24"}, "--balloon: payment 24 is not within 25 to 359"},
      {{.balloon = "360"}, "--balloon: payment 360 is not within 1 to 359"},
      {{.extraAt = {"85=5"}, .balloon = "84"},
       "--extra-at: payment 85 is after the balloon payment 84"},
      {{.rateChanges = {"100=5"}, .balloon = "84"},
       "--rate-change: payment 100 is after the balloon payment 84"},
      // The options are read in one order: interest-only, balloon, rate changes, file, one-offs.
      {{.extraAt = {"0=5"}, .rateChanges = {"1=5"}, .interestOnly = "0"},
       "--interest-only: 0 is not within 1 to 359"},
      {{.extras = "x.csv"},
       "--extras: x.csv:1: the first line must be the header payment,amount",
       "payments,amounts\n1,5\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:1: the first line must be the header payment,amount",
       ""},
      {{.extras = "x.csv"},
       "--extras: x.csv:3: expected two fields, payment,amount",
       "payment,amount\n1,5\n2,5,6\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:2: a quote opened in column 3 is not closed",
       "payment,amount\n1,\"1,000\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:2: a quoted field must end at a comma, not at column 4",
       "payment,amount\n\"1\"2,5\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:4: payment 1 is given twice",
       "payment,amount\n1,5\n\n1989-01-01,6\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:2: 400=5 is neither a payment number nor a payment date (YYYY-MM-DD or "
       "MM/DD/YY)",
       "payment,amount\n400=5,\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:3: payment 400 is not within 1 to 360",
       "payment,amount\n1,5\n400,5\n"},
      {{.extras = "x.csv"},
       "--extras: x.csv:2: The additional payment exceeds the loan amount.",
       "payment,amount\n12,200000\n"},
  };
  for (const Case& c : cases) {
    std::string refusal;
    EXPECT_FALSE(ReadWhatIf(c.options, MonthlyLoan(c.payments), c.extras, refusal)) << c.refusal;
    // The whole text is compared, so a change of wording in the reader has to be made in the table
    // as well.
    EXPECT_EQ(refusal, c.refusal);
  }
}

TEST(WhatIfOptions, ExtrasFileThatCannotBeRead) {
  std::string refusal;
  // Without the text argument ReadWhatIf opens the named file itself. The missing directory makes
  // the open fail, and the refusal ends with the system's own error text.
  EXPECT_FALSE(ReadWhatIf({.extras = "no-such-dir/x.csv"}, MonthlyLoan(), refusal));
  EXPECT_EQ(refusal, "--extras: no-such-dir/x.csv: cannot be read: No such file or directory");
}

TEST(ExtrasCsv, ReadsFieldsAsWritten) {
  struct Case {
    std::string_view bytes;
    std::vector<ExtrasRow> rows;
  };
  const Case cases[] = {
      {"payment,amount", {}},
      {"payment,amount\n12,100", {{2, "12", "100"}}},
      {"\xEF\xBB\xBF\"payment\",\"amount\"\r\n12,\"1,000\"\r\n", {{2, "12", "1,000"}}},
      {"payment,amount\n\n\n1989-01-01,D\n13,\n", {{4, "1989-01-01", "D"}, {5, "13", ""}}},
      {"payment,amount\n\"a\"\"b\",\"\"\n", {{2, "a\"b", ""}}},
      {"payment,amount\nx\"y,5\n", {{2, "x\"y", "5"}}},
  };
  for (const Case& c : cases) {
    std::vector<ExtrasRow> rows;
    // The parser returns its refusal as text, and an empty one means success.
    EXPECT_EQ(ParseExtrasCsv(c.bytes, rows), "") << c.bytes;
    EXPECT_EQ(rows, c.rows) << c.bytes;
  }
}

}  // namespace
}  // namespace orv
