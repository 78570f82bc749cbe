// `orvantis schedule --payment-file`: the schedule of a payment file as the additional
// payment schedule computes it, the file left as it was, and files that cannot be used.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_command.h"
#include "batch/batch_run.h"
#include "batch/entered_chart.h"
#include "batch/schedule_output.h"
#include "loan/loan_state.h"
#include "loan/payment_file_format.h"
#include "loan/payment_file_state.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

class PaymentFileCommand : public InOwnDirectory {
 protected:
  // The worked example's terms (100,000.00 at 10 % for 30 years, monthly from 01/01/89,
  // payment 877.57) and the given additional payment records.
  static void WriteFile(const std::string& name, const std::vector<std::string>& payments) {
    std::vector<std::string> records = {"  10000000", "     87757", "10.00030 0", "12 1 189 1",
                                        "",           "",           "",           ""};
    records.insert(records.end(), payments.begin(), payments.end());
    WritePaymentRecords(name, records);
  }
};

TEST_F(PaymentFileCommand, WithoutAdditionalPaymentsItIsTheTypicalSchedule) {
  WriteFile("LOAN.PMT", std::vector<std::string>(360, "0000000000"));
  BatchOutcome file = Orvantis({"schedule", "--payment-file", "LOAN.PMT", "--csv"});
  BatchOutcome terms =
      Orvantis({"schedule", "--amount", "100000", "--rate", "10", "--years", "30", "--per-year",
                "12", "--first", "01/01/89", "--payment", "877.57", "--csv"});
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(file.out, terms.out);
}

