// The destinations of the printer channel on this system: a file appended job after
// job, a command fed each job, a FIFO standing in for a printer device, and the choice
// between them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "print/printer_channel.h"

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
  EXPECT_FALSE(file->BeginJob());
  fs::create_directory(dir / "later");
  EXPECT_EQ(file->Status(), PrinterReadyBusyClear);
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
