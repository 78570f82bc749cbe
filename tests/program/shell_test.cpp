// The shell as a person meets it: start-up, the menu, refused keys and Exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "loan/calendar.h"
#include "shell/frame.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are stored. A file that cannot be opened gives an empty
// vector, which the size checks of the callers then catch.
std::vector<char> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class ShellTest : public ::testing::Test {
 protected:
  // Members are built in order and destroyed in reverse, so the directory exists before the run
  // and outlives it. Keep it first.
  TempWorkDir dir;
  ProgramRun run;
};

TEST_F(ShellTest, MenuStandsAtItsPlacesInItsColours) {
  run.Type("E");
  RunResult r = run.Run();
  ASSERT_TRUE(r.exited);
  // AtKey(n) is the screen as key n, counted from 0, is about to be read. The first is the menu,
  // before E takes effect.
  const kit::Frame& menu = run.AtKey(0);
  struct Line {
    int row;
    const char* text;
  } lines[] = {{9, "Typical Mortgage Schedule"},       {10, "Additional Payment Schedule"},
               {11, "Mortgage Part Analysis"},         {12, "Calculate Loan Payoff"},
               {13, "Rates vs Amounts Comparisons"},   {14, "Years vs Rates Comparisons"},
               {16, "Set Printer Control Characters"}, {18, "Exit the program"}};
  for (const Line& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(MainText(menu, line.row, 28, static_cast<int>(std::string(line.text).size())),
              line.text);
    EXPECT_EQ(MainAttr(menu, line.row, 28), 0x0E);  // key letter
    EXPECT_EQ(MainAttr(menu, line.row, 29), 0x17);  // label
  }
  EXPECT_EQ(MainText(menu, 21, 21, 40), "ENTER THE LETTER OF THE DESIRED FUNCTION");
  EXPECT_EQ(MainAttr(menu, 21, 21), 0x1F);
  // Row 15 is one of the gaps that set the groups of functions apart.
  EXPECT_EQ(MainText(menu, 15, 28, 10), std::string(10, ' '));
  // Header: the date and time of the clock, the magenta product box with its shadow.
  EXPECT_EQ(MainText(menu, 2, 3, 12), "MAR 21, 1989");
  EXPECT_EQ(MainText(menu, 2, 68, 8), " 1:05 pm");
  EXPECT_EQ(MainText(menu, 2, 31, 18), "  ORVANTIS  3.01  ");
  EXPECT_EQ(MainAttr(menu, 2, 31), 0x5F);
  EXPECT_EQ(MainAttr(menu, 1, 31), 0x50);
  EXPECT_EQ(MainText(menu, 1, 30, 1), "▄");
  EXPECT_EQ(MainText(menu, 4, 30, 18), "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
  // Black on the window's blue: the half blocks of this row read as the box's shadow.
  EXPECT_EQ(MainAttr(menu, 4, 30), 0x10);
  // The main window's frame.
  EXPECT_EQ(menu.Text(1, 1, 3), "╒══");
  EXPECT_EQ(menu.Text(25, 80, 1), "╛");
  EXPECT_EQ(menu.cursorShape, kit::CursorShape::Hidden);
}

TEST_F(ShellTest, RefusedKeysShowMessageOneAndRestoreTheMenu) {
  run.Type("b9{Up}E");
  RunResult r = run.Run();
  ASSERT_TRUE(r.exited);
  const kit::Frame& menu = run.AtKey(0);
  // b, 9 and Up are keys 0 to 2, so frames 1 to 3 each follow one refusal, the last of them
  // waiting for E.
  for (std::size_t n = 1; n <= 3; ++n)
    EXPECT_EQ(run.AtKey(n).text, menu.text) << "after refusal " << n;
  EXPECT_EQ(run.AtKey(3).attrs, menu.attrs);
  // Each refusal: message 1 centred in ErrorW for 1.5 seconds with one beep.
  int shown = 0;
  const auto& frames = run.Backend().Frames();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // The message may stand in more than one captured frame; taking only those captured at a delay
    // counts each refusal once.
    if (frames[i].reason != "delay" || !Shows(frames[i], "Invalid entry ..... Try again!"))
      continue;
    ++shown;
    EXPECT_EQ(frames[i].Text(23, 2 + 25, 30), "Invalid entry ..... Try again!");
    // White on red.
    EXPECT_EQ(frames[i].Attr(23, 27), 0x4F);
    // A later frame exists for each refusal because E is still to be read, so i + 1 stays within
    // the list.
    EXPECT_EQ(frames[i + 1].atMs - frames[i].atMs, 1500);
  }
  EXPECT_EQ(shown, 3);
  EXPECT_EQ(run.Backend().Beeps(), 2 + 3);  // two file-creation notices, three refusals
}

TEST_F(ShellTest, TitleScreenLastsItsTimeAndDiscardsOneTypedKey) {
  // These keys are already waiting while the title is up. x is swallowed there and E reaches the
  // menu; had x got through, its refusal would add a third beep.
  run.TypeAhead("xE");
  RunResult r = run.Run();
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(run.Backend().Beeps(), 2);  // the two file-creation notices, no refusal
  const kit::Frame* title = run.FirstShowing("PRESENTS");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->Text(20, 37, 8), "PRESENTS");
  EXPECT_EQ(title->Text(15, 12, 9), "S       O");
  // Only a lower bound, since the time is that of the whole run and not of the title alone.
  EXPECT_GE(run.Backend().ElapsedMs(), 3200);
}

