// A printer destination ending in ".pdf": one new PDF a job, under the first free name,
// never replacing a file, with nothing half-written left behind; not ready while its
// folder cannot take a file.
#include "print/pdf_destination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "print/printer_channel.h"
#include "support/pdf_pages.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// Each test gets a new empty folder, so the expected file names do not depend on other tests or
// earlier runs.
class PdfDestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "orv-pdf-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so the folder's path can be taken only
    // after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Path(const std::string& name) const { return (dir / name).string(); }
  // A set, because a directory is listed in no particular order.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
    return names;
  }
  // The first word of each page of a PDF file.
  static std::vector<std::string> FirstWords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> words;
    for (const test::PdfPage& page : test::PdfPages({std::istreambuf_iterator<char>(in), {}}))
      words.push_back(page.words.empty() ? "" : page.words.front().text);
    return words;
  }
  // Runs one whole job and returns the text of EndJob, empty on success. The bytes are split after
  // the third, so a word such as "first" must come back whole from two writes. Shorter input than
  // three bytes would make substr throw.
  static std::string Job(PrinterDestination& d, std::string_view bytes) {
    EXPECT_EQ(d.Status(), PrinterReadyBusyClear);
    EXPECT_TRUE(d.BeginJob());
    EXPECT_TRUE(d.Write(bytes.substr(0, 3)));
    EXPECT_TRUE(d.Write(bytes.substr(3)));
    return d.EndJob();
  }

  fs::path dir;
};

TEST_F(PdfDestinationTest, EveryJobIsANewPdfUnderTheFirstFreeName) {
  // Takes the second name beforehand: the first job gets report.pdf, and the next must pass over
  // report-2.pdf to report-3.pdf.
  std::ofstream(Path("report-2.pdf")) << "kept";
  std::unique_ptr<PrinterDestination> pdf = MakePrinterDestination(Path("report.pdf"));
  EXPECT_EQ(Job(*pdf, "first\r\n\fpage two\f"), "");
  EXPECT_EQ(Job(*pdf, "second\f"), "");
  EXPECT_TRUE(pdf->BeginJob());  // a job that sends nothing makes no file
  EXPECT_EQ(pdf->EndJob(), "");
  EXPECT_EQ(Files(), (std::set<std::string>{"report.pdf", "report-2.pdf", "report-3.pdf"}));
  EXPECT_EQ(FirstWords(Path("report.pdf")), (std::vector<std::string>{"first", "page"}));
  EXPECT_EQ(FirstWords(Path("report-3.pdf")), std::vector<std::string>{"second"});
  std::ifstream kept(Path("report-2.pdf"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

TEST_F(PdfDestinationTest, NamesEndingInPdfInAnyCaseArePdfs) {
  for (const char* name : {"a.pdf", "B.PDF", "c.Pdf"}) {
    // The temporary destination lives to the end of this statement, so it is gone before the file
    // is read.
    EXPECT_EQ(Job(*MakePrinterDestination(Path(name)), "name\f"), "") << name;
    std::ifstream in(Path(name), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).rfind("%PDF-", 0), 0u) << name;
  }
  // The name ends in .pdf, but the leading bar keeps it from counting as a PDF file.
  EXPECT_FALSE(NamesPdfFile("|lp report.pdf"));
  EXPECT_FALSE(NamesPdfFile("report.pdf.prn"));
}

TEST_F(PdfDestinationTest, PagesOnThePaperOfTheRun) {
  // The paper is a global setting. It must hold while the job runs and is set to Letter again for
  // the tests that follow.
  PdfPrinterPaper = Paper::A4;
  EXPECT_EQ(Job(*MakePrinterDestination(Path("a4.pdf")), "line\f"), "");
  PdfPrinterPaper = Paper::Letter;
  std::ifstream in(Path("a4.pdf"), std::ios::binary);
  std::vector<test::PdfPage> pages = test::PdfPages({std::istreambuf_iterator<char>(in), {}});
  ASSERT_EQ(pages.size(), 1u);
  // A4 is 297 mm high: 297 / 25.4 * 72 gives 841.89 points.
  EXPECT_NEAR(pages[0].height, 841.89, 0.01);
}

TEST_F(PdfDestinationTest, FolderThatCannotTakeAFileIsNotReady) {
  std::unique_ptr<PrinterDestination> pdf = MakePrinterDestination(Path("gone/report.pdf"));
  EXPECT_EQ(pdf->Status(), PrinterFault);
  EXPECT_FALSE(pdf->BeginJob());
  fs::create_directory(dir / "gone");
  // The same object turns ready once the folder exists, so the state has to be looked up at each
  // call and not kept from construction.
  EXPECT_EQ(pdf->Status(), PrinterReadyBusyClear);
  // The folder goes while the job is printed: the job says so, and nothing is left.
  EXPECT_TRUE(pdf->BeginJob());
  // Written directly, since these two bytes are too short for Job and the folder has to go before
  // EndJob.
  EXPECT_TRUE(pdf->Write("x\f"));
  // Removes only an empty folder and throws otherwise, so this step also needs the job to have put
  // no file there yet.
  fs::remove(dir / "gone");
  std::string trouble = pdf->EndJob();
  // Only the start of the message is compared; the reason after it is left open.
  EXPECT_EQ(trouble.rfind("PDF not written: ", 0), 0u) << trouble;
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace orv
