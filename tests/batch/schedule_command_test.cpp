// `orvantis schedule` run in-process through the program's own parser: the refusals with
// their messages, and the text, CSV and JSON outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace orv {
namespace {

// The worked example's terms, with further arguments.
std::vector<std::string> Loan(std::vector<std::string> more = {}) {
  std::vector<std::string> args = {"schedule", "--amount", "100000",  "--rate",
                                   "10",       "--years",  "30",      "--per-year",
                                   "12",       "--first",  "01/01/89"};
  // Added options come last, and the last value of a repeated option counts: Loan({"--rate",
  // "100"}) holds --rate 10 and then --rate 100, and runs with 100.
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Empty lines inside the text are kept, but the newline at its end adds no empty line, so the size
// is the number of lines written.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the loan with --json added and returns the parsed output. The status check is an EXPECT
// because an ASSERT cannot be used in a function that returns a value; if the output is not JSON,
// parse throws and the test fails there.
nlohmann::json Json(std::vector<std::string> more = {}) {
  more.push_back("--json");
  BatchOutcome o = Orvantis(Loan(more));
  EXPECT_EQ(o.status, 0) << o.err;
  return nlohmann::json::parse(o.out);
}

TEST(ScheduleCommand, RefusesBadInputWithTheFormsMessages) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Most cases override one term of a good loan, so that term alone causes the refusal. Several
  // sit just past a limit: 100,000,000.00 is one cent above the largest amount accepted below, and
  // 50 years with 1 month is one month too long.
  const Case cases[] = {
      {Loan({"--amount", "0"}), "--amount: Amount entered is not within allowable range."},
      {Loan({"--amount", "100,000,000.00"}),
       "--amount: Amount entered is not within allowable range."},
      {Loan({"--amount", "12a"}), "--amount: Invalid entry ..... Try again!"},
      {Loan({"--rate", "100"}), "--rate: Interest rate is not within allowable range."},
      {Loan({"--rate", "0.0009"}), "--rate: Interest rate is not within allowable range."},
      {Loan({"--years", "51"}), "--years: Loans range from 1 to 50 years only!"},
      {Loan({"--months", "13"}), "--months: Months typically are from 1 to 12."},
      {Loan({"--years", "50", "--months", "1"}),
       "--years: Total length of the loan is not within allowable range!"},
      {Loan({"--years", "0", "--months", "0"}),
       "--years: Total length of the loan is not within allowable range!"},
      {Loan({"--per-year", "5"}),
       "--per-year: Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or 52."},
      {Loan({"--first", "13/01/89"}), "--first: Months typically are from 1 to 12."},
      {Loan({"--first", "04/31/89"}), "--first: Day not valid for the month entered."},
      {Loan({"--first", "02/29/89"}), "--first: February 29th is not valid for year entered."},
      {Loan({"--first", "01/01/1989"}), "--first: Years are typically numbers and not negative."},
      {Loan({"--first", "01-01-89"}), "--first: Invalid entry ..... Try again!"},
      {Loan({"--first", "01/01/89/1"}), "--first: Invalid entry ..... Try again!"},
      // The ISO date of the CSV and JSON output, inside the century window only.
      {Loan({"--first", "2050-01-01"}), "--first: Years are typically numbers and not negative."},
      {Loan({"--first", "1949-12-31"}), "--first: Years are typically numbers and not negative."},
      {Loan({"--first", "1989-02-29"}), "--first: February 29th is not valid for year entered."},
      {Loan({"--first", "89-01-01"}), "--first: Invalid entry ..... Try again!"},
      {Loan({"--payment", "100000.01"}), "--payment: The P & I payment exceeds the loan amount."},
      {Loan({"--extra", "100000.01"}), "--extra: The additional payment exceeds the loan amount."},
      {Loan({"--extra", "-5"}), "--extra: Invalid entry ..... Try again!"},
      // The first refused field in the form's order is the one reported.
      {Loan({"--rate", "100", "--per-year", "5"}),
       "--rate: Interest rate is not within allowable range."},
      {{"schedule", "--amount", "100000", "--rate", "10", "--years", "30", "--per-year", "12"},
       "--first is required"},
      {Loan({"--extra", "5", "--double"}), "--extra and --double cannot be used together"},
      {Loan({"--csv", "--json"}), "--csv and --json cannot be used together"},
      {Loan({"--bogus", "1"}), "unknown arguments: --bogus 1"},
  };
  for (const auto& c : cases) {
    BatchOutcome o = Orvantis(c.args);
    std::string shown;
    // The whole command line, joined to name the case that fails.
    for (const auto& a : c.args) shown += a + " ";
    EXPECT_EQ(o.status, 2) << shown;
    // The whole error text is compared, so a command line with two bad fields must report just one
    // of them.
    EXPECT_EQ(o.err, std::string("orvantis schedule: ") + c.message + "\n") << shown;
    // Refusal comes before any output, so a reader of standard output never gets part of a
    // schedule.
    EXPECT_EQ(o.out, "") << shown;
  }
}

// An option given twice counts with its last value, so each case overrides the loan's.
TEST(ScheduleCommand, AcceptsTheEdgesOfTheRanges) {
  // These lie just inside the limits that the refusals test from outside: 49 years and 12 months
  // make the full 50 years, an extra of 100000 equals the loan, and the two ISO dates are the
  // first and last days of the century window.
  const std::vector<std::vector<std::string>> accepted = {
      {"--first", "02/29/88"},  // "88" is divisible by 4
      {"--first", "02/29/00"},  // 2000 through the century window
      {"--years", "49", "--months", "12", "--per-year", "52"},
      {"--amount", "99,999,999.99"},
      {"--payment", "0"},
      {"--payment", ""},  // left blank
      {"--extra", "100000"},
      {"--first", "1950-01-01"},
      {"--first", "2049-12-31"},
      {"--first", "2000-02-29"},
  };
  for (const auto& more : accepted) {
    BatchOutcome o = Orvantis(Loan(more));
    EXPECT_EQ(o.status, 0) << more[0] << " " << o.err;
  }
}

TEST(ScheduleCommand, IsoFirstDateIsTheSameDay) {
  // Only the first pair names its type; the braces after it take the same one. The second pair is
  // a leap day, which also shows that month and day are not swapped.
  for (const auto& [iso, shown] : {std::pair("1989-01-01", "01/01/89"), {"2004-02-29", "02/29/04"}})
    EXPECT_EQ(Orvantis(Loan({"--first", iso, "--csv"})).out,
              Orvantis(Loan({"--first", shown, "--csv"})).out)
        << iso;
}

TEST(ScheduleCommand, CsvGivesOneRowPerPayment) {
  BatchOutcome o = Orvantis(Loan({"--csv"}));
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  std::vector<std::string> lines = Lines(o.out);
  // The header and 30 * 12 = 360 payments. This stops the test when the count is off, as the fixed
  // indexes below would otherwise run past the end.
  ASSERT_EQ(lines.size(), 361u);
  EXPECT_EQ(lines[0], "payment,date,interest,principal,additional,balance");
  // Interest is 100,000 * 10% / 12 = 833.33, principal 877.57 - 833.33 = 44.24, and the balance
  // 100,000 - 44.24 = 99,955.76. The next row starts from that rounded balance: 99,955.76 * 10% /
  // 12 = 832.96.
  EXPECT_EQ(lines[1], "1,1989-01-01,833.33,44.24,0.00,99955.76");
  EXPECT_EQ(lines[2], "2,1989-02-01,832.96,44.61,0.00,99911.15");
  // 3.17 + 874.40 is again 877.57, so on this loan the last payment is no different from the
  // others.
  EXPECT_EQ(lines[360], "360,2018-12-01,3.17,874.40,0.00,0.00");
  // A number, an ISO date and four amounts with exactly two decimals and no thousands separators,
  // which would break the columns.
  const std::regex row(R"(\d+,\d{4}-\d\d-\d\d(,-?\d+\.\d\d){4})");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    EXPECT_TRUE(std::regex_match(lines[i], row)) << lines[i];
    // The pattern allows a minus sign, so a zero written as negative has to be caught separately.
    EXPECT_EQ(lines[i].find("-0.00"), std::string::npos) << lines[i];
  }
}

