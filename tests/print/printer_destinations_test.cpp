// The destinations of the printer channel on this system: a file appended job after
// job, a new PDF a job, a command fed each job, a FIFO standing in for a printer device,
// and the choice between them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "print/pdf_destination.h"
#include "print/printer_channel.h"
#include "support/pdf_pages.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

class DestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orv-print-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // One job of the given bytes; gives what EndJob said.
  static std::string Job(PrinterDestination& d, std::string_view bytes) {
    EXPECT_TRUE(d.BeginJob());
    EXPECT_TRUE(d.Write(bytes));
    return d.EndJob();
  }

  fs::path dir;
};

const std::string Bytes(
    "\x0e\x1b"
    "E title\r\n\f\x00\xff",
    14);

TEST_F(DestinationTest, FileIsCreatedByTheFirstStatusQueryAndAppendedJobAfterJob) {
  auto file = MakePrinterDestination(Path("out.prn"));
  EXPECT_FALSE(fs::exists(Path("out.prn")));
  EXPECT_EQ(file->Status(), PrinterReadyBusyClear);
  EXPECT_EQ(Job(*file, Bytes), "");
  EXPECT_EQ(Job(*file, "second"), "");
  EXPECT_EQ(Read(Path("out.prn")), Bytes + "second");
}

TEST_F(DestinationTest, FileThatCannotBeOpenedIsNotReadyUntilItCanBe) {
  auto file = MakePrinterDestination(Path("later/out.prn"));
  EXPECT_EQ(file->Status(), PrinterFault);
  EXPECT_EQ(file->Fault(), Path("later/out.prn") + ": No such file or directory");
  EXPECT_FALSE(file->BeginJob());
  fs::create_directory(dir / "later");
  EXPECT_EQ(file->Status(), PrinterReadyBusyClear);
  EXPECT_EQ(file->Fault(), "");
  EXPECT_EQ(file->Delivered(), "Report added to " + Path("later/out.prn"));
}

// A job that fails part way (here at the file-size limit, as on a full disk) is cut off
// again: the file holds only whole jobs, and the next job is appended after them.
TEST_F(DestinationTest, FileJobThatFailsLeavesOnlyTheWholeJobsBeforeIt) {
  auto file = MakePrinterDestination(Path("out.prn"));
  EXPECT_EQ(Job(*file, Bytes), "");
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  ASSERT_TRUE(file->BeginJob());
  EXPECT_TRUE(file->Write(std::string(1000, 'a')));
  EXPECT_FALSE(file->Write(std::string(8000, 'b')));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(file->EndJob(), "");
  EXPECT_EQ(file->Fault(), Path("out.prn") + ": File too large");
  EXPECT_EQ(Read(Path("out.prn")), Bytes);
  EXPECT_EQ(Job(*file, "next"), "");
  EXPECT_EQ(Read(Path("out.prn")), Bytes + "next");
}

TEST_F(DestinationTest, CommandGetsEachJobOnItsInputAndAFailureIsReported) {
  auto command = MakePrinterDestination("|cat >> " + Path("piped"));
  EXPECT_EQ(command->Status(), PrinterReadyBusyClear);
  EXPECT_EQ(Job(*command, Bytes), "");
  EXPECT_EQ(Job(*command, "again"), "");
  EXPECT_EQ(Read(Path("piped")), Bytes + "again");

  auto failing = MakePrinterDestination("|cat > /dev/null; echo no paper >&2; exit 3");
  EXPECT_EQ(Job(*failing, Bytes), "Printer command failed with status 3: no paper");
}

TEST_F(DestinationTest, CommandThatStopsReadingFailsTheWriteWithoutEndingTheProgram) {
  auto command = MakePrinterDestination("|exit 0");
  ASSERT_TRUE(command->BeginJob());
  ::usleep(50 * 1000);  // the shell has gone
  std::string big(1 << 20, 'x');
  EXPECT_FALSE(command->Write(big));
  EXPECT_EQ(command->EndJob(), "");
}

// A command that never reads, or never ends, is watched between short waits: the stop
// test (Esc in the program) stops the job, and the command is ended with it.
TEST_F(DestinationTest, StalledCommandOrDeviceIsStoppedByTheStopTest) {
  static int asked = 0;
  SetStopTest([] { return ++asked > 3; });
  const std::string fifo = Path("stalled");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there, but never reads
  // A sleep of this test's own, told apart from any other run's by the process number.
  const std::string sleep = "sleep 997." + std::to_string(::getpid());
  struct Case {
    std::string destination;
    std::size_t bytes;
  } cases[] = {
      {"|" + sleep, 1 << 20},                   // the pipe fills
      {"|cat > /dev/null; " + sleep, 1 << 10},  // read whole, then never ends
      {fifo, 1 << 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    asked = 0;
    auto destination = MakePrinterDestination(c.destination);
    ScopedPrinter use(*destination);
    const auto begin = std::chrono::steady_clock::now();
    BeginPrintJob();
    PrintBytes(std::string(c.bytes, 'x'));
    EXPECT_EQ(EndPrintJob(), "");
    EXPECT_TRUE(PrintJobStopped());
    EXPECT_FALSE(PrintJobFailed());
    EXPECT_TRUE(ReportShouldStop());
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
  }
  ::close(reader);
  SetStopTest(nullptr);
  const std::string left = "sleep 0.2; pgrep -x sleep -a | grep -qF '" + sleep + "'";
  EXPECT_NE(::system(left.c_str()), 0) << "a command was left running";
}

TEST_F(DestinationTest, FifoStandsInForADeviceWithoutStatus) {
  std::string fifo = Path("lp0");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto device = MakePrinterDestination(fifo);
  EXPECT_EQ(device->Status(), PrinterFault);  // nobody reads it: off line
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(device->Status(), PrinterReadyBusyClear);
  EXPECT_EQ(Job(*device, Bytes), "");
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), static_cast<ssize_t>(Bytes.size()));
  EXPECT_EQ(std::string(got, Bytes.size()), Bytes);
  ::close(reader);
}

