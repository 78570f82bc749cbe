// The two-up schedule layouts (types 2 and 3): the placement of every payment by
// calendar year, checked against the fixed-offset rules wherever those place each
// payment exactly once, and on the 26 and 52 a year schedules that those rules garble.
#include "print/schedule_report.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "kit/record_file.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"

namespace orv {
namespace {

struct Loan {
  int perYear, years, months, month, day, year;
  int amount = 100000;
  const char* rate = "10";
};

std::string Describe(const Loan& l) {
  std::ostringstream text;
  text << l.perYear << " a year, " << l.years << " y " << l.months << " m from " << l.month << "/"
       << l.day << "/" << l.year << " at " << l.rate << "%";
  return text.str();
}

class TwoUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "606484800", 1);  // noon, 21 March 1989
    saved = ScheduleStore;
    ScheduleStore = &store;
    PrinterCodes = CodesOfRecord(DefaultPrinterCodeRecord());
  }
  void TearDown() override {
    ScheduleStore = saved;
    ::unsetenv("SOURCE_DATE_EPOCH");
  }

  void Build(const Loan& l) {
    ResetLoanState();
    MenuLetter = 'T';
    LoanTerms.LoanAmount = l.amount;
    LoanTerms.AnnualRate = ParseReal(l.rate);
    LoanTerms.LoanYears = static_cast<std::int16_t>(l.years);
    LoanTerms.LoanMonths = static_cast<std::int16_t>(l.months);
    LoanTerms.PaymentsPerYear = static_cast<std::uint8_t>(l.perYear);
    LoanTerms.FirstPayMonth = static_cast<std::uint8_t>(l.month);
    LoanTerms.FirstPayDay = static_cast<std::uint8_t>(l.day);
    LoanTerms.FirstPayYear = static_cast<std::uint8_t>(YearsSince1900(l.year));
    ComputeSchedule();
  }

  static std::string Print(int type) {
    MemoryPrinter printer;
    ScopedPrinter use(printer);
    PrintCancelled = 0;
    BeginPrintJob();
    PrintTwoUpSchedule(type);
    return printer.bytes;
  }

  kit::MemoryRecordFile store{ScheduleRecordSize};
  kit::RecordFile* saved = nullptr;
};

// ---- The fixed-offset rules, written out step by step as an independent model ----

class FixedOffsetModel {
 public:
  explicit FixedOffsetModel(int type) : type_(type) {}

  std::string Run() {
    const int n = LoanTerms.NumberOfPayments, ppy = LoanTerms.PaymentsPerYear;
    ypp_ = YearsPerPage(ppy);
    Header(true);
    for (;;) {
      ++checks_;
      if (left_ >= 1 && left_ <= n) {
        ReadEntry(left_);
        if (year_ == 0) year_ = CurrentEntry.Year;
        if (CurrentEntry.Year > year_) {
          Total();
          year_ = CurrentEntry.Year;
          out_ += "\r\n";
          if (++yearsOnPage_ == ypp_) {
            if (right_ > n) return out_ + PrinterCodes.CondensedEnd + "\f";
            Header(false);
            left_ = right_;
            right_ = left_ + ypp_ * ppy;
            ReadEntry(left_);
            year_ = CurrentEntry.Year;
          }
        }
        out_ += Half(left_, false);
        placed_.push_back(left_);
        if (ppy != 1) Add(leftSums_);
      } else if (right_ <= n) {
        out_ += std::string(type_ == 3 ? 68 : 67, ' ');
      }
      if (right_ <= n) {
        ReadEntry(right_);
        out_ += Half(right_, true) + "\r\n";
        placed_.push_back(right_);
        if (ppy != 1) Add(rightSums_);
      } else if (ppy == 1 || (leftSums_[0] > 0 && leftSums_[1] > 0)) {
        out_ += " \r\n";
      }
      ++left_;
      ++right_;
      if (left_ > n) {
        Total();
        return out_ + PrinterCodes.CondensedEnd + "\f";
      }
    }
  }

 private:
  static std::string Int(long v, int w) {
    std::string s = std::to_string(v);
    return std::string(w > static_cast<int>(s.size()) ? w - s.size() : 0, ' ') + s;
  }
  static std::string M(Real48 v, int w) { return FormatReal(v, w, 2, ' '); }

