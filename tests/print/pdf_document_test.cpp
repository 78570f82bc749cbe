// Printed pages as PDF, read back with poppler: the same lines in the same columns, one PDF
// page a form, titles twice as wide, condensed lines inside the page, emphasized in bold.
#include "print/pdf_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/pdf_pages.h"

namespace orv {
namespace {

using test::PdfPage;
using test::PdfPages;
using test::PdfWord;

constexpr double LetterMargin = 18;  // 80 pica columns centred on 8.5 inches

// A summary page with the default title codes, then a plain schedule page and a condensed
// one, the way the reports write them.
const std::string Report =
    "\r\n\r\n\x12\x0e\x1b"
    "E          AMORTIZATION  SUMMARY\r\n\x14\x1b"
    "F\r\n\r\n"
    "                    Original loan amount          $100,000.00\r\n"
    "                    P & I payment                     $877.57\r\n\f"
    "\r\n  Dec 22, 2026              AMORTIZATION  SCHEDULE                    PAGE   1\r\n\r\n"
    "  PMT                 INTEREST       PRINCIPAL      ADDITIONAL       REMAINING\r\n"
    "    1   JAN  1          833.33           44.24            0.00       99,955.76\r\n"
    "\r\n"
    "    2   FEB  1          832.96           44.61            0.00       99,911.15\r\n\f"
    "\x0f" +
    std::string(137, 'c') + "\r\n\x12\f";

const PdfWord& Word(const PdfPage& page, const std::string& text) {
  for (const PdfWord& w : page.words)
    if (w.text == text) return w;
  ADD_FAILURE() << "no word " << text;
  static const PdfWord none{};
  return none;
}

double Width(const PdfWord& w) {
  return w.xMax - w.xMin;
}

TEST(PdfDocumentTest, EveryFormIsOnePageWithTheStreamsLinesInTheirColumns) {
  std::vector<PdfPage> pages = PdfPages(PdfOfStream(Report, Paper::Letter));
  std::vector<std::vector<std::string>> expected = test::StreamLines(Report);
  ASSERT_EQ(pages.size(), 3u);  // one page a form feed
  EXPECT_EQ(test::PicaLines(pages[1], LetterMargin, 0), expected[1]);
  for (const PdfPage& page : pages) {
    EXPECT_EQ(page.width, 612);
    EXPECT_EQ(page.height, 792);
  }
}

TEST(PdfDocumentTest, TitleIsTwiceAsWideAndBold) {
  std::string pdf = PdfOfStream(Report, Paper::Letter);
  PdfPage summary = PdfPages(pdf)[0];
  const PdfWord& title = Word(summary, "AMORTIZATION");
  const PdfWord& normal = Word(summary, "Original");
  EXPECT_NEAR(Width(title) / 12, 2 * Width(normal) / 8, 0.01);
  EXPECT_NEAR(title.xMin, LetterMargin + 20 * 7.2, 0.01);  // 10 double-width blanks
  EXPECT_NEAR(Word(summary, "SUMMARY").xMin, LetterMargin + 48 * 7.2, 0.01);
  // The lines below the title stay where the stream puts them.
  EXPECT_NEAR(normal.xMin, LetterMargin + 20 * 7.2, 0.01);
  EXPECT_EQ(Word(summary, "&").text, "&");

  std::string xml =
      test::CommandOutput("pdftohtml -xml -i -q -stdout " + test::ScratchFile("fonts.pdf", pdf));
  EXPECT_NE(xml.find("<b>AMORTIZATION  SUMMARY</b>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<b>Original"), std::string::npos) << xml;
}

TEST(PdfDocumentTest, CondensedLineFitsInsideThePage) {
  PdfPage condensed = PdfPages(PdfOfStream(Report, Paper::Letter))[2];
  const PdfWord& line = Word(condensed, std::string(137, 'c'));
  EXPECT_NEAR(line.xMin, LetterMargin, 0.01);
  EXPECT_NEAR(Width(line), 137 * 4.2, 0.01);
  EXPECT_LE(line.xMax, 612 - LetterMargin + 0.01);
}

struct PaperCase {
  const char* name;
  int column;  // of the second word on the first line: 79 narrow, 135 wide
  Paper paper;
  double width, height;
  double left, top, scale;  // where the form's top left corner lands, and its scale
};

void PrintTo(const PaperCase& c, std::ostream* os) {
  *os << c.name;
}

class PaperTest : public testing::TestWithParam<PaperCase> {};

// The form's 66 lines (792 points) and its carriage centred on the paper; the wide
// carriage turned on A4 is reduced to fit the height.
TEST_P(PaperTest, FormSitsCentredOnThePaper) {
  const PaperCase& c = GetParam();
  std::string line(c.column + 1, ' ');
  line.front() = 'a';
  line.back() = 'z';
  std::vector<PdfPage> pages = PdfPages(PdfOfStream(line, c.paper));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NEAR(pages[0].width, c.width, 0.01);
  EXPECT_NEAR(pages[0].height, c.height, 0.01);
  ASSERT_EQ(pages[0].words.size(), 2u);
  const PdfWord &a = pages[0].words[0], &z = pages[0].words[1];
  EXPECT_NEAR(a.xMin, c.left, 0.01);
  EXPECT_NEAR(z.xMin, c.left + c.column * 7.2 * c.scale, 0.01);
  EXPECT_NEAR(a.yMin, c.top + 1.452 * c.scale, 0.01);  // the top of the capitals, 1.452 down
}

const double A4Scale = 595.28 / 792;
INSTANTIATE_TEST_SUITE_P(
    Pdf, PaperTest,
    testing::Values(PaperCase{"NarrowLetter", 79, Paper::Letter, 612, 792, LetterMargin, 0, 1},
                    PaperCase{"WideLetter", 135, Paper::Letter, 1071, 792, (1071 - 979.2) / 2, 0,
                              1},
                    PaperCase{"NarrowA4", 79, Paper::A4, 595.28, 841.89, (595.28 - 576) / 2,
                              (841.89 - 792) / 2, 1},
                    PaperCase{"WideA4", 135, Paper::A4, 841.89, 595.28,
                              (841.89 - 979.2 * A4Scale) / 2, 0, A4Scale}),
    [](const testing::TestParamInfo<PaperCase>& info) { return info.param.name; });

// One PDF holds at most 32,767 pages: the last one fits, one more is refused in words,
// never handed to the library (which has no page for it).
TEST(PdfDocumentTest, PagesUpToTheLimitArePrintedAndOneMoreIsRefused) {
  const std::string formFeeds(MaxPdfPages, '\f');
  std::string pdf = PdfOfStream(formFeeds, Paper::Letter);
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/Count 32767"), std::string::npos);
  EXPECT_THROW(PdfOfStream(formFeeds + "\f", Paper::Letter), PdfTooLong);
  EXPECT_THROW(PdfDocument(LayOutPages(formFeeds + "x"), Paper::A4), PdfTooLong);
}

}  // namespace
}  // namespace orv
