// Printing from the typical schedule: the report form, the printer prompts, the bytes
// that reach the printer in each layout, copies, Esc while printing and printer faults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "loan/messages.h"
#include "print/printer_channel.h"
#include "shell/palette.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

// 100,000.00 at 10 % over 30 years, monthly from 01/01/89, the payment left blank; then
// the summary.
const std::string Worked = "T100000{Tab}10{Tab}300{Tab}12010189{F10}";
const std::string MenuText = "ENTER THE LETTER OF THE DESIRED FUNCTION";
const std::string SummaryText = "AMORTIZATION SUMMARY";

// The report form's interior row and column on the screen (ReportW's frame at 18, 7).
std::string FormText(const kit::Frame& f, int row, int col, int length) {
  return f.Text(7 + row, 18 + col, length);
}

class PrintTest : public ProgramTest {
 protected:
  // The worked example's summary, then keys; the report goes to the memory printer.
  ProgramRun& Print(const std::string& keys) { return Play(Worked + keys, printer); }

  // How many waits showed message n in the message window.
  static int TimesShown(ProgramRun& run, int n) {
    return TimesShown(run, std::string(MessageText(n)));
  }
  // The same for a line of text, centred as the messages are.
  static int TimesShown(ProgramRun& run, const std::string& text) {
    int shown = 0;
    for (const kit::Frame& f : run.Backend().Frames())
      if ((f.reason == "key" || f.reason == "delay") &&
          f.Text(23, 2 + (80 - static_cast<int>(text.size())) / 2, static_cast<int>(text.size())) ==
              text)
        ++shown;
    return shown;
  }

  MemoryPrinter printer;
};

TEST_F(PrintTest, ReportFormStandsInItsWindowWithTheCursorOnTheType) {
  ProgramRun& run = Print("P");
  const kit::Frame& f = run.Last();
  EXPECT_EQ(FormText(f, 1, 14, 18), "REPORT INFORMATION");
  EXPECT_EQ(FormText(f, 3, 6, 34), "Type of report desired ....... [ ]");
  EXPECT_EQ(FormText(f, 4, 14, 18), "1 - Generic narrow");
  EXPECT_EQ(FormText(f, 6, 14, 18), "3 - Special narrow");
  EXPECT_EQ(FormText(f, 8, 6, 34), "Number of copies ............. [ ]");
  EXPECT_EQ(FormText(f, 10, 17, 12), "Report Title");
  EXPECT_EQ(FormText(f, 11, 2, 42), "[" + std::string(40, ' ') + "]");
  EXPECT_EQ(FormText(f, 13, 4, 38), "F10 - When finished         Esc - Exit");
  EXPECT_EQ(FormText(f, 13, 32, 3), "Esc");
  EXPECT_EQ(f.Attr(7 + 1, 18 + 14), ColPopup);
  EXPECT_EQ(f.Attr(7 + 4, 18 + 14), ColHelpWindow);
  EXPECT_EQ(f.Attr(7 + 13, 18 + 4), ColHelpWindow);
  EXPECT_EQ(f.Attr(7 + 11, 18 + 3), ColHelpWindow);
  EXPECT_EQ(f.cursorRow, 7 + 3);
  EXPECT_EQ(f.cursorCol, 18 + 38);
  EXPECT_EQ(f.cursorShape, kit::CursorShape::Underline);
  EXPECT_EQ(f.Text(7, 18, 1), "╒");  // a frame of its own over the summary
}

