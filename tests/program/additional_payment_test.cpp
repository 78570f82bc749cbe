// The additional payment schedule as a person at the keyboard meets it: the file-name
// screen and its not-found choices, the new-file form, the payment editor with its row
// and page keys, the saved file, and the summary with its keys.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/record_file.h"
#include "loan/loan_terms.h"
#include "loan/payment_file_format.h"
#include "loan/schedule_state.h"
#include "print/printer_channel.h"
#include "support/program_run.h"

namespace orv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The keys that create a payment file from the menu: the name, "1" at the not-found
// window, then one value a field of the new-file form (a value shorter than its field
// is ended with Tab), then F10.
std::string NewFileKeys(const std::string& name, const std::vector<std::string>& values) {
  static const int lengths[] = {13, 6, 2, 2, 2, 2, 2, 2, 13};
  std::string keys = "A" + name + "{Enter}1";
  for (std::size_t i = 0; i < values.size(); ++i) {
    keys += values[i];
    if (static_cast<int>(values[i].size()) < lengths[i]) keys += "{Tab}";
  }
  return keys + "{F10}";
}

// 10,000.00 at 12 %, 30 monthly payments from 06/01/89: calendar years 1989 (1-7),
// 1990 (8-19) and 1991 (20-30).
const std::string Thirty = NewFileKeys("pay30", {"10000", "12", "2", "6", "12", "06", "01", "89"});
const std::string OpenThirty = "APAY30{Enter}";