  void Header(bool first) {
    const PrinterCodeSet& c = PrinterCodes;
    const int ppy = LoanTerms.PaymentsPerYear;
    if (first) {
      left_ = FirstYearChange - ppy;
      right_ = left_ + ypp_ * ppy;
    } else {
      out_ += c.CondensedEnd + "\f";
    }
    std::string page = "PAGE " + Int(page_, 3) + "\r\n";
    if (type_ == 3) {
      out_ += c.CondensedStart + "\r\n MAR 21, 1989" + std::string(19, ' ') + c.CondensedEnd +
              c.TitleStart + "AMORTIZATION  SCHEDULE" + c.TitleEnd + c.CondensedStart +
              std::string(21, ' ') + page + "\r\n";
      out_ +=
          " PMT              INTEREST     PRINCIPAL    ADDITIONAL     REMAINING"
          "  PMT              INTEREST     PRINCIPAL    ADDITIONAL     REMAINING\r\n";
      out_ += ppy == 1
                  ? "  #    DATE        PAYMENT      PAYMENT       PAYMENT       BALANCE"
                    "    #    DATE        PAYMENT      PAYMENT       PAYMENT       BALANCE\r\n"
                  : "  #   DATE         PAYMENT      PAYMENT       PAYMENT       BALANCE"
                    "    #   DATE         PAYMENT      PAYMENT       PAYMENT       BALANCE\r\n";
    } else {
      out_ += "\r\n  MAR 21, 1989" + std::string(43, ' ') + "AMORTIZATION  SCHEDULE" +
              std::string(48, ' ') + page + "\r\n";
      out_ +=
          "  PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING"
          "    PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING\r\n";
      out_ +=
          "   #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE"
          "      #   DATE       PAYMENT      PAYMENT       PAYMENT       BALANCE\r\n";
    }
    out_ += "\r\n";
    ++page_;
    yearsOnPage_ = 0;
  }

  std::string Half(int k, bool right) const {
    const ScheduleEntry& e = CurrentEntry;
    const bool yearly = LoanTerms.PaymentsPerYear == 1;
    const std::string month(MonthNames[e.Month]);
    if (type_ == 3)
      return Int(k, right ? 5 : 4) + " " +
             (yearly ? month + Int(e.Year + 1900, 5) : month + Int(e.Day, 3) + "  ") +
             M(e.Interest, 13) + M(e.Principal, 14) + M(e.Additional, 14) + M(e.Balance, 14);
    return FormatReal(Real48(k), right ? 7 : 5, 0, ' ') + "  " +
           (yearly ? Int(e.Year + 1900, 4) : month.substr(0, 1) + Int(e.Day, 3)) +
           M(e.Interest, 14) + M(e.Principal, 14) + M(e.Additional, 14) + M(e.Balance, 14);
  }

  void Add(Real48 (&sums)[3]) const {
    sums[0] = sums[0] + CurrentEntry.Interest;
    sums[1] = sums[1] + CurrentEntry.Principal;
    sums[2] = sums[2] + CurrentEntry.Additional;
  }

  void Total() {
    if (LoanTerms.PaymentsPerYear == 1) return;
    const int year = year_ + 1900;
    auto sums = [](Real48(&s)[3]) { return M(s[0], 14) + M(s[1], 14) + M(s[2], 14); };
    out_ += type_ == 3 ? std::string(6, ' ') + Int(year, 4) + "  " + sums(leftSums_)
                       : std::string(7, ' ') + Int(year, 4) + sums(leftSums_);
    if (rightSums_[0].IsZero() && rightSums_[1].IsZero())
      out_ += " \r\n";
    else if (type_ == 3)
      out_ += std::string(21, ' ') + Int(year + ypp_, 4) + "  " + sums(rightSums_) + "\r\n";
    else
      out_ += std::string(23, ' ') + Int(year + ypp_, 4) + sums(rightSums_) + "\r\n";
    for (Real48* s : {leftSums_, rightSums_})
      for (int i = 0; i < 3; ++i) s[i] = Real48();
  }

  int type_;
  int ypp_ = 1, page_ = 1, yearsOnPage_ = 0, year_ = 0, left_ = 0, right_ = 0;
  Real48 leftSums_[3], rightSums_[3];
  std::string out_;
  std::vector<int> placed_;
  int checks_ = 0;

 public:
  // How many times the stop test was asked.
  int Checks() const { return checks_; }
  // True when the run printed payments 1 .. N once each.
  bool PlacedEachOnce() const {
    std::set<int> unique(placed_.begin(), placed_.end());
    return unique.size() == placed_.size() &&
           placed_.size() == static_cast<std::size_t>(LoanTerms.NumberOfPayments) &&
           *unique.begin() == 1;
  }
};

// Payments per year that fit every calendar year exactly, with lengths and starts that
// give short first years, short last years, schedules inside one year, right blocks
// ending mid-page, exactly at a page's end and one payment short of it.
std::vector<Loan> ExactLoans() {
  std::vector<Loan> loans;
  const int perYear[] = {1, 2, 3, 4, 6, 12, 24};
  const int lengths[][2] = {{0, 1}, {0, 7}, {1, 0}, {2, 5}, {8, 0}, {7, 11}, {15, 0}, {30, 0}};
  const int starts[][3] = {{1, 1, 89}, {3, 15, 89}, {12, 31, 99}, {7, 4, 2}};
  for (int ppy : perYear)
    for (const auto& length : lengths)
      for (const auto& start : starts)
        loans.push_back({ppy, length[0], length[1], start[0], start[1], start[2]});
  loans.push_back({12, 28, 0, 2, 28, 90, 50000, "7.5"});
  loans.push_back({12, 16, 0, 1, 1, 89, 99999999, "99.999"});  // asterisk-wide amounts
  loans.push_back({1, 50, 0, 6, 30, 60});
  return loans;
}

