// What-ifs through the commands: one-offs give the schedule and the printed report of a
// payment file holding the same payments, however they are given; the payment file with
// what-ifs on top; the text and CSV layouts of the what-if parts; the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace orv {
namespace {

using Args = std::vector<std::string>;

Args Plus(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The worked example's terms: 100,000.00 at 10 % for 30 years, monthly from 01/01/89.
const Args Terms = {"--amount", "100000",     "--rate", "10",      "--years",
                    "30",       "--per-year", "12",     "--first", "01/01/89"};

std::string Out(const Args& args) {
  const BatchOutcome o = Orvantis(args);
  EXPECT_EQ(o.status, 0) << o.err;
  return o.out;
}

// The text without the lines of the saving, which a payment file's schedule does not have.
std::string WithoutSavingLines(const std::string& text) {
  std::istringstream in(text);
  std::string kept;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("Baseline ", 0) != 0 && line.rfind("Interest saved: ", 0) != 0)
      kept += line + "\n";
  return kept;
}

// The JSON without the what-if members.
nlohmann::ordered_json WithoutWhatIfMembers(const std::string& text) {
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(text);
  for (const char* key : {"periods", "balloon", "baseline", "saved"}) j.erase(key);
  return j;
}

class WhatIfCommand : public InOwnDirectory {
 protected:
  void SetUp() override {
    InOwnDirectory::SetUp();
    ::setenv("SOURCE_DATE_EPOCH", "606484800", 1);  // the report's date
  }
  void TearDown() override {
    ::unsetenv("SOURCE_DATE_EPOCH");
    InOwnDirectory::TearDown();
  }