TEST(ScheduleCommand, JsonGivesTheSummaryAndTheRows) {
  nlohmann::json doc = Json();
  EXPECT_EQ(doc["payment"], "877.57");
  // 360 * 877.57 = 315,925.20 paid, less the 100,000 borrowed. Amounts are JSON strings, which
  // keep both decimals; counts are numbers.
  EXPECT_EQ(doc["total_interest"], "215925.20");
  EXPECT_EQ(doc["payments"], 360);
  EXPECT_EQ(doc["note"], 0);
  EXPECT_EQ(doc["first"], "1989-01-01");
  EXPECT_EQ(doc["last"], "2018-12-01");
  EXPECT_EQ(doc["first_weekday"], "Sun");
  EXPECT_EQ(doc["last_weekday"], "Sat");
  ASSERT_EQ(doc["rows"].size(), 360u);
  // Compared as parsed values, so spacing and the order of keys do not matter here.
  EXPECT_EQ(doc["rows"][1], nlohmann::json::parse(R"({"k": 2, "date": "1989-02-01",
      "interest": "832.96", "principal": "44.61", "additional": "0.00", "balance": "99911.15"})"));
  EXPECT_EQ(doc["rows"][359]["balance"], "0.00");
}

TEST(ScheduleCommand, JsonReportsTheNote) {
  struct Case {
    std::vector<std::string> more;
    int note, payments;
    const char* text;
  };
  // The computed payment is 877.57. Paying 1000 ends the loan at payment 216, while 800 runs all
  // 360 payments and still leaves a balance. Doubling the principal ends it at 181.
  const Case cases[] = {
      {{"--payment", "1000"}, 1, 216, "FINISHED EARLY!"},
      {{"--payment", "800"}, 2, 360, "PAYMENT TOO LOW"},
      {{"--double"}, 3, 181, "LAST ADDITIONAL"},
      {{}, 0, 360, ""},
  };
  for (const auto& c : cases) {
    nlohmann::json doc = Json(c.more);
    const std::string shown = c.more.empty() ? "" : c.more[0];
    EXPECT_EQ(doc["note"], c.note) << shown;
    EXPECT_EQ(doc["note_text"], c.text) << shown;
    EXPECT_EQ(doc["payments"], c.payments) << shown;
    EXPECT_EQ(doc["rows"].size(), static_cast<std::size_t>(c.payments)) << shown;
  }
}