int checkPoints = 0;
bool CountCheckPoint() {
  ++checkPoints;
  return false;
}

// The same bytes, and the same check points, so a key pressed while printing is taken
// at the same line.
TEST_F(TwoUpTest, WhereTheFixedOffsetsPlaceEachPaymentOnceTheBytesAreTheirs) {
  SetStopTest(CountCheckPoint);
  int compared = 0;
  for (const Loan& loan : ExactLoans()) {
    SCOPED_TRACE(Describe(loan));
    Build(loan);
    // A lone yearly payment: the fixed offsets print two lines of a blank before it.
    if (loan.perYear == 1 && LoanTerms.NumberOfPayments == 1) continue;
    for (int type : {2, 3}) {
      FixedOffsetModel model(type);
      std::string expected = model.Run();
      // A schedule inside one calendar year, longer than the left block's place before
      // its year, has its last payments printed twice by the fixed offsets.
      if (!model.PlacedEachOnce()) continue;
      checkPoints = 0;
      ASSERT_EQ(Print(type), expected) << "type " << type;
      EXPECT_EQ(checkPoints, model.Checks()) << "type " << type;
      ++compared;
    }
  }
  SetStopTest(nullptr);
  EXPECT_GT(compared, 400);
}

TEST_F(TwoUpTest, LinesWithNeitherHalfAreNotPrinted) {
  // One yearly payment: the fixed offsets would put two lines of a lone blank before it.
  Build({1, 0, 12, 5, 1, 89});
  std::string bytes = Print(3);
  EXPECT_EQ(bytes.find(" \r\n \r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\r\n   1 MAY 1989"), std::string::npos);
}

// The payment numbers of the left and right halves of each printed detail line (0 for
// a missing half), from a type 3 report.
struct DetailLine {
  int left, right;
};
std::vector<DetailLine> DetailLines(const std::string& bytes) {
  std::vector<DetailLine> lines;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    auto letter = [&](std::size_t i) { return i < line.size() && std::isupper(line[i]); };
    if (line.find("PAYMENT") != std::string::npos || !(letter(5) || letter(74))) continue;
    auto number = [](const std::string& text) {
      return text.find_first_not_of(' ') == std::string::npos ? 0 : std::stoi(text);
    };
    lines.push_back({number(line.substr(0, 4)), line.size() > 77 ? number(line.substr(68, 5)) : 0});
  }
  return lines;
}

TEST_F(TwoUpTest, BiweeklyAndWeeklySchedulesPlaceEveryPaymentOnceBesideTheSameDateOfALaterYear) {
  const Loan loans[] = {
      {26, 30, 0, 1, 1, 89}, {52, 30, 0, 1, 1, 89},  {26, 15, 0, 6, 3, 95},
      {52, 0, 6, 1, 1, 89},  {26, 50, 0, 12, 31, 0}, {52, 20, 0, 2, 29, 88},
  };
  for (const Loan& loan : loans) {
    SCOPED_TRACE(Describe(loan));
    Build(loan);
    const int n = LoanTerms.NumberOfPayments;
    const int ypp = YearsPerPage(loan.perYear);
    std::vector<int> seen;
    std::vector<int> lastOfBlock{0, 0};
    for (const DetailLine& d : DetailLines(Print(3))) {
      for (int k : {d.left, d.right}) {
        if (k == 0) continue;
        ASSERT_GE(k, 1);
        ASSERT_LE(k, n);
        seen.push_back(k);
      }
      if (d.left != 0 && d.right != 0) {
        ReadEntry(d.left);
        int leftYear = CurrentEntry.Year;
        ReadEntry(d.right);
        EXPECT_EQ(CurrentEntry.Year, leftYear + ypp) << d.left << " beside " << d.right;
      }
    }
    std::set<int> unique(seen.begin(), seen.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(unique.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(*unique.begin(), 1);
    EXPECT_EQ(*unique.rbegin(), n);
  }
}

TEST_F(TwoUpTest, MarchStartLeavesTheFirstTwoLinesToTheRightBlock) {
  Build({12, 30, 0, 3, 1, 89});
  ASSERT_EQ(FirstYearChange, 11);
  std::vector<DetailLine> lines = DetailLines(Print(3));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0].left, 0);
  EXPECT_EQ(lines[0].right, 47);
  EXPECT_EQ(lines[1].right, 48);
  EXPECT_EQ(lines[2].left, 1);
  EXPECT_EQ(lines[2].right, 49);
}

