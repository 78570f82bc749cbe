// The printer's pages for a byte stream: where each run of text lands, in which style, and
// where the pages break.
#include "print/printed_pages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace orv {
namespace {

using namespace std::string_literals;

// A run as "line:column:styles:text", the column counted in pica columns from 0 and the
// styles "b" bold, "d" double width, "c" condensed.
std::string Describe(const TextRun& run) {
  // Sixteen bytes hold whatever %g makes of a column: six significant digits at most, with
  // trailing zeros dropped. A whole column reads "5", while the column after two condensed
  // letters, 2 * 7/12, reads "1.16667", so expected strings must be rounded the same way.
  char column[16];
  std::snprintf(column, sizeof column, "%g", run.x / PicaWidth);
  // The letters are appended in the fixed order b, d, c, whatever order the codes had in the
  // stream: bold double width is "bd", never "db".
  std::string styles = std::string(run.style.bold ? "b" : "") + (run.style.doubleWidth ? "d" : "") +
                       (run.style.condensed ? "c" : "");
  return std::to_string(run.line) + ":" + column + ":" + styles + ":" + run.text;
}

// Keeps the order of page.runs, so a test checks the sequence as well as the places. Overprinted
// runs share line and column, and only their order tells them apart.
std::vector<std::string> Runs(const PrintedPage& page) {
  std::vector<std::string> runs;
  for (const TextRun& run : page.runs) runs.push_back(Describe(run));
  return runs;
}

// The stream is a std::string because some cases contain zero bytes, which a plain C string would
// end at. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct StreamCase {
  const char* name;
  std::string stream;
  std::vector<std::string> runs;  // of the first page
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StreamCase. Failures then show the case's name instead of raw control bytes.
void PrintTo(const StreamCase& c, std::ostream* os) {
  *os << c.name;
}

class FirstPageTest : public testing::TestWithParam<StreamCase> {};

TEST_P(FirstPageTest, RunsOfTheFirstPage) {
  const StreamCase& c = GetParam();
  PrintedPages printed = LayOutPages(c.stream);
  // Stops the test here when there is no page, since the next line indexes the first one.
  ASSERT_FALSE(printed.pages.empty());
  // The whole list is compared, so a stray run made from a control byte or a parameter fails the
  // case too.
  EXPECT_EQ(Runs(printed.pages[0]), c.runs);
}

// Condensed columns are 7/12 of a pica column; a double-width one is two.
INSTANTIATE_TEST_SUITE_P(
    Stream, FirstPageTest,
    testing::Values(
        StreamCase{"LinesAndBlanks", "  PMT   #\r\n\r\nAB  \r\n", {"0:2::PMT   #", "2:0::AB"}},
        StreamCase{"LineFeedAloneStartsAtColumnOne", "ABC\nD", {"0:0::ABC", "1:0::D"}},
        StreamCase{"ReturnOverprints", "ABC\rX", {"0:0::ABC", "0:0::X"}},
        StreamCase{"DoubleWidthUntilDc4",
                   "A\x0e"
                   "BC\x14"
                   "D",
                   {"0:0::A", "0:1:d:BC", "0:5::D"}},
        StreamCase{"DoubleWidthEndsWithTheLine",
                   "\x0e"
                   "A\r\nB",
                   {"0:0:d:A", "1:0::B"}},
        StreamCase{"DoubleWidthSurvivesReturn",
                   "\x0e"
                   "A\rB",
                   {"0:0:d:A", "0:0:d:B"}},
        StreamCase{"EmphasizedAcrossLines",
                   "\x1b"
                   "EA\r\nB\x1b"
                   "FC",
                   {"0:0:b:A", "1:0:b:B", "1:1::C"}},
        StreamCase{"CondensedUntilDc2",
                   "\x0f"
                   "AB\x12"
                   "C\r\nD",
                   {"0:0:c:AB", "0:1.16667::C", "1:0::D"}},
        StreamCase{"CondensedSurvivesTheLineEnd",
                   "\x0f"
                   "A\r\nB",
                   {"0:0:c:A", "1:0:c:B"}},
        StreamCase{"TitleCodesOfTheSummary",
                   "\x0e\x1b"
                   "E  AMORTIZATION  SUMMARY\r\n\x14\x1b"
                   "F\r\nX",
                   {"0:4:bd:AMORTIZATION  SUMMARY", "2:0::X"}},
        // Our own codes on top of ESC/P commands a user may have set: parameters never print.
        StreamCase{"OtherControlBytesPrintNothing",
                   "A\x07\x08\t\x0b\x7f\x80\xff"
                   "B\0C"s,
                   {"0:0::ABC"}},
        StreamCase{"EscCommandParametersSkipped",
                   "\x1b@A\x1bW1B\x1b$12C\x1b"
                   "C\0"
                   "2D\x1b"
                   "D\x08\x10\0E"s,
                   {"0:0::ABCDE"}},
        StreamCase{"CountedEscDataSkipped",
                   "\x1b(U\x01\0"
                   "9A\x1bK\x03\0xyzB\x1b*\x21\x01\0xyzC"s,
                   {"0:0::ABC"}},
        StreamCase{"UnknownEscLetterTakesNoParameter",
                   "\x1b"
                   "~AB",
                   {"0:0::AB"}},
        StreamCase{"EscAtTheEnd", "A\x1b", {"0:0::A"}},
        StreamCase{"CountPastTheEnd",
                   "A\x1bK\xff\xff"
                   "BCD",
                   {"0:0::A"}}),
    [](const testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

// The expected count is at least 1, even for an empty stream.
struct PageCountCase {
  const char* name;
  std::string stream;
  std::size_t pages;
};

void PrintTo(const PageCountCase& c, std::ostream* os) {
  *os << c.name;
}

class PageCountTest : public testing::TestWithParam<PageCountCase> {};

// LayOutPages and CountPages are each held to the expected number, so they cannot agree on a wrong
// one.
TEST_P(PageCountTest, PagesOfTheStream) {
  EXPECT_EQ(LayOutPages(GetParam().stream).pages.size(), GetParam().pages);
  // Counting alone gives the same number, on either carriage.
  EXPECT_EQ(CountPages(GetParam().stream), GetParam().pages);
}

// Each line ends in a line feed, so the head is left at the start of the line after the last.
// Lines(66) has already filled the page, but needs something more before a second page counts.
std::string Lines(int n) {
  std::string lines;
  for (int i = 0; i < n; ++i) lines += "x\r\n";
  return lines;
}

// The last case works by arithmetic: 136 pica columns hold 233 condensed ones (136 * 12/7), so 300
// take two lines, and with the 65 after them make 67, one more than a page. The form feed after 66
// full lines ends the second page, which is still blank.
INSTANTIATE_TEST_SUITE_P(
    Stream, PageCountTest,
    testing::Values(PageCountCase{"NothingGivesOneBlankPage", "", 1},
                    PageCountCase{"CodesAloneGiveOneBlankPage",
                                  "\x0f\x1b"
                                  "E",
                                  1},
                    PageCountCase{"EveryFormFeedEndsAPage", "A\fB\f\f", 3},
                    PageCountCase{"CodesAfterTheLastFormFeedAddNoPage", "A\f\x12\x14", 1},
                    PageCountCase{"TextAfterTheLastFormFeedAddsAPage", "A\fB", 2},
                    PageCountCase{"SixtySixLinesFillAPage", Lines(66), 1},
                    PageCountCase{"TheSixtySeventhLineStartsAPage", Lines(67), 2},
                    PageCountCase{"FullPageThenFormFeedAddsABlankOne", Lines(66) + "\f", 2},
                    PageCountCase{"WideLinesAreCountedOnTheWideCarriage",
                                  Lines(60) + std::string(100, 'w') + "\r\n" + Lines(10), 2},
                    PageCountCase{"LinePastTheWideCarriageGoesOnBelow",
                                  "\x0f" + std::string(300, 'c') + "\r\n" + Lines(65), 2}),
    [](const testing::TestParamInfo<PageCountCase>& info) { return info.param.name; });

TEST(PrintedPagesTest, SixtySeventhLineIsTheFirstOfTheNextPage) {
  PrintedPages printed = LayOutPages(Lines(65) + "last\r\nnext");
  ASSERT_EQ(printed.pages.size(), 2u);
  EXPECT_EQ(Describe(printed.pages[0].runs.back()), "65:0::last");
  EXPECT_EQ(Runs(printed.pages[1]), std::vector<std::string>{"0:0::next"});
}

TEST(PrintedPagesTest, CarriageFollowsTheWidestLine) {
  const std::string pica80(80, 'n');
  // The code is kept apart from the letters because c is a hex digit and "\x0fc" would be read as
  // one escape. The 137 condensed columns come to 137 * 7/12 = 79.92 pica columns, just inside the
  // narrow carriage's 80.
  std::string condensed137 = "\x0f";
  condensed137.append(137, 'c').append("\x12");
  EXPECT_EQ(LayOutPages(pica80 + "\r\n" + condensed137).carriage, Carriage::Narrow);
  EXPECT_EQ(LayOutPages(std::string(81, 'w')).carriage, Carriage::Wide);
  // Blanks past the end also move the head: the type-2 summary is indented by 25 columns.
  EXPECT_EQ(LayOutPages(std::string(80, ' ') + "w").carriage, Carriage::Wide);
  // 132 columns lie within the wide carriage's 136, so the line must stay one unbroken run.
  PrintedPages wide = LayOutPages(std::string(132, 'w'));
  EXPECT_EQ(wide.carriage, Carriage::Wide);
  EXPECT_EQ(Runs(wide.pages[0]), std::vector<std::string>{"0:0::" + std::string(132, 'w')});
}

TEST(PrintedPagesTest, LineLongerThanTheCarriageGoesOnBelow) {
  PrintedPages printed = LayOutPages(std::string(138, 'a') + "\r\nb");
  EXPECT_EQ(Runs(printed.pages[0]),
            (std::vector<std::string>{"0:0::" + std::string(136, 'a'), "1:0::aa", "2:0::b"}));
  // Passing the carriage overrides the choice by widest line. Left to itself, the layout would
  // take the wide one for 82 columns and break nothing.
  PrintedPages narrow = LayOutPages(std::string(82, 'a'), Carriage::Narrow);
  EXPECT_EQ(Runs(narrow.pages[0]),
            (std::vector<std::string>{"0:0::" + std::string(80, 'a'), "1:0::aa"}));
}

}  // namespace
}  // namespace orv