Bytes FileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& name, const std::vector<std::string>& records) {
  Bytes bytes;
  for (std::size_t n = 0; n < records.size(); ++n)
    PutPaymentRecord(bytes, static_cast<int>(n), records[n]);
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

class AdditionalPaymentTest : public ProgramTest {
 protected:
  // Editor rows: payment number at column 20 of rows 8 .. 19, the amount at column 49.
  static int FirstOnPage(const kit::Frame& f) { return std::stoi(MainText(f, 8, 20, 5)); }
  static int CursorPayment(const kit::Frame& f) { return FirstOnPage(f) + (f.cursorRow - 1) - 8; }
  static std::string Amount(const kit::Frame& f, int row) { return MainText(f, row, 49, 13); }
  // Runs keys on a newly created 30-payment file.
  ProgramRun& OnNewThirty(const std::string& keys) {
    std::filesystem::remove("PAY30.PMT");
    return Play(Thirty + keys);
  }
};

TEST_F(AdditionalPaymentTest, FileNameScreenAndNotFoundChoices) {
  const kit::Frame& screen = Play("A").Last();
  ExpectItem(screen, 5, 27, "Additional Payment Schedule", 0x1E);
  ExpectItem(screen, 14, 10, "need to enter any extension.........", 0x17);
  ExpectItem(screen, 17, 19, "Enter the desired filename ......", 0x1F);
  ExpectItem(screen, 17, 53, "[", 0x17);
  ExpectItem(screen, 21, 22, "Esc", 0x1E);
  EXPECT_EQ(screen.cursorRow, 17 + 1);
  EXPECT_EQ(screen.cursorCol, 54 + 1);

  ProgramRun& notFound = Play("Aloan{Enter}");
  EXPECT_TRUE(Shows(notFound.Last(), "LOAN.PMT     not found"));  // typed lower case
  EXPECT_TRUE(Shows(notFound.Last(), "2 - Try another filename"));
  EXPECT_EQ(notFound.Backend().Beeps(), 1);  // the bell
  EXPECT_EQ(notFound.Last().cursorShape, kit::CursorShape::Hidden);

  const kit::Frame& again = Play("Aloan{Enter}x{F1}{Up}2").Last();  // other keys are ignored
  EXPECT_EQ(MainText(again, 17, 53, 10), "[        ]");
  EXPECT_FALSE(Shows(again, "not found"));

  EXPECT_TRUE(Shows(Play("Aloan{Enter}{Esc}").Last(), "ENTER THE LETTER OF THE DESIRED FUNCTION"));
  EXPECT_TRUE(Shows(Play("A{Esc}").Last(), "ENTER THE LETTER OF THE DESIRED FUNCTION"));
  Play("Aloan{Enter}1100000{Esc}");
  EXPECT_FALSE(std::filesystem::exists("LOAN.PMT"));  // left before it was created
}

// A name left blank, or one that would leave the directory or add a second extension,
// keeps the cursor in the name field.
TEST_F(AdditionalPaymentTest, RefusedNames) {
  struct Case {
    const char* keys;
    const char* message;
  } cases[] = {
      {"{Enter}", "No filename was entered .... Try again!!!!"},
      {"{F10}", "No filename was entered .... Try again!!!!"},
      {"../X{Enter}", "Invalid entry"},
      {"A.B{Tab}", "Invalid entry"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ProgramRun& run = Play(std::string("A") + c.keys);
    EXPECT_NE(run.FirstShowing(c.message), nullptr);
    EXPECT_FALSE(Shows(run.Last(), "not found"));
    EXPECT_EQ(run.Last().cursorRow, 17 + 1);
    EXPECT_EQ(run.Last().cursorCol, 54 + 1);
  }
}

TEST_F(AdditionalPaymentTest, NewFileFormWrapsAndCreatesTheFile) {
  const kit::Frame& up = Play("Aloan{Enter}1100000{Up}").Last();
  ExpectItem(up, 7, 21, "R E Q U I R E D    I N F O R M A T I O N", 0x1E);
  ExpectItem(up, 19, 16, "Principal & Interest payment .... [$             ]", 0x17);
  EXPECT_EQ(up.cursorRow, 19 + 1);
  EXPECT_EQ(up.cursorCol, 58 + 1);  // the cursor keeps its column
  const kit::Frame& down = Play("Aloan{Enter}1100000{Up}{Down}").Last();
  EXPECT_EQ(down.cursorRow, 8 + 1);

  // 100,000.00 at 9.5 % over 30 years, monthly from 07/01/88.
  ProgramRun& created =
      Play(NewFileKeys("loan", {"100000", "9.5", "30", "0", "12", "07", "01", "88"}));
  Bytes bytes = FileBytes("LOAN.PMT");
  ASSERT_EQ(bytes.size(), 4048U);
  EXPECT_EQ(PaymentRecordText(bytes, 0), "  10000000");
  EXPECT_EQ(PaymentRecordText(bytes, 1), "     84085");
  EXPECT_EQ(PaymentRecordText(bytes, 2), " 9.50030 0");
  EXPECT_EQ(PaymentRecordText(bytes, 3), "12 7 18801");
  EXPECT_NE(created.FirstShowing("Please wait ..... Establishing payment dates."), nullptr);

  const kit::Frame& editor = created.Last();
  ExpectItem(editor, 7, 19, "Pymnt #        Date               Amounts", 0x1F);
  ExpectItem(editor, 8, 20, "    1     JUL  1, 1988     $          0.00", 0x74);
  ExpectItem(editor, 9, 20, "    2     AUG  1, 1988     $          0.00", 0x17);
  EXPECT_EQ(MainText(editor, 22, 4, 71),
            "║Ctrl│+║PgUp│or║PgDn│ Full  ║PgUp│or║PgDn│ one   ║F10│ New    ║Esc│  to");
  for (int col : {5, 12, 20, 33, 41, 54, 67}) EXPECT_EQ(MainAttr(editor, 22, col), 0x1F) << col;
  EXPECT_EQ(editor.cursorRow, 8 + 1);
  EXPECT_EQ(editor.cursorCol, 49 + 1);

  // Opened again it is loaded, not created.
  ProgramRun& loaded = Play("Aloan{Enter}");
  EXPECT_NE(loaded.FirstShowing("Please wait ..... Loading file information."), nullptr);
  EXPECT_EQ(MainText(loaded.Last(), 8, 20, 42), MainText(editor, 8, 20, 42));
}

TEST_F(AdditionalPaymentTest, PageAndRowKeys) {
  Play(Thirty);
  Play(NewFileKeys("six", {"1000", "12", "0", "6", "12", "01", "01", "90"}));
  struct Case {
    const char* open;
    const char* keys;
    int first, cursor;
  } cases[] = {
      {"PAY30", "{PgDn}", 13, 13},
      {"PAY30", "{PgDn}{PgDn}", 25, 25},
      {"PAY30", "{PgDn}{PgDn}{PgDn}", 19, 19},
      {"PAY30", "{PgDn}{PgDn}{PgDn}{PgDn}", 19, 19},
      {"PAY30", "{PgDn}{PgUp}", 1, 1},
      {"PAY30", "{PgUp}", 1, 1},
      {"PAY30", "{PgDn}{PgDn}{Up}", 25, 30},        // first row of the last page
      {"PAY30", "{PgDn}{PgDn}{Up}{Down}", 25, 25},  // Down on the last payment wraps
      {"PAY30", "{Down}{Down}{Tab}+{Enter}", 1, 6},
      {"PAY30", "{Up}", 1, 12},
      {"PAY30", "{ShiftTab}{ShiftTab}", 1, 11},
      {"PAY30", "{CtrlPgDn}", 8, 8},
      {"PAY30", "{CtrlPgDn}{CtrlPgDn}", 20, 20},
      {"PAY30", "{CtrlPgDn}{CtrlPgDn}{CtrlPgDn}", 20, 20},  // stays in the last year
      {"PAY30", "{PgDn}{PgDn}{CtrlPgDn}", 20, 20},
      {"PAY30", "{CtrlPgUp}", 1, 1},  // the first year shows payment 1
      {"PAY30", "{PgDn}{PgDn}{CtrlPgUp}", 8, 8},
      {"SIX", "{PgDn}", 1, 1},
      {"SIX", "{Up}", 1, 6},
      {"SIX", "{Up}{Down}", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.open) + " " + c.keys);
    const kit::Frame& f = Play(std::string("A") + c.open + "{Enter}" + c.keys).Last();
    EXPECT_EQ(FirstOnPage(f), c.first);
    EXPECT_EQ(CursorPayment(f), c.cursor);
    EXPECT_EQ(f.cursorCol, 49 + 1);
    int row = 8 + c.cursor - c.first;
    EXPECT_EQ(MainAttr(f, row, 20), 0x74);  // the marker follows the cursor
    for (int r = 8; r <= 19; ++r) {
      if (r != row && MainText(f, r, 20, 5) != "     ") {
        EXPECT_EQ(MainAttr(f, r, 20), 0x17) << r;
      }
    }
  }
  const kit::Frame& lastPage = Play(OpenThirty + "{PgDn}{PgDn}").Last();
  EXPECT_EQ(MainText(lastPage, 13, 20, 42), "   30     NOV  1, 1991     $          0.00");
  for (int row = 14; row <= 19; ++row) ExpectItem(lastPage, row, 20, std::string(42, ' '), 0x1F);
  const kit::Frame& six = Play("ASIX{Enter}{PgDn}").Last();
  EXPECT_EQ(MainText(six, 13, 20, 5), "    6");
  EXPECT_EQ(MainText(six, 14, 20, 42), std::string(42, ' '));
}

TEST_F(AdditionalPaymentTest, DoublePrincipalForOnePayment) {
  ProgramRun& saved = OnNewThirty("{Down}{Down}D{F10}");
  const kit::Frame* wait =
      saved.FirstShowing("Please wait ..... Calculating amortization amounts.");
  ASSERT_NE(wait, nullptr);
  ExpectItem(*wait, 10, 49, "DBL PRINCIPAL", 0x74);  // as checked, in the entry colours
  EXPECT_EQ(PaymentRecordText(FileBytes("PAY30.PMT"), 10), "-100");

  // Only the principal of payment 3 is doubled.
  const kit::Frame& detail = Play(OpenThirty + "{F10}D").Last();
  EXPECT_EQ(MainText(detail, 9, 45, 13), MainText(detail, 9, 28, 13));
  EXPECT_EQ(MainText(detail, 8, 45, 13), "         0.00");
  EXPECT_EQ(MainText(detail, 10, 45, 13), "         0.00");
  EXPECT_NE(MainText(detail, 9, 28, 13), "         0.00");

  const kit::Frame& moved = OnNewThirty("{Down}{Down}D{PgDn}{PgUp}").Last();
  EXPECT_EQ(Amount(moved, 10), "Dbl Principal");
}

TEST_F(AdditionalPaymentTest, AmountAboveTheLoanKeepsTheRow) {
  Play(Thirty);
  ProgramRun& run = Play(OpenThirty + "{Down}{F5}10000.01{Down}{PgDn}");
  EXPECT_NE(run.FirstShowing("The additional payment exceeds the loan amount."), nullptr);
  EXPECT_EQ(FirstOnPage(run.Last()), 1);
  EXPECT_EQ(CursorPayment(run.Last()), 2);
  EXPECT_EQ(run.Last().cursorCol, 49 + 1);
  const kit::Frame& fixed = Play(OpenThirty + "{Down}{F5}10000.01{Down}{F5}10000{Down}").Last();
  EXPECT_EQ(CursorPayment(fixed), 3);
  EXPECT_EQ(Amount(fixed, 9), "    10,000.00");
}

TEST_F(AdditionalPaymentTest, EscLosesTheChangesAndF10SavesThem) {
  Play(Thirty);
  Play(OpenThirty + "{Down}{F5}500{Down}{Esc}");
  const kit::Frame& unchanged = Play(OpenThirty).Last();
  EXPECT_EQ(Amount(unchanged, 9), "         0.00");
  EXPECT_EQ(CursorPayment(unchanged), 1);

  Play(OpenThirty + "{Down}{F5}1234.56{Tab}{F5}.01{Down}{Down}{Down}{Down}{F10}");
  Bytes bytes = FileBytes("PAY30.PMT");
  EXPECT_EQ(bytes.size(), 38U * 11);
  EXPECT_EQ(PaymentRecordText(bytes, 9), "123456");
  EXPECT_EQ(PaymentRecordText(bytes, 10), "1");
  EXPECT_EQ(PaymentRecordText(bytes, 3), "12 6 189 7");
  ProgramRun& reopened = Play(OpenThirty);
  const kit::Frame& f = reopened.Last();
  EXPECT_EQ(FirstOnPage(f), 2);  // resumes on payment 7, five rows down
  EXPECT_EQ(CursorPayment(f), 7);
  EXPECT_EQ(Amount(f, 8), "     1,234.56");
  EXPECT_EQ(Amount(f, 9), "         0.01");
  EXPECT_EQ(ExtraPayments[2], 1234.56_r);
  EXPECT_EQ(ExtraPayments[3], 0.01_r);
  EXPECT_FALSE(std::filesystem::exists("PAY30.PMT.tmp"));
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().string().find("PMT."), std::string::npos) << entry.path();

  // Saved on payment 123 of a longer file, it resumes on payment 12.
  Play(NewFileKeys("long", {"100000", "10", "30", "0", "12", "01", "01", "89"}) +
       "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{Down}{Down}{F10}");
  EXPECT_EQ(PaymentRecordText(FileBytes("LONG.PMT"), 3), "12 1 18912");
  const kit::Frame& resumed = Play("ALONG{Enter}").Last();
  EXPECT_EQ(FirstOnPage(resumed), 7);
  EXPECT_EQ(CursorPayment(resumed), 12);
}

