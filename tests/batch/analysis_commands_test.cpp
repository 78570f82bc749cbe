// `orvantis solve` and `orvantis payoff` run in-process through the program's own parser:
// the results as the screens show them, the messages instead of results with their exit
// status, JSON, and the refusals with the forms' messages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace orv {
namespace {

// Joins the arguments into one line for the failure messages, so that a failing row of a table can
// be told from the others.
std::string Shown(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += a + " ";
  return text;
}

// Runs each row through the solve command and compares its text whole. A loan that cannot be
// solved is not bad input: its message goes to the normal output with status 1, and the error
// output stays empty in both cases.
TEST(SolveCommand, ResultsAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // The total interest is the payment times the number of payments, less the amount: 8,791.59 x 12
  // - 100,000 = 5,499.08. The last payment counts in full, so 382 payments of 500 give 91,000.00.
  // A length is rounded up to whole months: 382 payments at 26 a year are 14 years and 18
  // payments, or 8.3 months, shown as 9. In the last two rows the payments do exceed the amount,
  // but barely: 14 x 71,428.96 is 1,000,005.44 against 1,000,000, which needs a rate above zero
  // yet under .001%.
  const Case cases[] = {
      {{"--find", "payment", "--amount", "100000", "--rate", "10", "--years", "1", "--per-year",
        "12"},
       0,
       "P and I payment               8,791.59\n"
       "Total Interest                5,499.08\n"
       "Number of payments                  12\n"},
      {{"--find", "rate", "--amount", "100000", "--years", "1", "--payment", "8791.59",
        "--per-year", "12"},
       0,
       "Interest rate                 10.000 %\n"
       "Total Interest                5,499.08\n"
       "Number of payments                  12\n"},
      {{"--find", "amount", "--rate", "7.5", "--years", "30", "--payment", "699.21", "--per-year",
        "12"},
       0,
       "Original loan amount         99,999.36\n"
       "Total Interest              151,716.24\n"
       "Number of payments                 360\n"},
      {{"--find", "length", "--amount", "100000", "--rate", "10", "--payment", "500", "--per-year",
        "26"},
       0,
       "Length of loan        14 years 9 months\n"
       "Total Interest               91,000.00\n"
       "Number of payments                 382\n"},
      {{"--find", "length", "--amount", "100000", "--rate", "10", "--payment", "100000",
        "--per-year", "12"},
       0,
       "Length of loan        0 years 2 months\n"
       "Total Interest              100,000.00\n"
       "Number of payments                   2\n"},
      {{"--find", "rate", "--amount", "100000", "--years", "1", "--payment", "100000", "--per-year",
        "12"},
       0,
       "Interest rate                   100+ %\n"
       "Total Interest            1,100,000.00\n"
       "Number of payments                  12\n"},
      // Longer than the screen's two-digit field: the text gives the whole number.
      {{"--find", "length", "--amount", "1000", "--rate", "1", "--payment", "13", "--per-year",
        "1"},
       0,
       "Length of loan        148 years 0 months\n"
       "Total Interest                  924.00\n"
       "Number of payments                 148\n"},
      {{"--find", "length", "--amount", "100000", "--rate", "12", "--payment", "1000", "--per-year",
        "12"},
       1,
       "P & I payment is not large enough to cover the interest!\n"},
      {{"--find", "rate", "--amount", "100000", "--years", "10", "--payment", "800", "--per-year",
        "12"},
       1,
       "Interest rate is less than .001% ..... Increase the P&I payment!\n"},
      {{"--find", "rate", "--amount", "1,613.60", "--years", "22", "--months", "10", "--payment",
        "35.08", "--per-year", "2"},
       1,
       "Interest rate is less than .001% ..... Increase the P&I payment!\n"},
      {{"--find", "rate", "--amount", "1000000", "--years", "2", "--months", "3", "--payment",
        "71428.96", "--per-year", "6"},
       1,
       "Interest rate is less than .001% ..... Increase the P&I payment!\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    BatchOutcome o = Orvantis(args);
    // The command line and the error text are added to the failure, since a wrong status is mostly
    // explained by what the command refused.
    EXPECT_EQ(o.status, c.status) << Shown(args) << o.err;
    EXPECT_EQ(o.out, c.out) << Shown(args);
    EXPECT_EQ(o.err, "") << Shown(args);
  }
}

TEST(SolveCommand, CountsAPartYearAsWholePayments) {
  struct Case {
    const char *years, *months, *perYear;
    int payments;
  } cases[] = {{"1", "6", "26", 39}, {"0", "1", "52", 5}};
  for (const Case& c : cases) {
    BatchOutcome o =
        Orvantis({"solve", "--find", "payment", "--amount", "10000", "--rate", "8", "--years",
                  c.years, "--months", c.months, "--per-year", c.perYear, "--json"});
    // An assertion that ends the test here, because the output of a refused command need not be
    // JSON and the parse below would throw.
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(nlohmann::json::parse(o.out)["payments"], c.payments) << c.perYear;
  }
}

// Covers the forms a solved value takes in JSON: money as a string without thousands separators,
// years, months and payments as numbers, and a rate as a string because it may be "100+".
TEST(SolveCommand, JsonGivesTheSolvedValue) {
  // Adds the command name in front and --json at the end, then returns the status with the parsed
  // output, so that each call below can check both.
  auto json = [](std::vector<std::string> args) {
    args.insert(args.begin(), "solve");
    args.push_back("--json");
    BatchOutcome o = Orvantis(args);
    return std::pair(o.status, nlohmann::json::parse(o.out));
  };
  auto [status, length] = json({"--find", "length", "--amount", "100000", "--rate", "10",
                                "--payment", "500", "--per-year", "26"});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(length, nlohmann::json::parse(R"({"find": "length", "state": 0, "years": 14,
      "months": 9, "total_interest": "91000.00", "payments": 382})"));
  // A loan without a solution still prints JSON, with status 1: the state is 2, the rate is the
  // limit it fell below, and the message is the one the text output shows. 120 payments of 800
  // return only 96,000 of the 100,000.
  auto [lowStatus, low] = json({"--find", "rate", "--amount", "100000", "--years", "10",
                                "--payment", "800", "--per-year", "12"});
  EXPECT_EQ(lowStatus, 1);
  EXPECT_EQ(low, nlohmann::json::parse(R"({"find": "rate", "state": 2, "rate": "0.001",
      "message": "Interest rate is less than .001% ..... Increase the P&I payment!"})"));
  // Twelve payments that each equal the whole amount need a rate above the highest one shown. That
  // is a result and not a refusal, so the status is 0.
  auto [fullStatus, full] = json({"--find", "rate", "--amount", "100000", "--years", "1",
                                  "--payment", "100000", "--per-year", "12"});
  EXPECT_EQ(fullStatus, 0);
  EXPECT_EQ(full["rate"], "100+");
  // The text output shows this same amount as 99,999.36.
  auto [amountStatus, amount] = json({"--find", "amount", "--rate", "7.5", "--years", "30",
                                      "--payment", "699.21", "--per-year", "12"});
  EXPECT_EQ(amountStatus, 0);
  EXPECT_EQ(amount["amount"], "99999.36");
}

// Bad input ends with status 2, one line on the error output and nothing on the normal output. The
// rows cover values out of range, text that is no number, options left out, options that clash
// with the item solved for, and unknown ones.
TEST(SolveCommand, RefusesBadInputWithTheFormsMessages) {
  // The payment's check depends on the item solved for: with the amount solved for it
  // may exceed the (not entered) amount.
  const std::vector<std::string> rate = {"--find",  "rate", "--amount",   "1000",
                                         "--years", "1",    "--per-year", "12"};
  // Takes the base by value, so the shared argument list stays unchanged for the next row. An
  // option already in the base is given a second time by some rows, and the expected messages show
  // that the later value counts: --amount 0 after --amount 1000 is refused as out of range.
  auto with = [](std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The base list lacks only the payment, so most rows add a valid one of 10 to leave a single
  // thing to refuse. The first row is one cent above the amount of 1000. Years of 0 are refused
  // for the total length, since no months are given with them.
  const Case cases[] = {
      {with(rate, {"--payment", "1000.01"}),
       "--payment: The P & I payment exceeds the loan amount."},
      {with(rate, {"--payment", "0"}), "--payment: Amount entered is not within allowable range."},
      {with(rate, {"--payment", "-5"}), "--payment: Invalid entry ..... Try again!"},
      {with(rate, {"--payment", "10", "--amount", "0"}),
       "--amount: Amount entered is not within allowable range."},
      {with(rate, {"--payment", "10", "--years", "51"}),
       "--years: Loans range from 1 to 50 years only!"},
      {with(rate, {"--payment", "10", "--months", "13"}),
       "--months: Months typically are from 1 to 12."},
      {with(rate, {"--payment", "10", "--years", "0"}),
       "--years: Total length of the loan is not within allowable range!"},
      {with(rate, {"--payment", "10", "--per-year", "5"}),
       "--per-year: Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or 52."},
      {{"--find", "amount", "--rate", "100", "--years", "1", "--payment", "5", "--per-year", "12"},
       "--rate: Interest rate is not within allowable range."},
      {{"--find", "length", "--amount", "1000", "--rate", "5", "--payment", "10"},
       "--per-year is required"},
      {with(rate, {}), "--payment is required"},
      {with(rate, {"--payment", "10", "--rate", "5"}), "--rate cannot be given with --find rate"},
      {{"--find", "length", "--amount", "1000", "--rate", "5", "--payment", "10", "--months", "1",
        "--per-year", "12"},
       "--months cannot be given with --find length"},
      {{"--amount", "1000"}, "--find is required"},
      {{"--find", "term", "--amount", "1000"}, "--find must be amount, rate, length or payment"},
      {with(rate, {"--payment", "10", "--bogus"}), "unknown argument: --bogus"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"solve"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    BatchOutcome o = Orvantis(args);
    EXPECT_EQ(o.status, 2) << Shown(args);
    // Compared whole, so the command prefix and the single line end are part of what is tested.
    EXPECT_EQ(o.err, std::string("orvantis solve: ") + c.message + "\n") << Shown(args);
    EXPECT_EQ(o.out, "") << Shown(args);
  }
  // Solving for the amount, a payment above the amount not entered is accepted.
  BatchOutcome o = Orvantis({"solve", "--find", "amount", "--rate", "5", "--years", "1",
                             "--payment", "99999999.99", "--per-year", "12"});
  EXPECT_EQ(o.status, 0) << o.err;
}

// Gives a complete payoff command. The values are passed as text so that a row can also hold one
// that does not parse, such as 1.5 payments made.
std::vector<std::string> Payoff(const char* amount, const char* rate, const char* perYear,
                                const char* made, const char* payment) {
  return {"payoff", "--amount", amount, "--rate",    rate,   "--per-year",
          perYear,  "--made",   made,   "--payment", payment};
}

TEST(PayoffCommand, ResultsAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
  };
  // At 12 percent with 12 payments a year the interest is 1 percent a period. A payment of 1000
  // just covers it, so 100,000 stays owed and 12 x 1000 is interest; with no payment the balance
  // grows to 100,000 x 1.01^12 = 112,682.50. The total interest is what was paid plus the payoff,
  // less the amount: 2 x 50.51 + 0 - 101 = 0.02. The two rows at 0.039 lie on either side of the
  // overpayment message. In the last row the balance nearly doubles 2600 times, far beyond the
  // range of a double.
  const Case cases[] = {
      {Payoff("100000", "12", "12", "12", "1000"), 0,
       "Payoff amount               100,000.00\n"
       "Total Interest               12,000.00\n"},
      {Payoff("100000", "12", "12", "12", "0"), 0,
       "Payoff amount               112,682.50\n"
       "Total Interest               12,682.50\n"},
      {Payoff("101", "0.039", "12", "2", "50.51"), 0,
       "Payoff amount                     0.00\n"
       "Total Interest                    0.02\n"},
      {Payoff("100", "0.039", "12", "2", "50.01"), 1,
       "Payoff amount is negative ... You have overpaid.\n"},
      {Payoff("100000", "99.999", "1", "2600", "0"), 1, "Payoff amount is too large to compute.\n"},
  };
  for (const Case& c : cases) {
    BatchOutcome o = Orvantis(c.args);
    EXPECT_EQ(o.status, c.status) << Shown(c.args) << o.err;
    EXPECT_EQ(o.out, c.out) << Shown(c.args);
    EXPECT_EQ(o.err, "") << Shown(c.args);
  }
  // The same loan as the first row above, with the amounts as strings without separators.
  std::vector<std::string> json = Payoff("100000", "12", "12", "12", "1000");
  json.push_back("--json");
  BatchOutcome o = Orvantis(json);
  EXPECT_EQ(nlohmann::json::parse(o.out),
            nlohmann::json::parse(R"({"state": 0, "payoff": "100000.00",
                "total_interest": "12000.00"})"));
}

// The payoff command refuses input in the same way as solve: status 2, one prefixed line on the
// error output and no result.
TEST(PayoffCommand, RefusesBadInputWithTheFormsMessages) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Payments made of 0 and 2601 are both refused, while the results test above gets 2600 through.
  // A payment of 0 is accepted here, unlike in solve, so these rows can use it as a neutral value.
  // In the last row several options are absent, and the rate is the one reported.
  const Case cases[] = {
      {Payoff("0", "12", "12", "12", "0"),
       "--amount: Amount entered is not within allowable range."},
      {Payoff("1000", "0", "12", "12", "0"),
       "--rate: Interest rate is not within allowable range."},
      {Payoff("1000", "12", "5", "12", "0"),
       "--per-year: Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or 52."},
      {Payoff("1000", "12", "12", "2601", "0"),
       "--made: The number of payments is not within the allowable range"},
      {Payoff("1000", "12", "12", "0", "0"),
       "--made: The number of payments is not within the allowable range"},
      {Payoff("1000", "12", "12", "12", "1000.01"),
       "--payment: The P & I payment exceeds the loan amount."},
      {Payoff("1000", "12", "12", "1.5", "10"), "--made: Invalid entry ..... Try again!"},
      {{"payoff", "--amount", "1000"}, "--rate is required"},
  };
  for (const Case& c : cases) {
    BatchOutcome o = Orvantis(c.args);
    EXPECT_EQ(o.status, 2) << Shown(c.args);
    EXPECT_EQ(o.err, std::string("orvantis payoff: ") + c.message + "\n") << Shown(c.args);
    EXPECT_EQ(o.out, "") << Shown(c.args);
  }
}

}  // namespace
}  // namespace orv
