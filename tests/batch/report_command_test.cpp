// `orvantis report schedule`: the printer bytes of the full-screen report from the
// command line, the report form's refusals, AMORTPRT.DRV and --output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "batch_run.h"
#include "loan/payment_file_format.h"
#include "print/printer_codes.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Runs `orvantis report schedule` on one worked loan and compares the printer bytes, from standard
// output or a file, with golden files or with another run of the command. Worked builds the
// command line: the loan's terms first, then the options of the test at hand. The fixture moves
// into a fresh directory, because AMORTPRT.DRV and relative file names are looked up from the
// current one, and sets SOURCE_DATE_EPOCH so that all runs see the same date. Both settings belong
// to the whole process, so these tests cannot run side by side in threads.
std::vector<std::string> Worked(std::vector<std::string> more) {
  std::vector<std::string> args = {"report",     "schedule", "--amount", "100000",
                                   "--rate",     "10",       "--years",  "30",
                                   "--per-year", "12",       "--first",  "01/01/89"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

class ReportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "606484800", 1);  // noon, 21 March 1989
    std::string pattern = (fs::temp_directory_path() / "orv-report-XXXXXX").string();
    // mkdtemp writes the name it chose over the X characters, so it needs the string's own
    // writable buffer, and `pattern` is the real path only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    previous = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    // Leaves the directory before deleting it, so the process is never left with a current
    // directory that is gone.
    fs::current_path(previous);
    fs::remove_all(dir);
    ::unsetenv("SOURCE_DATE_EPOCH");
  }
  fs::path dir, previous;
};

TEST_F(ReportCommandTest, WritesTheBytesThatTheFullScreenReportPrints) {
  // Built from ORV_SOURCE_DIR because the fixture has moved the current directory away from where
  // the tests were started.
  const std::string golden = std::string(ORV_SOURCE_DIR) + "/tests/program/golden/";
  for (const char* type : {"1", "2", "3"}) {
    SCOPED_TRACE(type);
    BatchOutcome r = Orvantis(Worked({"--type", type, "--title", "Worked example"}));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, FileBytes(golden + "worked_type" + type + ".prn"));
  }
  EXPECT_FALSE(fs::exists("AMORTPRT.DRV"));  // nothing is created
  BatchOutcome twice = Orvantis(Worked({"--type", "1", "--copies", "2"}));
  BatchOutcome once = Orvantis(Worked({"--type", "1"}));
  // Two copies are the complete output of one copy, written twice in a row.
  EXPECT_EQ(twice.out, once.out + once.out);
}

TEST_F(ReportCommandTest, RefusesWhatTheReportFormRefuses) {
  struct Case {
    std::vector<std::string> more;
    std::string line;
  } cases[] = {
      {{"--type", "4"}, "--type: Invalid Report Type entered .... Try again!!"},
      {{"--type", "12"}, "--type: Invalid Report Type entered .... Try again!!"},
      {{"--type", "x"}, "--type: Invalid entry ..... Try again!"},
      {{"--type", "1", "--copies", "0"}, "--copies: Number of copies is from 1 to 9."},
      {{"--type", "1", "--copies", "10"}, "--copies: Number of copies is from 1 to 9."},
      {{"--type", "1", "--title", "tab\there"}, "--title: Invalid entry ..... Try again!"},
      {{}, "--type is required"},
      {{"--type", "1", "--title", std::string(41, 'x')}, "--title: at most 40 characters"},
  };
  for (const Case& c : cases)
    ExpectRefused(Worked(c.more), "orvantis report schedule: " + c.line + "\n");
  // A refused loan term instead of a report option; only the status and the empty output are
  // checked, not the wording.
  BatchOutcome amount = Orvantis({"report", "schedule", "--amount", "0", "--rate", "10", "--years",
                                  "30", "--per-year", "12", "--first", "01/01/89", "--type", "1"});
  EXPECT_EQ(amount.status, 2);
  EXPECT_EQ(amount.out, "");
  // 40 characters is the longest title taken; the 41 in the table above is the first refused.
  EXPECT_EQ(Orvantis(Worked({"--type", "1", "--title", std::string(40, 'x')})).status, 0);
}

TEST_F(ReportCommandTest, UsesTheCodesOfAmortprtDrvInTheCurrentDirectory) {
  PrinterCodeRecord record = DefaultPrinterCodeRecord();
  record[0] = 0;  // TitleStart becomes ESC E
  std::ofstream("AMORTPRT.DRV", std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), record.size());
  BatchOutcome r = Orvantis(Worked({"--type", "3"}));
  // Skips the first 22 bytes and looks at the next three: 0x12, then ESC (0x1b) and E (0x45) from
  // the changed record.
  EXPECT_EQ(r.out.substr(22, 3), "\x12\x1b\x45");
  // Opening the file again truncates it, leaving five bytes. A file of the wrong length is
  // refused, not passed over in favour of the default codes.
  std::ofstream("AMORTPRT.DRV", std::ios::binary) << "short";
  BatchOutcome refused = Orvantis(Worked({"--type", "3"}));
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
}