TEST_F(AdditionalPaymentTest, SummaryKeys) {
  Play(Thirty);
  const kit::Frame& summary = Play(OpenThirty + "{F10}").Last();
  ExpectItem(summary, 5, 30, "AMORTIZATION SUMMARY", 0x1E);
  ExpectItem(summary, 15, 54, "   30", 0x1F);

  // M goes back to the editor on the payment last marked; F10 computes again.
  const kit::Frame& modify = Play(OpenThirty + "{PgDn}{Down}{Down}{F10}M").Last();
  EXPECT_EQ(FirstOnPage(modify), 10);
  EXPECT_EQ(CursorPayment(modify), 15);
  EXPECT_TRUE(Shows(Play(OpenThirty + "{F10}M{F10}").Last(), "AMORTIZATION SUMMARY"));

  ProgramRun& keys = Play(OpenThirty + "{F10}x{F1}");
  EXPECT_EQ(keys.Backend().Beeps() - Play(OpenThirty + "{F10}").Backend().Beeps(), 2);
  for (const char* leave : {"R", "r", "{Esc}"})
    EXPECT_TRUE(Shows(Play(OpenThirty + "{F10}" + leave).Last(),
                      "ENTER THE LETTER OF THE DESIRED FUNCTION"))
        << leave;
  EXPECT_TRUE(Shows(Play(OpenThirty + "{F10}D{Esc}").Last(), "AMORTIZATION SUMMARY"));
}

