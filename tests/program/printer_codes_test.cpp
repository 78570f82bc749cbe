// The S function as a person meets it: two screens of code fields, the confirmation
// between them, nothing stored on Esc, and the stored codes in AMORTPRT.DRV and in the
// next report.
#include "print/printer_codes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "loan/messages.h"
#include "print/printer_channel.h"
#include "shell/palette.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

std::vector<int> CodeFile() {
  std::ifstream in("AMORTPRT.DRV", std::ios::binary);
  std::vector<int> bytes;
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it)
    bytes.push_back(static_cast<unsigned char>(*it));
  return bytes;
}

std::vector<int> DefaultCodes() {
  PrinterCodeRecord record = DefaultPrinterCodeRecord();
  return {record.begin(), record.end()};
}

// CtrlW's interior on the screen (its frame's corner at column 13, row 6).
std::string CtrlText(const kit::Frame& f, int row, int col, int length) {
  return f.Text(6 + row, 13 + col, length);
}

// F10 on the titles screen, any key at the confirmation.
const std::string ToCondensed = "{F10}x";

class PrinterCodesTest : public ProgramTest {};

TEST_F(PrinterCodesTest, BothScreensShowTheirTextsAndTheStoredCodes) {
  ProgramRun& run = Play("S" + ToCondensed);
  const kit::Frame& titles = run.AtKey(1);
  EXPECT_EQ(CtrlText(titles, 1, 10, 36), "SET REPORT TITLES CONTROL CHARACTERS");
  EXPECT_EQ(titles.Attr(6 + 1, 13 + 14), ColPopupHighlight);
  EXPECT_EQ(CtrlText(titles, 3, 8, 40), " String for initializing report titles. ");
  EXPECT_EQ(CtrlText(titles, 4, 3, 15), "[ 14][ 27][ 69]");
  EXPECT_EQ(CtrlText(titles, 7, 3, 15), "[ 20][ 27][ 70]");
  EXPECT_EQ(CtrlText(titles, 4, 18, 5), "[  0]");
  EXPECT_EQ(titles.Attr(6 + 4, 13 + 4), ColPopupEntryBg * 16 + ColPopupEntryFg);
  EXPECT_EQ(titles.Attr(6 + 4, 13 + 9), ColHelpWindow);
  EXPECT_EQ(CtrlText(titles, 11, 42, 11), "BE CAREFUL!");
  EXPECT_EQ(CtrlText(titles, 13, 9, 38), "F10 - When finished         Esc - Exit");
  const kit::Frame& confirm = run.AtKey(2);
  EXPECT_TRUE(Shows(confirm, "The REPORT TITLES are now set!"));
  EXPECT_TRUE(Shows(confirm, "Press ANY key ......."));
  const kit::Frame& condensed = run.Last();
  EXPECT_EQ(CtrlText(condensed, 1, 12, 32), "SET CONDENSED CONTROL CHARACTERS");
  EXPECT_EQ(CtrlText(condensed, 3, 8, 40), "String for initializing condensed print.");
  EXPECT_EQ(CtrlText(condensed, 4, 3, 10), "[ 15][  0]");
  EXPECT_EQ(CtrlText(condensed, 7, 3, 10), "[ 18][  0]");
  EXPECT_FALSE(Shows(condensed, "REPORT TITLES"));
}

TEST_F(PrinterCodesTest, AZeroCodeIsLeftOutOfItsString) {
  Play("S{F5}0{Tab}{F5}27{Tab}" + ToCondensed + "{F10}");
  std::vector<int> expected = DefaultCodes();
  expected[0] = 0;
  expected[1] = 27;
  EXPECT_EQ(CodeFile(), expected);
  EXPECT_EQ(PrinterCodes.TitleStart, "\x1b\x45");
}

TEST_F(PrinterCodesTest, F10OnTheSecondScreenStoresAllFortyValuesAndReportsUseThem) {
  // Field 20 is reached backwards from field 1; 255 is the largest code.
  Play("S{F5}1{Tab}{ShiftTab}{ShiftTab}{F5}20{Tab}" + ToCondensed +
       "{F5}201{ShiftTab}{ShiftTab}255{F10}");
  std::vector<int> expected = DefaultCodes();
  expected[0] = 1;
  expected[19] = 20;
  expected[20] = 201;
  expected[39] = 255;
  EXPECT_EQ(CodeFile(), expected);
  MemoryPrinter printer;
  Play("T100000{Tab}10{Tab}300{Tab}12010189{F10}P31{F10}x", printer);
  // After the summary's eleven empty lines: CondensedEnd, then TitleStart.
  EXPECT_EQ(printer.bytes.substr(11 * 2, 5), "\x12\xff\x01\x1b\x45");
  EXPECT_EQ(printer.bytes.find('\x0e'), std::string::npos);
  EXPECT_NE(printer.bytes.find("\f\xc9\r\n"), std::string::npos);  // CondensedStart
}

TEST_F(PrinterCodesTest, CodeAbove255IsRefusedAndEscStoresNothing) {
  ProgramRun& refused = Play("S{F5}256{Esc}");
  EXPECT_NE(refused.FirstShowing(std::string(MessageText(Msg::PrinterCodeTooLarge))), nullptr);
  EXPECT_EQ(CodeFile(), DefaultCodes());
  // Esc on the condensed screen drops the title codes entered before it as well.
  Play("S{F5}7{Tab}" + ToCondensed + "{F5}9{Tab}{Esc}");
  EXPECT_EQ(CodeFile(), DefaultCodes());
  EXPECT_EQ(PrinterCodes.TitleStart, "\x0e\x1b\x45");
  EXPECT_EQ(PrinterCodes.CondensedStart, "\x0f");
}

}  // namespace
}  // namespace orv::test