TEST_F(ReportCommandTest, PaymentFileGivesItsTermsAndItsKeptTitle) {
  // The worked example with the title "Smith home" kept in records 4 to 7.
  std::vector<std::string> records = {"  10000000", "     87757", "10.00030 0", "12 1 189 1",
                                      "Smith home", "",           "",           ""};
  // One record for each of the 30 * 12 = 360 payments, after the eight records of terms and title:
  // 368 in all.
  records.insert(records.end(), 360, "0000000000");
  std::vector<std::uint8_t> bytes;
  for (std::size_t n = 0; n < records.size(); ++n)
    PutPaymentRecord(bytes, static_cast<int>(n), records[n]);
  std::ofstream("LOAN.PMT", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  BatchOutcome file = Orvantis({"report", "schedule", "--payment-file", "LOAN.PMT", "--type", "1"});
  EXPECT_EQ(file.status, 0) << file.err;
  // No term is given on the command line, so equal bytes show that amount, rate, length and first
  // date all came from the file.
  EXPECT_EQ(file.out, Orvantis(Worked({"--type", "1", "--title", "Smith home"})).out);
  BatchOutcome retitled = Orvantis(
      {"report", "schedule", "--payment-file", "LOAN.PMT", "--type", "1", "--title", "Other"});
  // A --title on the command line wins over the one kept in the file.
  EXPECT_EQ(retitled.out, Orvantis(Worked({"--type", "1", "--title", "Other"})).out);
}

TEST_F(ReportCommandTest, OutputGoesWholeIntoTheNamedFile) {
  BatchOutcome r = Orvantis(Worked({"--type", "2", "--output", "smith.prn"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(FileBytes("smith.prn"), Orvantis(Worked({"--type", "2"})).out);
  BatchOutcome missing = Orvantis(Worked({"--type", "2", "--output", "no/such/dir.prn"}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no/such/dir.prn: cannot be written"), std::string::npos);
  // Only smith.prn is there: neither the good run nor the failed one left a temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator{}), 1);
}

// An output name that is a link, a FIFO or a device keeps being one: the report goes
// where the name leads instead of a plain file taking the name's place.
TEST_F(ReportCommandTest, OutputThroughALinkOrIntoAFifoKeepsTheName) {
  const std::string report = Orvantis(Worked({"--type", "2"})).out;
  fs::create_directory("kept");
  std::ofstream("kept/smith.prn") << "an older report";
  fs::create_symlink("kept/smith.prn", "link.prn");
  EXPECT_EQ(Orvantis(Worked({"--type", "2", "--output", "link.prn"})).status, 0);
  EXPECT_TRUE(fs::is_symlink("link.prn"));
  // Read by its own name, the target shows that the report replaced the older text behind the
  // link.
  EXPECT_EQ(FileBytes("kept/smith.prn"), report);

  ASSERT_EQ(::mkfifo("pipe.prn", 0600), 0);
  // The test's own ends of the FIFO, both open before the command runs: what the command
  // writes is never lost, and the reader comes to an end when the test's writer closes
  // (also when the FIFO was wrongly replaced and the command never opened it).
  const int in = ::open("pipe.prn", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  // Opening a FIFO for writing waits until it has a reader, so this must come after `in`, whose
  // non-blocking open returns at once.
  const int keep = ::open("pipe.prn", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  ASSERT_GE(keep, 0);
  ::fcntl(in, F_SETFL, 0);
  std::string read;
  // A pipe holds a limited amount, so a long report would block the command unless another thread
  // drains it meanwhile. O_NONBLOCK was cleared above so that read waits for data instead of
  // failing while the pipe is empty.
  std::thread reader([&] {
    char chunk[4096];
    for (ssize_t n; (n = ::read(in, chunk, sizeof chunk)) > 0;) read.append(chunk, n);
  });
  BatchOutcome r = Orvantis(Worked({"--type", "2", "--output", "pipe.prn"}));
  ::close(keep);
  // The reader ends only when no writer is left, so `keep` has to be closed first. After the join,
  // `read` can be used here without a lock.
  reader.join();
  ::close(in);
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(fs::is_fifo("pipe.prn"));
  EXPECT_EQ(read, report);
}

}  // namespace
}  // namespace orv