// The JSON is written row by row as the store is read back. Parsed and dumped again as one
// tree it gives the same bytes, and its rows are the CSV rows, on schedules that end in
// each of their ways and on the shortest one.
TEST(ScheduleCommand, StreamedJsonIsTheTreeDumpOfTheCsvRows) {
  const std::vector<std::string> shortest = {
      "schedule", "--amount", "0.01",       "--rate", "0.001",   "--years", "0",
      "--months", "1",        "--per-year", "1",      "--first", "01/31/50"};
  const std::vector<std::vector<std::string>> schedules = {Loan(),
                                                           Loan({"--payment", "1000"}),
                                                           Loan({"--payment", "800"}),
                                                           Loan({"--double"}),
                                                           Loan({"--extra", "100"}),
                                                           shortest};
  // A copy of each list, because its last argument is changed between the two runs.
  for (std::vector<std::string> args : schedules) {
    // Loan() alone has 11 arguments, so index 11 is the first option added to it; the size check
    // covers the plain loan, which has none.
    SCOPED_TRACE(args[2] + " " + (args.size() > 11 ? args[11] : ""));
    args.push_back("--json");
    const BatchOutcome json = Orvantis(args);
    ASSERT_EQ(json.status, 0) << json.err;
    // ordered_json keeps the keys in the order read. The plain json type sorts them, and its dump
    // could not match the output byte for byte.
    const auto doc = nlohmann::ordered_json::parse(json.out);
    EXPECT_EQ(doc.dump(2) + "\n", json.out);
    // Replaces the --json added above, so both runs have the same terms and differ only in format.
    args.back() = "--csv";
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const std::vector<std::string> lines = Lines(Orvantis(args).out);
    // Starts at 1 to pass over the header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
      std::vector<std::string> f;
      std::istringstream in(lines[i]);
      for (std::string item; std::getline(in, item, ',');) f.push_back(item);
      ASSERT_EQ(f.size(), 6u) << lines[i];
      // The payment number becomes an integer and the other fields stay text, as in the JSON,
      // since 1 and "1" would not compare equal.
      rows.push_back({{"k", std::stoi(f[0])},
                      {"date", f[1]},
                      {"interest", f[2]},
                      {"principal", f[3]},
                      {"additional", f[4]},
                      {"balance", f[5]}});
    }
    EXPECT_EQ(doc["rows"], rows);
    EXPECT_EQ(doc["payments"], rows.size());
  }
}

// The payment is used as the form shows it again, rounded to the cent.
TEST(ScheduleCommand, PaymentIsUsedAsShownAgain) {
  const std::string exact = Orvantis(Loan({"--payment", "877.57", "--csv"})).out;
  // 877.567 rounds up to 877.57, so the whole schedule is the same; 877.561, below, rounds down to
  // 877.56.
  EXPECT_EQ(Orvantis(Loan({"--payment", "877.567", "--csv"})).out, exact);
  EXPECT_EQ(Orvantis(Loan({"--payment", "877.57", "--csv"})).out,
            Orvantis(Loan({"--csv"})).out);  // the computed payment is the same
  EXPECT_EQ(Json({"--payment", "877.561"})["payment"], "877.56");
}