TEST_F(DestinationTest, OptionWinsOverTheEnvironmentWhichWinsOverTheDefault) {
  ::unsetenv("ORVANTIS_PRINTER");
  EXPECT_EQ(ChosenPrinterName(""), "ORVANTIS.PRN");
  ::setenv("ORVANTIS_PRINTER", "|lp -o raw", 1);
  EXPECT_EQ(ChosenPrinterName(""), "|lp -o raw");
  EXPECT_EQ(ChosenPrinterName("/dev/usb/lp0"), "/dev/usb/lp0");
  ::unsetenv("ORVANTIS_PRINTER");
}

// A name ending in ".pdf": one new PDF a job under the first free name, never replacing a
// file, with nothing half-written left behind.
TEST_F(DestinationTest, PdfFileGetsEveryJobAsANewPdfUnderTheFirstFreeName) {
  std::ofstream(Path("report-2.pdf")) << "kept";
  auto pdf = MakePrinterDestination(Path("report.pdf"));
  EXPECT_EQ(pdf->Status(), PrinterReadyBusyClear);
  EXPECT_EQ(Job(*pdf, "first\r\n\fpage two\f"), "");
  EXPECT_EQ(Job(*pdf, "second\f"), "");
  EXPECT_EQ(pdf->Delivered(), "Report written to " + Path("report-3.pdf"));
  EXPECT_EQ(Job(*pdf, ""), "");  // a job that sends nothing makes no file
  EXPECT_EQ(pdf->Delivered(), "");
  // More pages than a PDF holds: a printer failure in words, and no file.
  EXPECT_EQ(Job(*pdf, std::string(MaxPdfPages + 1, '\f')),
            "PDF not written: more than 32,767 pages, the most one PDF can hold");
  EXPECT_EQ(pdf->Delivered(), "");
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) files.insert(entry.path().filename());
  EXPECT_EQ(files, (std::set<std::string>{"report.pdf", "report-2.pdf", "report-3.pdf"}));
  auto firstWords = [&](const std::string& name) {
    std::vector<std::string> words;
    for (const test::PdfPage& page : test::PdfPages(Read(Path(name))))
      words.push_back(page.words.empty() ? "" : page.words.front().text);
    return words;
  };
  EXPECT_EQ(firstWords("report.pdf"), (std::vector<std::string>{"first", "page"}));
  EXPECT_EQ(firstWords("report-3.pdf"), std::vector<std::string>{"second"});
  EXPECT_EQ(Read(Path("report-2.pdf")), "kept");
}

TEST_F(DestinationTest, PdfNamesInAnyCaseAndOnThePaperOfTheRun) {
  PdfPrinterPaper = Paper::A4;
  for (const char* name : {"a.pdf", "B.PDF", "c.Pdf"}) {
    EXPECT_EQ(Job(*MakePrinterDestination(Path(name)), "name\f"), "") << name;
    std::vector<test::PdfPage> pages = test::PdfPages(Read(Path(name)));
    ASSERT_EQ(pages.size(), 1u) << name;
    EXPECT_NEAR(pages[0].height, 841.89, 0.01);
  }
  PdfPrinterPaper = Paper::Letter;
  EXPECT_FALSE(NamesPdfFile("|lp report.pdf"));
  EXPECT_FALSE(NamesPdfFile("report.pdf.prn"));
}

TEST_F(DestinationTest, PdfFolderThatCannotTakeAFileIsNotReady) {
  auto pdf = MakePrinterDestination(Path("gone/report.pdf"));
  EXPECT_EQ(pdf->Status(), PrinterFault);
  EXPECT_EQ(pdf->Fault(), Path("gone") + ": No such file or directory");
  EXPECT_FALSE(pdf->BeginJob());
  fs::create_directory(dir / "gone");
  EXPECT_EQ(pdf->Status(), PrinterReadyBusyClear);
  // The folder goes while the job is printed: the job says so, and nothing is left.
  EXPECT_TRUE(pdf->BeginJob());
  EXPECT_TRUE(pdf->Write("x\f"));
  fs::remove(dir / "gone");
  std::string trouble = pdf->EndJob();
  EXPECT_EQ(trouble.rfind("PDF not written: ", 0), 0u) << trouble;
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST(PrinterChannel, OnlyTheTwoReadyStatusBytesAreReady) {
  struct Case {
    std::uint8_t status;
    bool notReady;
  } cases[] = {{0x90, false}, {0x10, false}, {0xD0, true}, {0x18, true},
               {0x30, true},  {0x01, true},  {0x00, true}};
  for (const Case& c : cases) {
    MemoryPrinter printer;
    printer.statuses = {c.status};
    ScopedPrinter use(printer);
    EXPECT_EQ(PrinterNotReady(), c.notReady) << std::hex << int(c.status);
  }
}

TEST(PrinterChannel, AFailedWriteDropsTheRestOfTheJobAndStopsTheReport) {
  MemoryPrinter printer;
  printer.failAfterBytes = 4;
  ScopedPrinter use(printer);
  BeginPrintJob();
  EXPECT_FALSE(ReportShouldStop());
  PrintBytes("abc");
  PrintBytes("def");
  PrintBytes("ghi");
  EXPECT_TRUE(PrintJobFailed());
  EXPECT_TRUE(ReportShouldStop());
  EXPECT_EQ(printer.bytes, "abcd");
  BeginPrintJob();  // the next job starts afresh
  EXPECT_FALSE(PrintJobFailed());
}

}  // namespace
}  // namespace orv