// A loan paid off early by an additional payment: going back to the editor still offers
// every payment of the file, and a schedule without that payment runs its full term.
TEST_F(AdditionalPaymentTest, EditorKeepsEveryPaymentAfterAnEarlyPayoff) {
  const std::string early = "{Down}{F5}9000{F10}";
  EXPECT_EQ(MainText(OnNewThirty(early).Last(), 15, 54, 5), "    4");
  const kit::Frame& editor = OnNewThirty(early + "M{PgDn}{PgDn}").Last();
  EXPECT_EQ(MainText(editor, 13, 20, 5), "   30");
  // The year keys still know all three calendar years of the file's payments.
  EXPECT_EQ(FirstOnPage(OnNewThirty(early + "M{CtrlPgDn}").Last()), 8);
  EXPECT_EQ(FirstOnPage(OnNewThirty(early + "M{CtrlPgDn}{CtrlPgDn}").Last()), 20);
  const kit::Frame& full = OnNewThirty(early + "M{F5}{F10}").Last();
  EXPECT_EQ(MainText(full, 15, 54, 5), "   30");
  EXPECT_FALSE(Shows(full, "PAYMENT TOO LOW"));
}

TEST_F(AdditionalPaymentTest, OldAndDamagedFiles) {
  // Written by an earlier version: amounts in the exponent form.
  WriteFile("OLD.PMT", {"   1000000", "     47073", "12.000 2 0", "12 1 189 3", "", "", "", "",
                        " 1.235E+05", "-1.000E+02", " 1.000E+00"});
  const kit::Frame& old = Play("Aold{Enter}").Last();
  EXPECT_EQ(Amount(old, 8), "     1,235.00");
  EXPECT_EQ(Amount(old, 9), "Dbl Principal");
  EXPECT_EQ(Amount(old, 10), "         0.01");
  EXPECT_EQ(Amount(old, 11), "         0.00");  // missing records stay 0
  EXPECT_EQ(CursorPayment(old), 3);

  WriteFile("BAD.PMT", {"   1000000", "     47073", "12.000 2 0", " 5 1 189 1"});
  ProgramRun& bad = Play("Abad{Enter}");
  EXPECT_NE(bad.FirstShowing("Number of payments are ONLY 1, 2, 3, 4, 6, 12, 24, 26, or 52."),
            nullptr);
  EXPECT_EQ(MainText(bad.Last(), 17, 53, 10), "[        ]");  // the file-name screen again
}