  // A payment file of the worked example (its payment 877.57, or `payment` in cents) with
  // the additional payments given in cents by payment number.
  static void WritePaymentFile(const std::string& name, const std::map<int, std::string>& cents,
                               const std::string& payment = "     87757") {
    std::vector<std::string> records = {"  10000000", payment, "10.00030 0", "12 1 189 1",
                                        "",           "",      "",           ""};
    for (int k = 1; k <= 360; ++k) records.push_back(cents.count(k) ? cents.at(k) : "0");
    WritePaymentRecords(name, records);
  }
};

TEST_F(WhatIfCommand, OneOffsGiveThePaymentFilesScheduleAndReport) {
  WritePaymentFile("LOAN.PMT", {{2, "123456"}, {3, "-100"}, {200, "500000"}});
  std::ofstream("extras.csv") << "payment,amount\n2,\"1,234.56\"\n1989-03-01,D\n200,5000\n";
  const Args file = {"--payment-file", "LOAN.PMT"};
  // By number and by date, on the command line and from a file.
  const Args oneOffs[] = {
      Plus(Terms, {"--extra-at", "2=1234.56", "--extra-at", "03/01/89=D", "--extra-at",
                   "2005-08-01=5000"}),
      Plus(Terms, {"--extras", "extras.csv"}),
  };
  for (const Args& given : oneOffs) {
    SCOPED_TRACE(given.back());
    EXPECT_EQ(Out(Plus(Plus({"schedule"}, given), {"--csv"})),
              Out(Plus(Plus({"schedule"}, file), {"--csv"})));
    EXPECT_EQ(WithoutSavingLines(Out(Plus({"schedule"}, given))), Out(Plus({"schedule"}, file)));
    EXPECT_EQ(WithoutWhatIfMembers(Out(Plus(Plus({"schedule"}, given), {"--json"}))),
              nlohmann::ordered_json::parse(Out(Plus(Plus({"schedule"}, file), {"--json"}))));
    for (const char* type : {"1", "2", "3"}) {
      const Args report = {"--type", type, "--title", "Smith home"};
      EXPECT_EQ(Out(Plus(Plus({"report", "schedule"}, given), report)),
                Out(Plus(Plus({"report", "schedule"}, file), report)))
          << "type " << type;
    }
  }
}

TEST_F(WhatIfCommand, PaymentFileWithWhatIfsOnTop) {
  WritePaymentFile("LOAN.PMT", {{2, "123456"}, {3, "-100"}});
  WritePaymentFile("PLAIN.PMT", {{3, "-100"}});
  // A one-off given on the command line replaces the file's for its payment.
  EXPECT_EQ(Out({"schedule", "--payment-file", "LOAN.PMT", "--extra-at", "2=0", "--csv"}),
            Out({"schedule", "--payment-file", "PLAIN.PMT", "--csv"}));
  // The file's payment is the one its terms give, so a rate change re-amortizes it; a
  // payment of the file's own stays.
  WritePaymentFile("OWN.PMT", {}, "     90000");
  struct Case {
    const char* file;
    const char* secondPayment;
  } cases[] = {{"PLAIN.PMT", "744.82"}, {"OWN.PMT", "900.00"}};
  for (const Case& c : cases) {
    const auto j = nlohmann::json::parse(
        Out({"schedule", "--payment-file", c.file, "--rate-change", "61=8", "--json"}));
    EXPECT_EQ(j["periods"][1]["payment"], c.secondPayment) << c.file;
  }
}

TEST_F(WhatIfCommand, TextShowsThePeriodsTheBalloonAndTheSaving) {
  const std::string text = Out(Plus(
      {"schedule"}, Plus(Terms, {"--interest-only", "12", "--rate-change", "25=8.5", "--extra-at",
                                 "6=D", "--extra-at", "30=2500", "--balloon", "84"})));
  const std::string summary =
      "P and I payment                 882.48\n"
      "Total Interest               60,003.26\n"
      "Number of payments                  84\n"
      "First payment         Sun JAN  1, 1989\n"
      "Last payment          Fri DEC  1, 1995\n"
      "Baseline interest            61,163.20\n"
      "Baseline payments                   84\n"
      "Interest saved: 1,159.94 in 0 fewer payments\n"
      "\n"
      "FROM PYMNT        RATE           P AND I\n"
      "         1      10.000 %   interest only\n"
      "        13      10.000 %          882.48\n"
      "        25       8.500 %          776.42\n"
      "Balloon, payment 84          90,328.34\n"
      "\n"
      "PYMNT          DATE       INTEREST      PRINCIPAL    EXTRA PYMNT        BALANCE\n"
      "    1  JAN  1, 1989         833.33           0.00           0.00     100,000.00\n";
  EXPECT_NE(text.find(summary), std::string::npos) << text.substr(0, 1500);
  // The balloon payment's principal takes the balance left.
  EXPECT_NE(text.find("\n   84  DEC  1, 1995         640.79      90,463.97           0.00"
                      "           0.00\n"),
            std::string::npos)
      << text.substr(text.size() - 300);
}

TEST_F(WhatIfCommand, YearlyGivesTheYearTable) {
  const Args yearly = Plus(Plus({"schedule"}, Terms), {"--extra-at", "12=1000", "--yearly"});
  const std::string text = Out(yearly);
  EXPECT_NE(
      text.find("\n YEAR  PYMNTS       INTEREST      PRINCIPAL    EXTRA PYMNT        BALANCE\n"
                " 1989      12       9,974.98         555.86       1,000.00      98,444.14\n"
                " 1990      12       9,812.07         718.77           0.00      97,725.37\n"),
      std::string::npos)
      << text.substr(0, 1200);
  EXPECT_EQ(text.find("PYMNT          DATE"), std::string::npos);
  const std::string csv = Out(Plus(yearly, {"--csv"}));
  EXPECT_EQ(csv.substr(0, 129),
            "year,payments,interest,principal,additional,balance\n"
            "1989,12,9974.98,555.86,1000.00,98444.14\n"
            "1990,12,9812.07,718.77,0.00,97725.37\n");
}

TEST_F(WhatIfCommand, RefusalsNameTheOption) {
  std::ofstream("bad.csv") << "payment,amount\n12,5\n12,6\n";
  const struct Case {
    Args args;
    const char* err;
  } cases[] = {
      {Plus(Plus({"schedule"}, Terms), {"--extra-at", "361=5"}),
       "orvantis schedule: --extra-at: payment 361 is not within 1 to 360\n"},
      {Plus(Plus({"schedule"}, Terms), {"--rate-change", "1989-06-15=8"}),
       "orvantis schedule: --rate-change: 1989-06-15 is not a payment date; the nearest are "
       "1989-06-01 (payment 6) and 1989-07-01 (payment 7)\n"},
      {Plus(Plus({"schedule"}, Terms), {"--extras", "bad.csv"}),
       "orvantis schedule: --extras: bad.csv:3: payment 12 is given twice\n"},
      {Plus(Plus({"schedule"}, Terms), {"--extras", "none.csv"}),
       "orvantis schedule: --extras: none.csv: cannot be read: No such file or directory\n"},
      {Plus(Plus({"schedule"}, Terms), {"--balloon", "400"}),
       "orvantis schedule: --balloon: payment 400 is not within 1 to 359\n"},
      {Plus(Plus({"report", "schedule"}, Terms), {"--type", "1", "--balloon", "84"}),
       "orvantis report schedule: --balloon: the printed layouts show one payment for the whole "
       "loan; rate changes, an interest-only start and a balloon are for orvantis schedule\n"},
      {Plus(Plus({"report", "schedule"}, Terms), {"--type", "1", "--extra-at", "0=5"}),
       "orvantis report schedule: --extra-at: payment 0 is not within 1 to 360\n"},
  };
  for (const Case& c : cases) ExpectRefused(c.args, c.err);
}

}  // namespace
}  // namespace orv