TEST(ScheduleCommand, DoublePrincipalThreeWays) {
  const nlohmann::json doubled = Json({"--double"});
  // The whole documents are compared, so `*` and `D` must give the same rows, totals and note as
  // --double.
  EXPECT_EQ(Json({"--extra", "*"}), doubled);
  EXPECT_EQ(Json({"--extra", "D"}), doubled);
  // The last row is left out of the comparison. Written as k + 1 < size because the size is
  // unsigned, and size - 1 would wrap around for an empty list.
  for (std::size_t k = 0; k + 1 < doubled["rows"].size(); ++k)
    ASSERT_EQ(doubled["rows"][k]["additional"], doubled["rows"][k]["principal"]) << k;
  EXPECT_EQ(Json({"--extra", "100"})["rows"][0]["additional"], "100.00");
}

TEST(ScheduleCommand, TwoDigitYearsGoThroughTheCenturyWindow) {
  // 27 is read as 2027, and 359 months later the last payment falls in December 2056.
  nlohmann::json doc = Json({"--first", "01/01/27"});
  EXPECT_EQ(doc["first"], "2027-01-01");
  EXPECT_EQ(doc["first_weekday"], "Fri");
  EXPECT_EQ(doc["last"], "2056-12-01");
  // 1 December 1988 was a Thursday, while in 2088 that day is a Wednesday, so the weekday proves
  // the century. The program writes it "Thr".
  EXPECT_EQ(Json({"--first", "12/01/88"})["first_weekday"], "Thr");
}

TEST(ScheduleCommand, TextGivesTheSummaryAndTheTable) {
  BatchOutcome o = Orvantis(Loan({"--payment", "1000"}));
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> lines = Lines(o.out);
  // Total interest can be checked by hand: 215 payments of 1,000.00 and a last one of 7.49 +
  // 898.66 = 906.15 come to 215,906.15, less the 100,000 borrowed.
  const std::vector<std::string> head = {
      "AMORTIZATION SUMMARY",
      "",
      "Original loan amount        100,000.00",
      "Interest rate                   10.000 %",
      "P and I payment               1,000.00",
      "Total Interest              115,906.15",
      "Number of payments                 216  <- FINISHED EARLY! NOTE CHANGES",
      "First payment         Sun JAN  1, 1989",
      "Last payment          Fri DEC  1, 2006",
      "",
      "PYMNT          DATE       INTEREST      PRINCIPAL    EXTRA PYMNT        BALANCE",
      "    1  JAN  1, 1989         833.33         166.67           0.00      99,833.33",
  };
  // Must hold before the next line, which would otherwise step past the end of a short output.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head);
  // Eleven lines of summary and headings, then one for each payment; the twelfth line of `head` is
  // already the first payment.
  EXPECT_EQ(lines.size(), 11u + 216u);
  EXPECT_EQ(lines.back(),
            "  216  DEC  1, 2006           7.49         898.66           0.00           0.00");
}

// This note stands on the line of the last payment, whereas FINISHED EARLY stands beside the
// number of payments.
TEST(ScheduleCommand, TextPointsTheNoteAtTheLastPayment) {
  BatchOutcome o = Orvantis(Loan({"--payment", "800"}));
  EXPECT_NE(
      o.out.find("Last payment          Sat DEC  1, 2018  <- PAYMENT TOO LOW STILL A BALANCE\n"),
      std::string::npos)
      << o.out.substr(0, 600);
}

TEST(ScheduleCommand, WritesNoFiles) {
  const auto home = std::filesystem::current_path();
  const auto dir = std::filesystem::temp_directory_path() / "orv_schedule_command_test";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directory(dir);
  // Any file created under a relative name would now land in this empty directory and be seen.
  std::filesystem::current_path(dir);
  BatchOutcome o = Orvantis(Loan());
  // Goes back before the checks, so that later tests start from the usual directory and this one
  // can be deleted.
  std::filesystem::current_path(home);
  EXPECT_EQ(o.status, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

// -1 is distinct from the 0, 1 and 2 that the commands return: it says that no command was named,
// which holds for an empty command line and for /M alone.
TEST(ScheduleCommand, NoCommandChosen) {
  EXPECT_EQ(Orvantis({}).status, -1);
  EXPECT_EQ(Orvantis({"/M"}).status, -1);
}

}  // namespace
}  // namespace orv