// The report form's title field, on the screen (ReportW's interior starts at 8, 19).
std::string ReportFormTitle(const kit::Frame& f) {
  return f.Text(7 + 11, 18 + 3, 40);
}

TEST_F(AdditionalPaymentTest, PrintingKeepsTheTitleInTheFile) {
  MemoryPrinter printer;
  Play(Thirty);
  const kit::Frame& blank = Play(OpenThirty + "{F10}P", printer).Last();
  EXPECT_EQ(ReportFormTitle(blank), std::string(40, ' '));

  ProgramRun& printed = Play(OpenThirty + "{F10}P11Smith residence, first loan{F10}x", printer);
  EXPECT_TRUE(Shows(printed.Last(), "AMORTIZATION SUMMARY"));  // a completed report
  EXPECT_NE(printer.bytes.find("Smith residence, first loan"), std::string::npos);
  EXPECT_NE(printer.bytes.find("AMORTIZATION  SCHEDULE"), std::string::npos);
  Bytes bytes = FileBytes("PAY30.PMT");
  const char* const pieces[] = {"Smith resi", "dence, fir", "st loan   ", "          "};
  for (int n = 4; n <= 7; ++n) EXPECT_EQ(PaymentRecordText(bytes, n), pieces[n - 4]);

  // The next run of the program offers it again; Esc at the printer check prints nothing
  // but keeps the title just entered.
  const std::string next = "Smith residence, second loan";
  const kit::Frame& offered = Play(OpenThirty + "{F10}P", printer).Last();
  EXPECT_EQ(ReportFormTitle(offered), "Smith residence, first loan" + std::string(13, ' '));
  printer = MemoryPrinter();
  ProgramRun& given = Play(OpenThirty + "{F10}P11{F5}" + next + "{F10}{Esc}", printer);
  EXPECT_TRUE(Shows(given.Last(), "ENTER THE LETTER OF THE DESIRED FUNCTION"));
  EXPECT_EQ(printer.bytes, "");
  EXPECT_EQ(ReportFormTitle(Play(OpenThirty + "{F10}P", printer).Last()),
            next + std::string(40 - next.size(), ' '));
  EXPECT_TRUE(Shows(Play(OpenThirty + "{F10}P{Esc}", printer).Last(),
                    "ENTER THE LETTER OF THE DESIRED FUNCTION"));
}