TEST_F(PrintTest, FormRefusalsKeepItOpenAndNothingIsPrinted) {
  struct Case {
    const char* name;
    const char* keys;
    int message;
  } cases[] = {
      {"type 4", "P4", Msg::ReportTypeInvalid},
      {"blank type", "P{Tab}", Msg::ReportTypeInvalid},
      {"type 0", "P0", Msg::ReportTypeInvalid},
      {"copies 0", "P10", Msg::CopiesRange},
      // A blank copies field may be passed backwards, but F10 then finds it missing.
      {"copies passed backwards", "P1{ShiftTab}{F10}", Msg::RequiredFieldsMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun& run = Print(std::string(c.keys) + "{Esc}");
    EXPECT_EQ(TimesShown(run, c.message), 1);
    EXPECT_TRUE(Shows(run.Last(), MenuText));
    EXPECT_EQ(printer.statusQueries, 0);
  }
  EXPECT_EQ(printer.bytes, "");
}

TEST_F(PrintTest, EscAtTheFormOrAtEitherPromptPrintsNothingAndLeavesToTheMenu) {
  struct Case {
    const char* name;
    const char* keys;
    int statusQueries;
  } cases[] = {
      {"at the form", "P1{Esc}", 0},
      {"at check printer", "P11{F10}{Esc}", 0},
      {"at printer error", "P11{F10}x{Esc}", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer = MemoryPrinter();
    printer.statuses = {0x18};
    ProgramRun& run = Print(c.keys);
    EXPECT_TRUE(Shows(run.Last(), MenuText));
    EXPECT_EQ(printer.statusQueries, c.statusQueries);
    EXPECT_EQ(printer.jobs, 0);
    EXPECT_EQ(printer.bytes, "");
  }
}

TEST_F(PrintTest, NotReadyShowsPrinterErrorUntilAKeyFindsItReady) {
  printer.statuses = {0xD0, 0x18, 0x90};
  ProgramRun& run = Print(
      "P11{F10}x"
      "x{Up}");  // an arrow counts as ANY key
  EXPECT_EQ(TimesShown(run, Msg::CheckPrinter), 1);
  EXPECT_EQ(TimesShown(run, Msg::PrinterError), 2);
  EXPECT_EQ(printer.statusQueries, 3);
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_NE(printer.bytes.find("AMORTIZATION  SCHEDULE"), std::string::npos);
  // A completed report returns to the summary.
  EXPECT_TRUE(Shows(run.Last(), SummaryText));
}

TEST_F(PrintTest, WorkedExampleInEachLayoutMatchesItsCheckedBytes) {
  for (int type = 1; type <= 3; ++type) {
    SCOPED_TRACE(type);
    printer = MemoryPrinter();
    const std::string digit = std::to_string(type);
    Print("P" + digit + "1Worked example{F10}x");
    const std::string name = "worked_type" + digit + ".prn";
    EXPECT_EQ(printer.bytes, Golden(name, printer.bytes));
  }
}

TEST_F(PrintTest, EachCopyIsTheWholeReportWithItsPagesNumberedFromOne) {
  Print("P22{F10}x");
  std::string once = printer.bytes;
  printer = MemoryPrinter();
  Print("P21{F10}x");
  EXPECT_EQ(once, printer.bytes + printer.bytes);
}

TEST_F(PrintTest, EscDuringTheSecondCopyEndsItWithAFormFeedAndPrintsNoThird) {
  Print("P11{F10}x");
  const std::string copy = printer.bytes;
  // The keyboard is polled once at start-up, twice on each summary page and before each
  // payment: Esc arrives before payment 100 of the second copy.
  const long polls = 1 + (2 + 360) + 2 + 100;
  printer = MemoryPrinter();
  ProgramRun& run = runs.emplace_back();
  run.PrintTo(printer).Type(Worked + "P13{F10}x");
  run.Backend().TypeAtPoll(kit::Plain(27), polls);
  ASSERT_TRUE(run.Run().scriptRanOut);
  const std::size_t stop = copy.find("  100   APR  1");
  ASSERT_NE(stop, std::string::npos);
  EXPECT_EQ(printer.bytes, copy + copy.substr(0, copy.rfind("\r\n", stop) + 2) + "\f");
  EXPECT_TRUE(Shows(run.Last(), MenuText));  // a stopped report leads to the menu
}

TEST_F(PrintTest, KeysOtherThanEscWhilePrintingAreSwallowedOnePerCheckPoint) {
  Print("P11{F10}x");
  const std::string copy = printer.bytes;
  printer = MemoryPrinter();
  ProgramRun& run = runs.emplace_back();
  run.PrintTo(printer).Type(Worked + "P11{F10}x");
  run.Backend().TypeAtPoll(kit::Plain('q'), 10);
  run.Backend().TypeAtPoll(kit::Extended(kit::Scan::F1), 10);
  ASSERT_TRUE(run.Run().scriptRanOut);
  EXPECT_EQ(printer.bytes, copy);
  EXPECT_EQ(run.Backend().KeysLeft(), 0u);
  EXPECT_TRUE(Shows(run.Last(), SummaryText));
}

// The stop test reads one character a check point: an extended key's zero, then its
// scan code, so it holds off an Esc behind it for one check point more than a letter.
TEST_F(PrintTest, AnExtendedKeyWhilePrintingTakesTwoCheckPoints) {
  Print("P11{F10}x");
  const std::string copy = printer.bytes;
  // Start-up, two on the summary page, then one before each payment: both keys are
  // waiting at the check point of payment 49.
  const long polls = 1 + 2 + 49;
  struct Case {
    const char* name;
    kit::KeyEvent key;
    const char* lastLine;
  } cases[] = {
      {"letter", kit::Plain('q'), "   49   JAN  1"},
      {"arrow", kit::Extended(kit::Scan::Down), "   50   FEB  1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printer = MemoryPrinter();
    ProgramRun& run = runs.emplace_back();
    run.PrintTo(printer).Type(Worked + "P11{F10}x");
    run.Backend().TypeAtPoll(c.key, polls);
    run.Backend().TypeAtPoll(kit::Plain(27), polls);
    ASSERT_TRUE(run.Run().scriptRanOut);
    const std::size_t stop = copy.find(c.lastLine);
    ASSERT_NE(stop, std::string::npos);
    EXPECT_EQ(printer.bytes, copy.substr(0, copy.find("\r\n", stop) + 2) + "\f");
  }
}

TEST_F(PrintTest, ReadyPrinterPrintsWithoutThePrinterErrorPrompt) {
  ProgramRun& run = Print("P11{F10}{Down}");
  EXPECT_EQ(TimesShown(run, Msg::PrinterError), 0);
  EXPECT_EQ(printer.statusQueries, 1);
  EXPECT_FALSE(printer.bytes.empty());
  // Message 3 stood while the pages were written.
  const kit::Frame* producing = run.FirstShowing(std::string(MessageText(Msg::ReportInProgress)));
  ASSERT_NE(producing, nullptr);
  EXPECT_TRUE(Shows(*producing, SummaryText));
}

TEST_F(PrintTest, WriteFailureEndsTheJobWithPrinterErrorOnceAndTheProgramGoesOn) {
  printer.failAfterBytes = 1000;
  ProgramRun& run = Print("P11{F10}x");
  EXPECT_EQ(TimesShown(run, Msg::PrinterError), 1);
  EXPECT_EQ(printer.bytes.size(), 1000u);
  EXPECT_TRUE(Shows(run.Last(), MenuText));
}

TEST_F(PrintTest, DestinationThatCannotBeOpenedIsNotReady) {
  auto unwritable = MakePrinterDestination("no-such-directory/ORVANTIS.PRN");
  ProgramRun& run = Play(Worked +
                             "P11{F10}x"
                             "x{Esc}",
                         *unwritable);
  EXPECT_EQ(TimesShown(run, Msg::PrinterError), 2);
  // Given up: why, once, before the menu.
  EXPECT_EQ(TimesShown(run, "no-such-directory/ORVANTIS.PRN: No such file or directory"), 1);
  EXPECT_TRUE(Shows(run.Last(), MenuText));
}

// A job that reached a file says where it went, for as long as a message stands; a
// printer or a command says nothing new.
TEST_F(PrintTest, FileDestinationsTellWhereTheReportWent) {
  struct Case {
    const char* destination;
    int jobs;
    const char* told;  // after the last job; "" for nothing
  } cases[] = {
      {"ORVANTIS.PRN", 1, "Report added to ORVANTIS.PRN"},
      {"report.pdf", 2, "Report written to report-2.pdf"},
      {"|cat > /dev/null", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    auto destination = MakePrinterDestination(c.destination);
    std::string keys = Worked;
    for (int job = 0; job < c.jobs; ++job) keys += "P11{F10}x";
    ProgramRun& run = Play(keys, *destination);
    // News, not a fault: no more beeps than the same jobs to a destination that says nothing.
    auto silent = MakePrinterDestination("|cat > /dev/null");
    EXPECT_EQ(run.Backend().Beeps(), Play(keys, *silent).Backend().Beeps());
    if (*c.told != '\0') {
      EXPECT_EQ(TimesShown(run, c.told), 1);
    } else {
      EXPECT_EQ(run.FirstShowing("Report added"), nullptr);
      EXPECT_EQ(run.FirstShowing("Report written"), nullptr);
    }
    EXPECT_TRUE(Shows(run.Last(), SummaryText));
    EXPECT_FALSE(Shows(run.Last(), "Report added") || Shows(run.Last(), "Report written"));
  }
}

TEST_F(PrintTest, DefaultDestinationAppendsEachJobToOrvantisPrn) {
  ::unsetenv("ORVANTIS_PRINTER");
  runs.emplace_back().Type(Worked + "P11{F10}x{Esc}E");
  ASSERT_TRUE(runs.back().Run().exited);
  std::string once = ReadFile("ORVANTIS.PRN");
  ASSERT_FALSE(once.empty());
  runs.emplace_back().Type(Worked + "P11{F10}x{Esc}E");
  ASSERT_TRUE(runs.back().Run().exited);
  EXPECT_EQ(ReadFile("ORVANTIS.PRN"), once + once);
}

TEST_F(PrintTest, NothingPrintedLeavesNoPrinterFile) {
  ::unsetenv("ORVANTIS_PRINTER");
  runs.emplace_back().Type(Worked + "P11{F10}{Esc}E");
  ASSERT_TRUE(runs.back().Run().exited);
  EXPECT_FALSE(std::ifstream("ORVANTIS.PRN").good());
}

TEST_F(PrintTest, FailedPrintCommandIsReportedOnceAfterTheJob) {
  auto command = MakePrinterDestination("|cat > /dev/null; echo out of paper >&2; exit 2");
  ProgramRun& run = Play(Worked + "P11{F10}x", *command);
  const std::string notice = "Printer command failed with status 2: out of paper";
  const kit::Frame* shown = run.FirstShowing(notice);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->reason, "delay");
  EXPECT_EQ(shown->Text(23, 2 + (80 - static_cast<int>(notice.size())) / 2,
                        static_cast<int>(notice.size())),
            notice);
  EXPECT_TRUE(Shows(run.Last(), MenuText));
}

}  // namespace
}  // namespace orv::test