TEST_F(TwoUpTest, WideLayoutGroupsThousandsInBothColumnsAndCondensedDoesNot) {
  Build({52, 25, 0, 1, 1, 89});
  // Payment numbers of four digits on the left (at the line's start) and on the right.
  std::string wide = Print(2);
  EXPECT_TRUE(std::regex_search(wide, std::regex("\n\\d,\\d{3}  [A-Z]")));
  EXPECT_TRUE(std::regex_search(wide, std::regex("\n.{67}  \\d,\\d{3}  [A-Z]")));
  std::string condensed = Print(3);
  EXPECT_TRUE(std::regex_search(condensed, std::regex("\n\\d{4} [A-Z]{3}")));
  EXPECT_TRUE(std::regex_search(condensed, std::regex("\n.{68} \\d{4} [A-Z]{3}")));
  EXPECT_EQ(condensed.find("1,000"), std::string::npos);
}

int checksBeforeStop = 0;
// The installed stop test: asks to stop at the n-th check point.
bool StopAtCheck() {
  return --checksBeforeStop == 0;
}

class StopTest : public TwoUpTest {
 protected:
  void TearDown() override {
    SetStopTest(nullptr);
    TwoUpTest::TearDown();
  }
  // What the writer sends when asked to stop at its n-th check point.
  static std::string StoppedAt(int n, void (*writer)()) {
    MemoryPrinter printer;
    ScopedPrinter use(printer);
    PrintCancelled = 0;
    checksBeforeStop = n;
    SetStopTest(StopAtCheck);
    BeginPrintJob();
    writer();
    SetStopTest(nullptr);
    EXPECT_EQ(PrintCancelled, PrintCancelMark);
    return printer.bytes;
  }
};

void Summary() {
  PrintSummaryPage(1, std::string(40, ' '));
}
void Narrow() {
  PrintNarrowSchedule();
}
void Condensed() {
  PrintTwoUpSchedule(3);
}

TEST_F(StopTest, EachWriterEndsTheSheetWhereItWasStopped) {
  Build({12, 30, 0, 1, 1, 89});
  const std::string summary = StoppedAt(2, Summary);
  // The last check comes after the page's form feed, the first after the loan amount.
  EXPECT_EQ(summary.back(), '\f');
  EXPECT_EQ(summary.find('\f'), summary.size() - 1);
  const std::string early = StoppedAt(1, Summary);
  EXPECT_TRUE(early.ends_with("$100,000.00\r\n\r\n\r\n\f"));
  // An empty title: 40 blanks, then the title's 40 blanks.
  EXPECT_NE(summary.find("\r\n" + std::string(80, ' ') + "\r\n"), std::string::npos);
  // Before payment 100 and before the line of payment 2 (the second check point).
  EXPECT_TRUE(StoppedAt(100, Narrow).ends_with("0.00       93,236.61\r\n\f"));
  const std::string condensed = StoppedAt(2, Condensed);
  EXPECT_TRUE(
      condensed.ends_with("99,955.76   49 JAN  1         811.69         65.88          0.00 "
                          "    97,336.41\r\n\x12\f"));
}

TEST_F(TwoUpTest, YearlyNarrowScheduleHasNoYearTotalsAndTwentyEightYearsAPage) {
  Build({1, 30, 0, 6, 1, 89});
  MemoryPrinter printer;
  ScopedPrinter use(printer);
  BeginPrintJob();
  PrintNarrowSchedule();
  const std::string& bytes = printer.bytes;
  EXPECT_NE(bytes.find("\r\n    1   JUN 1989"), std::string::npos);
  EXPECT_NE(bytes.find("PAGE   2\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("PAGE   3"), std::string::npos);
  // Page 2 begins with year 29; every payment line is followed by an empty line.
  EXPECT_NE(bytes.find("BALANCE\r\n\r\n   29   JUN 2017"), std::string::npos);
  EXPECT_TRUE(bytes.ends_with("0.00\r\n\f"));
  std::istringstream lines(bytes);
  int payments = 0;
  for (std::string line, previous; std::getline(lines, line); previous = line) {
    if (previous.size() > 8 && previous.substr(8, 3) == "JUN") {
      ++payments;
      EXPECT_TRUE(line == "\r" || line.starts_with("\f")) << previous;
    }
    bool yearTotal = line.starts_with(std::string(9, ' ')) && line.size() > 9 &&
                     std::isdigit(static_cast<unsigned char>(line[9]));
    EXPECT_FALSE(yearTotal) << line;
  }
  EXPECT_EQ(payments, 30);
}

}  // namespace
}  // namespace orv