TEST_F(ShellTest, LowerCaseLetterIsAccepted) {
  run.Type("e");
  EXPECT_TRUE(run.Run().exited);
}

TEST_F(ShellTest, ExitClearsTheScreenAndWritesTheClosingLines) {
  run.Type("E");
  RunResult r = run.Run();
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.status, 0);
  const auto& lines = run.Backend().Lines();
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], "                         Thank you for using ORVANTIS!");
  EXPECT_EQ(lines[2], "                Your support of KARVELO SOFTWARE is appreciated.");
  // The terminal must be given back exactly once.
  EXPECT_EQ(run.Backend().Stops(), 1);
}

TEST_F(ShellTest, MonochromeByArgumentOrRequest) {
  struct Case {
    const char* argument;
    bool request;
    // The switch works in either case, the request works without an argument, and an argument that
    // is not known leaves the colours on.
    bool mono;
  } cases[] = {{"/M", false, true}, {"/m", false, true}, {"", true, true}, {"/X", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.argument) + (c.request ? " NO_COLOR" : ""));
    // A new run for each case, all in the fixture's directory: only the first finds the data files
    // missing, and the menu is the same either way.
    ProgramRun one;
    one.Type("E");
    ASSERT_TRUE(one.Run(c.argument, c.request).exited);
    const kit::Frame& menu = one.AtKey(0);
    if (c.mono) {
      // Without colour the box is drawn with lines in place of half blocks, and its shadow is
      // gone.
      EXPECT_EQ(MainText(menu, 1, 31, 18), "╒════════════════╕");
      EXPECT_EQ(MainText(menu, 2, 31, 18), "│ ORVANTIS  3.01 │");
      EXPECT_EQ(MainAttr(menu, 2, 31), 0x0F);
      EXPECT_EQ(MainAttr(menu, 9, 29), 0x07);
      EXPECT_EQ(MainText(menu, 1, 30, 1), " ");
    } else {
      EXPECT_EQ(MainAttr(menu, 2, 31), 0x5F);
    }
  }
}

TEST_F(ShellTest, FirstStartCreatesTheDataFilesAndTheNextFindsThem) {
  run.Type("E");
  ASSERT_TRUE(run.Run().exited);
  EXPECT_NE(run.FirstShowing("File is now being created!"), nullptr);
  const kit::Frame* notice = run.FirstShowing("AMORTMST.FIL");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->Text(10, 29, 12), "AMORTMST.FIL");
  EXPECT_EQ(notice->Text(10, 42, 9), "not found");
  std::vector<char> store = ReadFile("AMORTMST.FIL");
  EXPECT_EQ(store.size(), 71604u);
  EXPECT_EQ(std::count(store.begin(), store.end(), 0), 71604);
  std::vector<char> codes = ReadFile("AMORTPRT.DRV");
  ASSERT_EQ(codes.size(), 40u);
  // Four strings of ten bytes, starting at 0, 10, 20 and 30: title start and end, then condensed
  // start and end. Unused places stay 0. In the loop only the first pair names its type; the
  // others take theirs from it.
  std::vector<char> expected(40, 0);
  for (auto [i, v] :
       {std::pair{0, 14}, {1, 27}, {2, 69}, {10, 20}, {11, 27}, {12, 70}, {20, 15}, {30, 18}})
    expected[i] = static_cast<char>(v);
  EXPECT_EQ(codes, expected);

  // A second program in the same directory finds both files, so it shows no notice and gives none
  // of the two creation beeps.
  ProgramRun second;
  second.Type("E");
  ASSERT_TRUE(second.Run().exited);
  EXPECT_EQ(second.FirstShowing("File is now being created!"), nullptr);
  EXPECT_EQ(second.Backend().Beeps(), 0);
}

// No fixture here: the directory that stands in the file's place must be made before the program
// starts.
TEST(ShellFatal, DataFileThatCannotBeCreatedEndsWithOneClearLine) {
  TempWorkDir dir;
  fs::create_directory("AMORTMST.FIL");  // not a file: creating it fails, even for root
  ProgramRun run;
  run.Type("E");
  RunResult r = run.Run();
  EXPECT_EQ(r.status, 3);
  // The failing step is the rename because the records are first written under a temporary name
  // and then moved to the real one.
  EXPECT_EQ(r.fatalLine, "orvantis: AMORTMST.FIL: rename failed: error 21 (Is a directory)");
  // A fatal end also has to give the terminal back, once.
  EXPECT_EQ(run.Backend().Stops(), 1);
  // The records written under the temporary name are gone again.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

// The hour is padded to two characters. 13 becomes 1 pm and 12 stays 12 pm, but the hour after
// midnight shows as 0, not 12. A one-digit day is padded in the same way.
TEST(ClockTexts, TimeAndDateAsTheHeaderShowsThem) {
  struct Case {
    int hour, minute;
    const char* text;
  } times[] = {{13, 5, " 1:05 pm"},
               {0, 7, " 0:07 am"},
               {12, 30, "12:30 pm"},
               {9, 45, " 9:45 am"},
               {23, 59, "11:59 pm"}};
  for (const Case& c : times) EXPECT_EQ(TimeText(c.hour, c.minute), c.text);
  EXPECT_EQ(DateText(1988, 12, 1), "DEC  1, 1988");
  EXPECT_EQ(DateText(1989, 3, 21), "MAR 21, 1989");
}

}  // namespace
}  // namespace orv::test