// The report of a payment file with a double principal (payment 3) and an additional
// payment (payment 5); `orvantis report schedule --payment-file` writes the same bytes.
TEST_F(AdditionalPaymentTest, ReportOfAPaymentFile) {
  MemoryPrinter printer;
  std::filesystem::remove("PAY30.PMT");
  Play(Thirty + "{Down}{Down}D{Down}{Down}{F5}1234.56{F10}P11Thirty payments{F10}x", printer);
  EXPECT_EQ(printer.bytes, Golden("payment_file_type1.prn", printer.bytes));
}

// Failed operations on the payment file: the one line, the terminal given back, and the
// previous file still whole with nothing left beside it. With the data files there,
// start-up opens three files and reads one record; the payment file is open 4 and read 2,
// its save opens 5 (the new file), then writes 1, closes 1 (with the flush) and renames 1.
TEST_F(AdditionalPaymentTest, FailedFileOperationsLeaveThePreviousFile) {
  Play(Thirty);
  Play(OpenThirty + "{Down}{F5}100{F10}");
  const Bytes before = FileBytes("PAY30.PMT");
  struct Case {
    kit::FileOp op;
    int nth, error;
    const char* line;
  } cases[] = {
      {kit::FileOp::Open, 4, EACCES, "PAY30.PMT: open failed: error 13 (Permission denied)"},
      {kit::FileOp::Read, 2, EIO, "PAY30.PMT: read failed: error 5 (Input/output error)"},
      {kit::FileOp::Open, 5, ENOSPC,
       "PAY30.PMT: create failed: error 28 (No space left on device)"},
      {kit::FileOp::Write, 1, ENOSPC,
       "PAY30.PMT: write failed: error 28 (No space left on device)"},
      {kit::FileOp::Close, 1, EIO, "PAY30.PMT: close failed: error 5 (Input/output error)"},
      {kit::FileOp::Rename, 1, EACCES, "PAY30.PMT: rename failed: error 13 (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    kit::InjectFileFault(c.op, c.nth, c.error);
    ProgramRun& run = runs.emplace_back();
    run.Type(OpenThirty + "{Down}{F5}200{F10}");
    RunResult r = run.Run();
    kit::ClearFileFaults();
    EXPECT_EQ(r.status, kit::FatalFileStatus);
    EXPECT_EQ(r.fatalLine, std::string("orvantis: ") + c.line);
    EXPECT_GE(run.Backend().Stops(), 1);
    EXPECT_EQ(FileBytes("PAY30.PMT"), before);
    for (const auto& entry : std::filesystem::directory_iterator("."))
      EXPECT_EQ(entry.path().string().find("PMT."), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace orv::test
