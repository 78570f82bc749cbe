// Printing from T to PDF: the worked example's reports as pages that show the printer's
// lines in their columns, condensed schedules and double-width titles inside the page,
// one new PDF a job, and the same document as `orvantis pdf` makes of the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "print/pdf_document.h"
#include "print/printer_channel.h"
#include "support/pdf_pages.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

// 100,000.00 at 10 % over 30 years, monthly from 01/01/89; then P, a type, one copy, F10
// and a key at "Check printer!".
const std::string Worked = "T100000{Tab}10{Tab}300{Tab}12010189{F10}";
std::string PrintKeys(char type) {
  return std::string("P") + type + "1{F10}x";
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const PdfWord* Find(const PdfPage& page, const std::string& text) {
  auto w = std::find_if(page.words.begin(), page.words.end(),
                        [&](const PdfWord& word) { return word.text == text; });
  return w == page.words.end() ? nullptr : &*w;
}

class PdfPrintTest : public ProgramTest {
 protected:
  std::string ReportBytes(char type) {
    MemoryPrinter printer;
    Play(Worked + PrintKeys(type), printer);
    return printer.bytes;
  }
};

TEST_F(PdfPrintTest, NarrowReportShowsTheStreamsLinesOnePageAFormFeed) {
  const std::string bytes = ReportBytes('1');
  std::vector<PdfPage> pages = PdfPages(PdfOfStream(bytes, Paper::Letter));
  std::vector<std::vector<std::string>> lines = StreamLines(bytes);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f')));
  ASSERT_EQ(pages.size(), lines.size());
  for (std::size_t p = 0; p < pages.size(); ++p)
    EXPECT_EQ(PicaLines(pages[p], 18, 0), lines[p]) << "page " << p + 1;
}

// From the program's own destination: two jobs give out.pdf and out-2.pdf, each the very
// document `orvantis pdf` makes of the bytes the printer would have had.
TEST_F(PdfPrintTest, SpecialNarrowReportToAPdfDestination) {
  const std::string bytes = ReportBytes('3');
  std::unique_ptr<PrinterDestination> pdf = MakePrinterDestination("out.pdf");
  Play(Worked + PrintKeys('3') + PrintKeys('3'), *pdf);
  const std::string expected = PdfOfStream(bytes, Paper::Letter);
  EXPECT_EQ(FileBytes("out.pdf"), expected);
  EXPECT_EQ(FileBytes("out-2.pdf"), expected);

  std::vector<PdfPage> pages = PdfPages(expected);
  ASSERT_EQ(pages.size(), static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\f')));
  for (const PdfPage& page : pages) {
    EXPECT_EQ(page.width, 612);  // condensed: the narrow carriage
    for (const PdfWord& w : page.words) EXPECT_LE(w.xMax, 612 - 18 + 0.01) << w.text;
  }
  const PdfWord* summaryTitle = Find(pages[0], "AMORTIZATION");
  const PdfWord* scheduleTitle = Find(pages[1], "AMORTIZATION");
  const PdfWord* balance = Find(pages[1], "99,955.76");
  ASSERT_TRUE(summaryTitle && scheduleTitle && balance);
  EXPECT_NEAR(summaryTitle->xMax - summaryTitle->xMin, 12 * 14.4, 0.01);  // double width
  EXPECT_NEAR(scheduleTitle->xMax - scheduleTitle->xMin, 12 * 14.4, 0.01);
  EXPECT_NEAR(balance->xMax - balance->xMin, 9 * 4.2, 0.01);  // condensed
}

// A PDF that cannot be written is one line in the message window, cut at the path's
// beginning so the system's reason stays whole and the frame of the window stays intact.
TEST_F(PdfPrintTest, PdfThatCannotBeWrittenSaysWhyInsideTheMessageWindow) {
  // A name too long for its temporary file beside it; the folder itself is writable.
  const std::string path =
      (std::filesystem::current_path() / (std::string(250, 'n') + ".pdf")).string();
  std::unique_ptr<PrinterDestination> pdf = MakePrinterDestination(path);
  ProgramRun& run = Play(Worked + PrintKeys('1'), *pdf);
  const kit::Frame* shown = run.LastShowing("File name too long");
  ASSERT_NE(shown, nullptr);
  const std::string line = shown->Text(23, 3, 76);
  EXPECT_NE(line.find("PDF not written: cannot create a file beside ..."), std::string::npos)
      << line;
  EXPECT_NE(line.find("...nn.pdf: File name too long"), std::string::npos) << line;
  EXPECT_EQ(shown->Text(23, 2, 1), shown->Text(23, 79, 1));  // both sides of the frame
}

// With ORVANTIS_CHART=1 the PDF of a schedule report ends with the page of charts, drawn
// from the schedule just printed; without the switch the PDF is the plain one.
TEST_F(PdfPrintTest, ChartSwitchAddsTheChartPageAfterTheReport) {
  const std::string bytes = ReportBytes('1');
  ::setenv("ORVANTIS_CHART", "1", 1);
  std::unique_ptr<PrinterDestination> pdf = MakePrinterDestination("out.pdf");
  Play(Worked + PrintKeys('1'), *pdf);
  ::setenv("ORVANTIS_CHART", "0", 1);
  Play(Worked + PrintKeys('1'), *pdf);
  ::unsetenv("ORVANTIS_CHART");
  std::vector<PdfPage> plain = PdfPages(PdfOfStream(bytes, Paper::Letter));
  std::vector<PdfPage> charted = PdfPages(FileBytes("out.pdf"));
  ASSERT_EQ(charted.size(), plain.size() + 1);
  for (const char* word :
       {"100,000.00", "Balance", "Payment", "100,000", "2018", "Calendar", "Interest"})
    EXPECT_NE(Find(charted.back(), word), nullptr) << word;
  EXPECT_EQ(FileBytes("out-2.pdf"), PdfOfStream(bytes, Paper::Letter));

  // 50.00 more with every payment: the loan without it is the dashed line, and the legend
  // says what it saves, as `orvantis chart` draws the same loan.
  ::setenv("ORVANTIS_CHART", "1", 1);
  Play("T100000{Tab}10{Tab}300{Tab}12010189{Tab}50{F10}" + PrintKeys('1'), *pdf);
  ::unsetenv("ORVANTIS_CHART");
  const std::vector<PdfPage> withExtra = PdfPages(FileBytes("out-3.pdf"));
  std::string words;
  for (const PdfWord& w : withExtra.back().words) words += w.text + " ";
  for (const char* text :
       {"Without additional payments", "Interest saved 60,329.32, 84 payments sooner"})
    EXPECT_NE(words.find(text), std::string::npos) << text;
}

}  // namespace
}  // namespace orv::test