TEST_F(PaymentFileCommand, AdditionalPaymentsOfSinglePayments) {
  WriteFile("LOAN.PMT", {"0", "123456", "-100", "0"});  // payment 3 doubles its principal
  const std::string before = FileBytes("LOAN.PMT");
  BatchOutcome o = Orvantis({"schedule", "--payment-file", "LOAN.PMT", "--csv"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\n2,1989-02-01,832.96,44.61,1234.56,98676.59\n"), std::string::npos)
      << o.out.substr(0, 300);
  // Payment 3's additional payment is its principal; payment 4 has none.
  EXPECT_NE(
      o.out.find("\n3,1989-03-01,822.31,55.26,55.26,98566.07\n4,1989-04-01,821.38,56.19,0.00,"),
      std::string::npos)
      << o.out.substr(0, 300);
  EXPECT_EQ(FileBytes("LOAN.PMT"), before);
}

// A payment file's chart: its own schedule, and the same loan without its additional
// payments (the typical schedule of its terms) as the dashed line, written as an image.
TEST_F(PaymentFileCommand, ChartDrawsTheFilesScheduleAgainstItsTermsWithoutAdditionalPayments) {
  WriteFile("LOAN.PMT", {"0", "123456", "-100", "0", "500000"});
  BatchOutcome o = Orvantis({"chart", "--payment-file", "LOAN.PMT", "--output", "loan.svg"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(FileBytes("loan.svg").substr(0, 5), "<?xml");
  ScheduleTerms terms;
  terms.paymentFile = "LOAN.PMT";
  ScheduleLoanEntry entry;
  std::ostringstream err;
  ASSERT_EQ(EnterScheduleTerms(terms, "chart", err, entry), 0) << err.str();
  const ChartInput input = EnteredChartInput(entry.Entered());
  const auto rows = [](const std::vector<std::string>& args) {
    return nlohmann::json::parse(Orvantis(args).out)["rows"];
  };
  const nlohmann::json file = rows({"schedule", "--payment-file", "LOAN.PMT", "--json"});
  const nlohmann::json typical =
      rows({"schedule", "--amount", "100000", "--rate", "10", "--years", "30", "--per-year", "12",
            "--first", "01/01/89", "--payment", "877.57", "--json"});
  ASSERT_EQ(input.payments.size(), file.size());
  ASSERT_EQ(input.baseline.size(), typical.size());
  for (std::size_t k : {std::size_t{1}, std::size_t{4}, file.size() - 1})
    EXPECT_EQ(input.payments[k].Balance.ToFixed(2), file[k]["balance"]) << k + 1;
  for (std::size_t k : {std::size_t{1}, std::size_t{4}, typical.size() - 1})
    EXPECT_EQ(input.baseline[k].Balance.ToFixed(2), typical[k]["balance"]) << k + 1;
  ASSERT_TRUE(input.saving.has_value());
  EXPECT_EQ(input.saving->payments, static_cast<int>(typical.size() - file.size()));
}

// The file the A function writes for 10,000.00 at 12 % over 2 years 6 months, monthly
// from 06/01/89, with double principal on payment 3 and 1,234.56 on payment 5: its report
// has the bytes the full-screen A function printed (same date, same title).
TEST_F(PaymentFileCommand, ReportHasTheBytesThatAPrints) {
  ::setenv("SOURCE_DATE_EPOCH", "606484800", 1);  // noon, 21 March 1989
  std::vector<std::string> records = {"   1000000", "     38748", "12.000 2 6", "12 6 189 5",
                                      "Thirty pay", "ments     ", "          ", "          "};
  std::vector<std::string> payments(30, "0");
  payments[2] = "-100";
  payments[4] = "123456";
  records.insert(records.end(), payments.begin(), payments.end());
  std::vector<std::uint8_t> bytes;
  for (std::size_t n = 0; n < records.size(); ++n)
    PutPaymentRecord(bytes, static_cast<int>(n), records[n]);
  std::ofstream("PAY30.PMT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  BatchOutcome o = Orvantis({"report", "schedule", "--payment-file", "PAY30.PMT", "--type", "1"});
  ::unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out, FileBytes(std::string(ORV_SOURCE_DIR) +
                             "/tests/program/golden/payment_file_type1.prn"));
}

TEST_F(PaymentFileCommand, FilesThatCannotBeUsed) {
  WriteFile("BAD.PMT", {});
  std::filesystem::resize_file("BAD.PMT", 3 * 11);  // no payments a year
  // The largest file of any use holds 2600 payments; one byte more is refused unread,
  // as is anything that is not a regular file (a FIFO would wait for a writer).
  WriteFile("BIG.PMT", {});
  std::filesystem::resize_file("BIG.PMT", MaxPaymentFileBytes + 1);
  WriteFile("FULL.PMT", {});
  std::filesystem::resize_file("FULL.PMT", MaxPaymentFileBytes);
  ASSERT_EQ(::mkfifo("FIFO.PMT", 0600), 0);
  std::filesystem::create_directory("DIR.PMT");
  struct Case {
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {{"schedule", "--payment-file", "NONE.PMT"},
       "orvantis schedule: NONE.PMT: cannot be read: No such file or directory\n"},
      {{"schedule", "--payment-file", "BAD.PMT"},
       "orvantis schedule: BAD.PMT: Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or "
       "52.\n"},
      {{"schedule", "--payment-file", "BAD.PMT", "--rate", "5"},
       "orvantis schedule: --payment-file and --rate cannot be used together\n"},
      {{"schedule", "--payment-file", "BIG.PMT"},
       "orvantis schedule: BIG.PMT: larger than any payment file (28,688 bytes)\n"},
      {{"schedule", "--payment-file", "FIFO.PMT"},
       "orvantis schedule: FIFO.PMT: not a regular file\n"},
      {{"schedule", "--payment-file", "DIR.PMT"},
       "orvantis schedule: DIR.PMT: not a regular file\n"},
      {{"schedule", "--payment-file", "/dev/zero"},
       "orvantis schedule: /dev/zero: not a regular file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    BatchOutcome o = Orvantis(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.line);
    EXPECT_EQ(o.out, "");
  }
  EXPECT_EQ(Orvantis({"schedule", "--payment-file", "FULL.PMT"}).status, 0);
}

// The commands compute on values of their own: the program's loan state, its loaded
// payment file and its schedule store are as they were, whatever the command read.
TEST_F(PaymentFileCommand, CommandsLeaveTheProgramsLoanStateAsItWas) {
  WriteFile("LOAN.PMT", {"0", "123456", "-100", "0"});
  const std::vector<std::string> loan = {"--amount", "100000",     "--rate", "10",      "--years",
                                         "30",       "--per-year", "12",     "--first", "01/01/89"};
  const std::vector<std::vector<std::string>> commands = {
      {"schedule", "--payment-file", "LOAN.PMT", "--extra-at", "5=100", "--balloon", "200"},
      {"report", "schedule", "--payment-file", "LOAN.PMT", "--type", "2"},
      {"chart", "--payment-file", "LOAN.PMT", "--output", "file.svg"},
      {"schedule", "--payment", "900", "--extra", "D", "--rate-change", "61=7.25"},
      {"report", "schedule", "--extra", "100", "--extra-at", "3=D", "--type", "1"},
      {"chart", "--interest-only", "12", "--output", "loan.svg"},
      {"solve", "--find", "payment", "--amount", "100000", "--rate", "10", "--years", "30",
       "--per-year", "12"},
      {"payoff", "--amount", "100000", "--rate", "10", "--per-year", "12", "--made", "12",
       "--payment", "877.57"},
  };
  ResetLoanState();
  LoanTerms.LoanAmount = Real48(4321);
  LoanTerms.NumberOfPayments = 7;
  ExtraPayments[2] = Real48(55);
  MenuLetter = 'A';
  EnteredPIPaymentText = "12.00";
  ResumePayment = 3;
  KeptPaymentTitle = std::string(40, 'K');
  kit::RecordFile* const store = ScheduleStore;
  for (const std::vector<std::string>& command : commands) {
    std::vector<std::string> args = command;
    if (std::find(args.begin(), args.end(), "--payment-file") == args.end() && args[0] != "solve" &&
        args[0] != "payoff")
      args.insert(args.begin() + (args[0] == "report" ? 2 : 1), loan.begin(), loan.end());
    const BatchOutcome o = Orvantis(args);
    EXPECT_EQ(o.status, 0) << args[0] << ": " << o.err;
    EXPECT_EQ(LoanTerms.LoanAmount, Real48(4321)) << args[0];
    EXPECT_EQ(LoanTerms.NumberOfPayments, 7) << args[0];
    EXPECT_EQ(ExtraPayments[2], Real48(55)) << args[0];
    EXPECT_EQ(MenuLetter, 'A') << args[0];
    EXPECT_EQ(EnteredPIPaymentText, "12.00") << args[0];
    EXPECT_EQ(ResumePayment, 3) << args[0];
    EXPECT_EQ(KeptPaymentTitle, std::string(40, 'K')) << args[0];
    EXPECT_EQ(ScheduleStore, store) << args[0];
  }
  ResetLoanState();
  MenuLetter = ' ';
  ResumePayment = 1;
  KeptPaymentTitle = std::string(40, ' ');
}

}  // namespace
}  // namespace orv
