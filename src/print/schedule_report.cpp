/*
 * Prints a loan schedule as a summary page followed by the payments, one to a line or two to a
 * line in a left and a right block. The writers put their schedule in Source while they run, and
 * the helpers read it from there. The two schedule writers also reset the shared State, which
 * holds the page number and the running year totals. Payments come one at a time from the
 * schedule's Entry function, are formatted, summed and sent to the printer channel. A stop is
 * noticed only at check points and reaches PrintScheduleCopies through PrintCancelled.
 */
#include "print/schedule_report.h"

#include <algorithm>

#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "print/report_text.h"

namespace orv {

namespace {

// The sums of a year group: interest, principal and additional payment.
struct YearTotals {
  Real48 interest, principal, additional;
  // The balance is not summed; the total lines leave its column empty.
  void Add(const ScheduleEntry& e) {
    interest = interest + e.Interest;
    principal = principal + e.Principal;
    additional = additional + e.Additional;
  }
};

// The state of the schedule being printed.
struct SchedulePrinterState {
  // The number the next page header will print; the header raises it afterwards.
  int pageNumber = 1;
  int yearsPerPage = 1;
  // Years closed on the current page. Only the narrow schedule counts them; the two-up writer
  // finds its page breaks from its loops.
  int yearsOnPage = 0;
  // In the two-up schedule 0 means that no left payment of the current pair has been printed yet.
  int reportYear = 0;  // years since 1900
  YearTotals left, right;
};
// Shared by both schedule writers, so one schedule is printed at a time. Each writer resets it at
// its start, which makes the page numbers begin at 1 again for every copy.
SchedulePrinterState State;

// The schedule being printed.
const ReportedSchedule* Source = nullptr;
// Needs a live PrintingOf, since Source is null until one sets it.
const ReportedSchedule& Printed() {
  return *Source;
}

// Sets the schedule a writer prints for as long as it runs.
class PrintingOf {
 public:
  // Keeps the schedule's address, not a copy, so the schedule must outlive this object. The
  // destructor puts the previous source back, on early returns too.
  explicit PrintingOf(const ReportedSchedule& schedule) : saved_(Source) { Source = &schedule; }
  ~PrintingOf() { Source = saved_; }
  PrintingOf(const PrintingOf&) = delete;
  PrintingOf& operator=(const PrintingOf&) = delete;

 private:
  const ReportedSchedule* saved_;
};

int PaymentsPerYear() {
  return Printed().terms.PaymentsPerYear;
}
// With one payment a year the lines show the year in place of the day, and the year totals are
// left out.
bool Yearly() {
  return PaymentsPerYear() == 1;
}

// A stop at a check point: PrintCancelled is set and the sheet ends with `close`.
bool StoppedAt(std::string_view close) {
  // After true the caller must return at once, because the closing bytes have already ended its
  // sheet.
  if (!ReportShouldStop()) return false;
  PrintCancelled = PrintCancelMark;
  PrintBytes(close);
  return true;
}

// A month's three letters; a month outside 1 .. 12 (a damaged store) prints as blanks.
std::string MonthName(int month) {
  return month >= 1 && month <= 12 ? std::string(MonthNames[month]) : "   ";
}

// "Thr MAR  1, 1989" as the summary writes a payment date.
std::string LongDate(int month, int day, int fullYear) {
  int weekday = DayOfWeek(month, day, fullYear);
  return std::string(DayNames[weekday]) + " " + MonthName(month) + " " + PlainInt(day, 2) + ", " +
         PlainInt(fullYear, 4);
}

std::string ThreeMoney(const YearTotals& t, int width) {
  return Money(t.interest, width) + Money(t.principal, width) + Money(t.additional, width);
}

// A payment's interest, principal, additional payment and balance: the first column
// `first` wide, the others `rest`.
std::string EntryMoney(const ScheduleEntry& e, int first, int rest) {
  return Money(e.Interest, first) + Money(e.Principal, rest) + Money(e.Additional, rest) +
         Money(e.Balance, rest);
}

// ---- Narrow schedule (type 1) ----

void NarrowPageHeader() {
  // The first page sends no form feed, as the summary page before it ended with one.
  if (State.pageNumber != 1) PrintBytes(FormFeed);
  PrintLine();
  PrintLine("  " + ReportDate() + Blanks(14) + "AMORTIZATION  SCHEDULE" + Blanks(20) + "PAGE " +
            PlainInt(State.pageNumber, 3));
  PrintLine();
  PrintLine("  PMT                 INTEREST       PRINCIPAL      ADDITIONAL       REMAINING");
  PrintLine("   #     DATE          PAYMENT        PAYMENT         PAYMENT         BALANCE");
  PrintLine();
  ++State.pageNumber;
  State.yearsOnPage = 0;
}

// The date takes eight characters in both forms, as in "MAR  1  " and "MAR 1989", so the money
// columns do not move.
void NarrowDetailLine(int k, const ScheduleEntry& e) {
  std::string line = Count(k, 5) + "   " + MonthName(e.Month);
  line += Yearly() ? PlainInt(e.Year + 1900, 5) : PlainInt(e.Day, 3) + "  ";
  line += EntryMoney(e, 14, 16);
  PrintLine(line);
}

// The interest total ends in column 9 + 4 + 1 + 16 = 30, the same as in a detail line, 5 + 3 + 8 +
// 14 = 30. Clearing the sums afterwards starts the next year at zero.
void NarrowYearTotal() {
  if (Yearly()) return;
  PrintLine(Blanks(9) + PlainInt(State.reportYear + 1900, 4) + " " + ThreeMoney(State.left, 16));
  State.left = {};
}

// ---- Two-up schedule (types 2 and 3) ----

struct TwoUpLayout {
  // Width of a left half line, printed as blanks when only the right half has a payment. It must
  // follow the widths in HalfLine: wide 5 + 2 + 4 + 4 * 14 = 67, condensed 4 + 1 + 8 + 13 + 3 * 14
  // = 68.
  int leftWidth;
  const char* heading1[2];  // left, right
  const char* heading2[2];
  const char* heading2Yearly[2];
};

const TwoUpLayout WideLayout = {
    67,
    {"  PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING",
     "    PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING"},
    {"   #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE",
     "      #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE"},
    {"   #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE",
     "      #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE"},
};
const TwoUpLayout CondensedLayout = {
    68,
    {" PMT              INTEREST     PRINCIPAL    ADDITIONAL     REMAINING",
     "  PMT              INTEREST     PRINCIPAL    ADDITIONAL     REMAINING"},
    {"  #   DATE         PAYMENT      PAYMENT       PAYMENT       BALANCE",
     "    #   DATE         PAYMENT      PAYMENT       PAYMENT       BALANCE"},
    {"  #    DATE        PAYMENT      PAYMENT       PAYMENT       BALANCE",
     "    #    DATE        PAYMENT      PAYMENT       PAYMENT       BALANCE"},
};

// Set by PrintTwoUpSchedule before its first header; the layout helpers read it through
// Condensed().
int reportType = 2;
bool Condensed() {
  return reportType == 3;
}
const TwoUpLayout& Layout() {
  return Condensed() ? CondensedLayout : WideLayout;
}

void TwoUpPageHeader() {
  const PrinterCodeSet& c = PrinterCodes;
  // Condensed print is ended before the sheet is ejected, and TwoUpPageHeader starts it again for
  // type 3.
  if (State.pageNumber != 1) PrintBytes(c.CondensedEnd + std::string(FormFeed));
  std::string page = "PAGE " + PlainInt(State.pageNumber, 3);
  if (Condensed()) {
    PrintLine(c.CondensedStart);
    // The title has its own print style, so condensed print is ended before it and started again
    // for the page number.
    PrintLine(Blanks(1) + ReportDate() + Blanks(19) + c.CondensedEnd + c.TitleStart +
              "AMORTIZATION  SCHEDULE" + c.TitleEnd + c.CondensedStart + Blanks(21) + page);
  } else {
    PrintLine();
    PrintLine(Blanks(2) + ReportDate() + Blanks(43) + "AMORTIZATION  SCHEDULE" + Blanks(48) + page);
  }
  PrintLine();
  const TwoUpLayout& l = Layout();
  PrintLine(std::string(l.heading1[0]) + l.heading1[1]);
  const char* const* second = Yearly() ? l.heading2Yearly : l.heading2;
  PrintLine(std::string(second[0]) + second[1]);
  PrintLine();
  ++State.pageNumber;
  State.yearsOnPage = 0;
}

// The half line of payment k; the right one is a little wider.
std::string HalfLine(int k, const ScheduleEntry& e, bool right) {
  std::string month = MonthName(e.Month);
  std::string text;
  if (Condensed()) {
    text = PlainInt(k, right ? 5 : 4) + " ";
    text += Yearly() ? month + PlainInt(e.Year + 1900, 5) : month + PlainInt(e.Day, 3) + "  ";
    text += EntryMoney(e, 13, 14);
  } else {
    // The wide form has only four places for the date, so the month is cut to its first letter:
    // March 1 prints as "M  1".
    text = Count(k, right ? 7 : 5) + "  ";
    text += Yearly() ? PlainInt(e.Year + 1900, 4) : month.substr(0, 1) + PlainInt(e.Day, 3);
    text += EntryMoney(e, 14, 14);
  }
  return text;
}

// The totals of a pair of years: the left year's, then the right year's when it had
// payments beside them.
void TwoUpYearTotal(bool rightHadPayments) {
  if (Yearly()) return;
  // Only the left year is recorded; the right one follows from it, because the blocks hold
  // consecutive years. With monthly payments a left year of 1989 stands beside 1989 + 4 = 1993.
  int year = State.reportYear + 1900;
  std::string line = Condensed() ? Blanks(6) + PlainInt(year, 4) + "  " + ThreeMoney(State.left, 14)
                                 : Blanks(7) + PlainInt(year, 4) + ThreeMoney(State.left, 14);
  if (!rightHadPayments)
    line += " ";
  else if (Condensed())
    line +=
        Blanks(21) + PlainInt(year + State.yearsPerPage, 4) + "  " + ThreeMoney(State.right, 14);
  else
    line += Blanks(23) + PlainInt(year + State.yearsPerPage, 4) + ThreeMoney(State.right, 14);
  PrintLine(line);
  State.left = {};
  State.right = {};
}

// The calendar years of the schedule, numbered from 1, with the lines they take in
// their block.
int YearCount() {
  // At least 1, so a schedule with no counted years still has one year, which then takes all its
  // payments.
  return std::max<int>(Printed().YearsInSchedule, 1);
}
// The number of the first payment in a year. Past the last year it gives one more than the last
// payment, so PaymentsInYear needs no special case: with 30 payments and a last year starting at
// 25, 31 - 25 = 6.
int YearStart(int year) {
  if (year <= 1) return 1;
  const ReportedSchedule& s = Printed();
  return year > s.YearsInSchedule ? s.terms.NumberOfPayments + 1 : s.YearStartPayment[year];
}
int PaymentsInYear(int year) {
  return YearStart(year + 1) - YearStart(year);
}
// Lines before the year's payments, which print nothing but are check points: a short
// first year ends where a full one would; a schedule inside one calendar year starts
// after a year's place and one line more.
int LeadLines(int year) {
  // With monthly payments, 10 of them in the first year, this gives 12 - 10 = 2 lines, and 13 when
  // the schedule stays inside one calendar year. The max below keeps the result from going
  // negative when the first year holds more payments than the nominal number.
  if (year != 1) return 0;
  if (Printed().FirstYearChange == 0) return PaymentsPerYear() + 1;
  return std::max(0, PaymentsPerYear() - PaymentsInYear(1));
}
int LinesOfYear(int year) {
  // A year past the end takes no lines, so the left year alone sets the height of its pair.
  return year > YearCount() ? 0 : LeadLines(year) + PaymentsInYear(year);
}
// The payment on line i of a year's place, or 0 when the line holds none of it.
int PaymentOnLine(int year, int i) {
  if (year > YearCount()) return 0;
  int k = i - LeadLines(year);
  return k >= 0 && k < PaymentsInYear(year) ? YearStart(year) + k : 0;
}

void TwoUpLine(int leftYear, int rightYear, int i) {
  int left = PaymentOnLine(leftYear, i);
  int right = PaymentOnLine(rightYear, i);
  std::string line;
  if (left != 0) {
    const ScheduleEntry e = Printed().Entry(left);
    // The first left payment of a pair names the year for the totals; the writer sets it back to 0
    // once they are printed.
    if (State.reportYear == 0) State.reportYear = e.Year;
    line = HalfLine(left, e, false);
    State.left.Add(e);
  } else if (right != 0) {
    // Blanks of a full left half keep the right payment in its own columns.
    line = Blanks(Layout().leftWidth);
  }
  if (right != 0) {
    const ScheduleEntry e = Printed().Entry(right);
    line += HalfLine(right, e, true);
    State.right.Add(e);
  } else if (left != 0) {
    line += " ";
  } else {
    return;  // neither half: nothing is printed
  }
  PrintLine(line);
}

}  // namespace

// With the nominal number of payments in a year, the payments, total line and empty line of these
// years come to at most 56 lines: monthly 4 * (12 + 2) = 56, weekly 52 + 2 = 54. Yearly schedules
// have no total line, so 28 * 2 = 56.
int YearsPerPage(int paymentsPerYear) {
  switch (paymentsPerYear) {
    case 52:
      return 1;
    case 26:
    case 24:
      return 2;
    case 12:
      return 4;
    case 6:
      return 7;
    case 4:
      return 9;
    case 3:
      return 11;
    case 2:
      return 14;
    default:
      return 28;
  }
}

// The terms and results are copied now, but payments are read from the store when asked for, so
// the store must still hold the same schedule while the report prints.
ReportedSchedule ProgramReportedSchedule() {
  return {.terms = LoanTerms,
          .TotalInterest = TotalInterest,
          .FirstPayFullYear = FirstPayFullYear,
          .LastPayMonth = LastPayMonth,
          .LastPayDay = LastPayDay,
          .LastPayFullYear = LastPayFullYear,
          .YearStartPayment = YearStartPayment,
          .YearsInSchedule = YearsInSchedule,
          .FirstYearChange = FirstYearChange,
          .Entry = [](int k) {
            // ReadEntry leaves the payment in the shared CurrentEntry. Entry returns a copy, so
            // reading the right half's payment does not change the left one.
            ReadEntry(k);
            return CurrentEntry;
          }};
}

// Reads the payments in order into memory, which leaves CurrentEntry at the last one. The baseline
// is added only when an extra payment was made.
ChartInput ChartInputOfStore() {
  std::vector<ScheduleEntry> payments;
  payments.reserve(LoanTerms.NumberOfPayments);
  for (int k = 1; k <= LoanTerms.NumberOfPayments; ++k) {
    ReadEntry(k);
    payments.push_back(CurrentEntry);
  }
  ChartInput input = ChartInputOf(LoanTerms, std::move(payments));
  if (ExtraPaymentMade) AddBaseline(input, LoanTerms, TotalInterest);
  return input;
}

ReportedSchedule ReportedScheduleOf(const LoanTermsRecord& terms, const Schedule& schedule) {
  ReportedSchedule r{.terms = terms,
                     .TotalInterest = schedule.TotalInterest,
                     .FirstPayFullYear = static_cast<std::int16_t>(1900 + terms.FirstPayYear),
                     .LastPayMonth = schedule.LastPayMonth(),
                     .LastPayDay = schedule.LastPayDay(),
                     .LastPayFullYear = schedule.LastPayFullYear(),
                     .YearStartPayment = schedule.dates.YearStartPayment,
                     .YearsInSchedule = schedule.dates.YearsInSchedule,
                     .FirstYearChange = schedule.dates.FirstYearChange,
                     .Entry = [&schedule](int k) {
                       // Payments count from 1 and rows from 0, so payment 1 is rows[0].
                       return AsStored(schedule.rows[static_cast<std::size_t>(k - 1)]);
                     }};
  // The writers loop up to this count and Entry indexes the rows with it, so it must come from the
  // computed schedule and not from the terms passed in.
  r.terms.NumberOfPayments = schedule.NumberOfPayments;
  return r;
}

// The temporary schedule lives until the inner call returns, which is as long as Source points to
// it. The three overloads below rely on the same.
void PrintSummaryPage(int type, const std::string& title) {
  PrintSummaryPage(type, title, ProgramReportedSchedule());
}
void PrintNarrowSchedule() {
  PrintNarrowSchedule(ProgramReportedSchedule());
}
void PrintTwoUpSchedule(int type) {
  PrintTwoUpSchedule(type, ProgramReportedSchedule());
}
void PrintScheduleCopies(const ScheduleReportChoice& choice) {
  PrintScheduleCopies(choice, ProgramReportedSchedule());
}

void PrintSummaryPage(int type, const std::string& title, const ReportedSchedule& schedule) {
  const PrintingOf printing(schedule);
  const LoanTermsRecord& t = schedule.terms;
  const PrinterCodeSet& c = PrinterCodes;
  const int I = type == 2 ? 25 : 0;  // the wide page is shifted right
  const std::string margin = Blanks(20 + I);
  PrintEmptyLines(11);
  // Puts the printer in normal width, whatever was printed before.
  PrintBytes(c.CondensedEnd);
  if (type == 3) {
    PrintLine(c.TitleStart + "          AMORTIZATION  SUMMARY");
    PrintLine(c.TitleEnd);
  } else {
    PrintLine(Blanks(30 + I) + "AMORTIZATION  SUMMARY");
    PrintLine();
  }
  PrintLine();
  PrintLine(Blanks(35 + I) + ReportDate());
  PrintEmptyLines(2);
  // The title is cut or padded to 40 characters, then centred on an 80-column line by its length
  // without padding: 20 letters get (80 - 20) / 2 = 30 blanks before them.
  std::string field = title;
  field.resize(40, ' ');
  PrintLine(Blanks((80 - TrimmedLength(field)) / 2 + I) + field);
  PrintEmptyLines(4);
  PrintLine(margin + "Original loan amount   " + DollarMoney(t.LoanAmount));
  PrintEmptyLines(2);
  if (StoppedAt(FormFeed)) return;
  PrintLine(margin + "Interest Rate" + Blanks(21) + FormatReal(t.AnnualRate, 6, 3, ' ') + "%");
  PrintEmptyLines(2);
  PrintLine(margin + "P & I payment" + Blanks(10) + DollarMoney(t.PIPayment));
  PrintEmptyLines(2);
  PrintLine(margin + "Total Interest" + Blanks(9) + DollarMoney(schedule.TotalInterest));
  PrintEmptyLines(2);
  PrintLine(margin + "Number of payments" + Blanks(16) + Count(t.NumberOfPayments, 6));
  PrintEmptyLines(2);
  PrintLine(margin + "First payment" + Blanks(11) +
            LongDate(t.FirstPayMonth, t.FirstPayDay, schedule.FirstPayFullYear));
  PrintEmptyLines(2);
  PrintLine(margin + "Last payment" + Blanks(12) +
            LongDate(schedule.LastPayMonth, schedule.LastPayDay, schedule.LastPayFullYear));
  PrintEmptyLines(3);
  PrintBytes(FormFeed);
  // The sheet has already been ejected, so a stop here sends no closing bytes and only sets
  // PrintCancelled for the copy loop.
  StoppedAt("");
}

void PrintNarrowSchedule(const ReportedSchedule& schedule) {
  const PrintingOf printing(schedule);
  State = {};
  State.yearsPerPage = YearsPerPage(PaymentsPerYear());
  NarrowPageHeader();
  const int n = schedule.terms.NumberOfPayments;
  for (int k = 1; k <= n; ++k) {
    if (StoppedAt(FormFeed)) return;
    const ScheduleEntry e = schedule.Entry(k);
    // Starting from the first payment's own year keeps that payment from closing a year.
    if (k == 1) State.reportYear = e.Year;
    // The old year is closed before the payment is printed or added, so the payment counts towards
    // its own year. With monthly payments the fourth closed year brings a new page.
    if (e.Year > State.reportYear) {
      NarrowYearTotal();
      State.reportYear = e.Year;
      PrintLine();
      if (++State.yearsOnPage == State.yearsPerPage) NarrowPageHeader();
    }
    NarrowDetailLine(k, e);
    if (!Yearly()) State.left.Add(e);
  }
  // No later payment closes the last year, so its totals are printed here.
  NarrowYearTotal();
  PrintBytes(FormFeed);
}

void PrintTwoUpSchedule(int type, const ReportedSchedule& schedule) {
  const PrintingOf printing(schedule);
  reportType = type;
  State = {};
  State.yearsPerPage = YearsPerPage(PaymentsPerYear());
  const std::string close = PrinterCodes.CondensedEnd + std::string(FormFeed);
  const int years = YearCount();
  const int yearsPerPage = State.yearsPerPage;
  // The pair just printed is closed (its totals, an empty line) at the next check point.
  bool closePending = false;
  // Kept from the pair just printed, because leftYear and rightYear have moved on when its totals
  // are written.
  bool rightHadPayments = false;
  TwoUpPageHeader();
  // A page takes two blocks of years. With monthly payments the first has years 1 to 4 on the left
  // and 5 to 8 on the right, and the next starts at year 9.
  for (int first = 1; first <= years; first += 2 * yearsPerPage) {
    for (int j = 0; j < yearsPerPage && first + j <= years; ++j) {
      const int leftYear = first + j, rightYear = leftYear + yearsPerPage;
      const int lines = std::max(LinesOfYear(leftYear), LinesOfYear(rightYear));
      for (int i = 0; i < lines; ++i) {
        // Tested before the pending totals, so a stop between two pairs ends the sheet without
        // them.
        if (StoppedAt(close)) return;
        if (closePending) {
          TwoUpYearTotal(rightHadPayments);
          PrintLine();
          // The totals belong to the old page, so the header of the new one comes after them.
          if (j == 0) TwoUpPageHeader();
          State.reportYear = 0;
          closePending = false;
        }
        TwoUpLine(leftYear, rightYear, i);
      }
      rightHadPayments = rightYear <= years;
      // The last year stands in the left block, so nothing is beside it and no page follows.
      if (leftYear == years) {
        TwoUpYearTotal(rightHadPayments);
        PrintBytes(close);
        return;
      }
      closePending = true;
    }
  }
  // The right block held the last payment: the page ends after its last pair.
  if (StoppedAt(close)) return;
  TwoUpYearTotal(rightHadPayments);
  PrintLine();
  PrintBytes(close);
}

// The writers return nothing, so PrintCancelled is tested after each of them. It is not cleared
// here: a mark left from before would end the run after the first summary page.
void PrintScheduleCopies(const ScheduleReportChoice& choice, const ReportedSchedule& schedule) {
  for (int copy = 1; copy <= choice.copies; ++copy) {
    PrintSummaryPage(choice.type, choice.title, schedule);
    if (PrintCancelled == PrintCancelMark) return;
    if (choice.type == 1)
      PrintNarrowSchedule(schedule);
    else
      PrintTwoUpSchedule(choice.type, schedule);
    if (PrintCancelled == PrintCancelMark) return;
  }
}

}  // namespace orv
