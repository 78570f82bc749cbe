// The schedule engine as values against the program's procedures: on a table of loans
// (every note, every frequency, double principal, per-payment additional payments) both
// give the same rows, store bytes, totals, note and calendar; and two threads computing
// different loans at once each get their own schedule.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "kit/record_file.h"
#include "loan/analysis.h"
#include "loan/calendar_state.h"
#include "loan/comparison.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/payoff.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_state.h"
#include "support/typed_terms.h"

namespace orv {
namespace {

struct Loan {
  const char* name;
  int note;  // how the schedule ends
  const char* amount;
  const char* rate;
  int perYear, years, months = 0;
  const char* payment = "";  // the text of the payment field
  const char* additional = "0";
  bool doublePrincipal = false;
  int month = 1, day = 1, year = 89;
  const char* extras = "";  // given: per-payment additional payments, "k=amount k=amount"
};

// Every frequency, each way a schedule ends, and the additional payment rules.
const Loan Loans[] = {
    {"monthly worked example", 0, "100000", "10", 12, 30},
    {"annual over a year end", 0, "50000", "8", 1, 20, 0, "", "0", false, 12, 31, 88},
    {"semi-annual", 0, "50000", "8", 2, 15},
    {"every four months", 0, "50000", "8", 3, 15, 4},
    {"quarterly with an additional payment", 3, "75000", "9.5", 4, 25, 0, "", "100"},
    {"every two months", 0, "75000", "9.5", 6, 10, 1},
    {"semi-monthly from the 30th", 2, "120000", "7.25", 24, 30, 0, "", "0", false, 1, 30, 88},
    {"biweekly over leap years", 2, "120000", "7.25", 26, 25, 7, "", "0", false, 2, 29, 88},
    {"weekly at the largest", 0, "100000", "10", 52, 50, 0, "", "0", false, 12, 31, 99},
    {"overpays at the end", 0, "1000", "6", 12, 1},
    {"paid off early", 1, "100", "0.001", 12, 1, 0, "30"},
    {"a larger payment", 1, "100000", "10", 12, 30, 0, "1000"},
    {"payment too low", 2, "100000", "10", 12, 30, 0, "850"},
    {"below the interest", 2, "100000", "10", 26, 30, 0, "100"},
    {"last additional reduced", 3, "100", "0.001", 12, 1, 0, "30", "25"},
    {"last payment adjusted", 4, "100", "0.001", 12, 1, 0, "30", "5"},
    {"double principal", 3, "100000", "10", 12, 30, 0, "", "0", true},
    {"double principal weekly", 4, "90000", "11", 52, 40, 0, "", "0", true, 6, 15, 95},
    {"per payment with -1", 4, "100000", "10", 12, 30, 0, "", "0", false, 1, 1, 89,
     "5=-1 12=250 200=-1"},
    {"per payment finishes early", 4, "250000", "7.5", 26, 30, 0, "", "0", false, 3, 15, 1,
     "1=500 7=-1 300=100000"},
    {"per payment, overpayment covers it", 4, "100", "0.001", 12, 1, 0, "30", "0", false, 1, 1, 89,
     "1=15"},
    {"per payment exactly zero before the term", 0, "100", "0.001", 12, 1, 0, "30", "0", false, 1,
     1, 89, "1=10"},
};

LoanTermsRecord TermsOf(const Loan& loan) {
  LoanTermsRecord t = test::TypedTerms({loan.amount, loan.rate, loan.perYear, loan.years,
                                        loan.months, loan.month, loan.day, loan.year});
  t.AdditionalPayment = *Real48::Parse(loan.additional);
  t.DoublePrincipal = loan.doublePrincipal;
  return t;
}

// The per-payment additional payments, indexed by payment number.
std::vector<Real48> ExtrasOf(const Loan& loan) {
  std::vector<Real48> extras(MaxPayments + 1);
  std::istringstream items(loan.extras);
  for (std::string item; items >> item;) {
    const std::size_t equals = item.find('=');
    extras[std::stoul(item.substr(0, equals))] = *Real48::Parse(item.substr(equals + 1));
  }
  return extras;
}

bool HasExtras(const Loan& loan) {
  return *loan.extras != 0;
}

// The loan's schedule as values.
Schedule ValueSchedule(const Loan& loan, const std::vector<Real48>& extras) {
  const LoanTermsRecord terms = PreparedTerms(TermsOf(loan), ParseReal(loan.payment));
  PaymentPlan plan = PlanOf(terms);
  if (HasExtras(loan)) plan.perPayment = extras;
  return Amortize(terms, plan);
}

// The loan through the program's procedures, as the T and A functions run it.
void ProgramSchedule(const Loan& loan, kit::MemoryRecordFile& store) {
  ResetLoanState();
  LoanTerms = TermsOf(loan);
  MenuLetter = HasExtras(loan) ? 'A' : 'T';
  const std::vector<Real48> extras = ExtrasOf(loan);
  std::copy(extras.begin(), extras.end(), ExtraPayments.begin());
  EnteredPIPaymentText = loan.payment;
  ScheduleStore = &store;
  ComputeSchedule();
  ScheduleStore = nullptr;
  MenuLetter = ' ';
}

ScheduleRecord StoredRecord(kit::MemoryRecordFile& store, int k) {
  ScheduleRecord record;
  store.Seek(k - 1);
  store.Read(record.data());
  return record;
}

TEST(ScheduleValues, MatchTheProgramsProceduresOnEveryKindOfLoan) {
  std::set<int> notes;
  for (const Loan& loan : Loans) {
    SCOPED_TRACE(loan.name);
    const Schedule s = ValueSchedule(loan, ExtrasOf(loan));
    kit::MemoryRecordFile store(ScheduleRecordSize);
    ProgramSchedule(loan, store);

    ASSERT_EQ(s.NumberOfPayments, LoanTerms.NumberOfPayments);
    ASSERT_EQ(s.rows.size(), static_cast<std::size_t>(s.NumberOfPayments));
    for (int k = 1; k <= s.NumberOfPayments; ++k)
      ASSERT_EQ(EncodeEntry(s.rows[static_cast<std::size_t>(k - 1)]), StoredRecord(store, k)) << k;
    EXPECT_EQ(s.TotalInterest.ToBytes(), TotalInterest.ToBytes());
    EXPECT_EQ(s.ScheduleNote, ScheduleNote);
    EXPECT_EQ(s.ScheduleNote, loan.note);
    EXPECT_EQ(s.Balance.ToBytes(), Balance.ToBytes());
    EXPECT_EQ(s.ExtraPaymentMade, ExtraPaymentMade);
    EXPECT_EQ(s.AdditionalPayment.ToBytes(), LoanTerms.AdditionalPayment.ToBytes());
    EXPECT_EQ(s.LastPayMonth(), LastPayMonth);
    EXPECT_EQ(s.LastPayDay(), LastPayDay);
    EXPECT_EQ(s.LastPayFullYear(), LastPayFullYear);
    EXPECT_EQ(s.dates.YearsInSchedule, YearsInSchedule);
    EXPECT_EQ(s.dates.FirstYearChange, FirstYearChange);
    EXPECT_EQ(s.dates.YearStartPayment, YearStartPayment);
    EXPECT_EQ(s.dates.DaysInMonth, DaysInMonth);
    const PreparedLoan p = PrepareLoanOf(TermsOf(loan), ParseReal(loan.payment));
    EXPECT_EQ(p.CompoundFactor.ToBytes(), CompoundFactor.ToBytes());
    EXPECT_EQ(p.PIPayment.ToBytes(), LoanTerms.PIPayment.ToBytes());
    EXPECT_EQ(p.FirstPayFullYear, FirstPayFullYear);
    notes.insert(s.ScheduleNote);
  }
  EXPECT_EQ(notes, (std::set<int>{0, 1, 2, 3, 4}));
}

// A schedule after a longer one keeps the longer one's year starts beyond its own years
// in the program's calendar, as the walk never clears them; the value starts clean.
// The plain walk's ordinary payments against the general walk, which a rate change past
// the last payment forces without changing any figure: every row, total, note, balance
// and date the same, on loans that end every way and start from an earlier total.
TEST(ScheduleValues, PlainWalkMatchesTheGeneralWalk) {
  struct Case {
    const char* amount;
    const char* rate;
    int perYear, years;
    const char* payment = "0";     // 0: computed
    const char* additional = "0";  // the same every payment
    const char* startInterest = "0";
  };
  const Case edges[] = {
      {"100000", "10", 52, 50},
      {"100000", "10", 12, 30, "0", "250"},         // paid off early with additional
      {"100000", "10", 12, 30, "0", "877.57"},      // the additional payment adjusted
      {"100000", "10", 12, 30, "800"},              // too low: a balance remains
      {"100000", "10", 12, 30, "833.33"},           // the payment just below the interest
      {"100000", "10", 12, 30, "90000"},            // overpaid at the first payment
      {"0.01", "0.001", 1, 1},                      // interest rounds to nothing
      {"99999999.99", "99.999", 52, 50},            // the largest figures
      {"5000", "7.5", 26, 3, "0", "0", "1234.56"},  // an earlier total of interest
      {"5000", "7.5", 24, 0, "0", "0.01"},          // no payments at all
  };
  auto check = [](const Case& c, int months, int firstDay) {
    LoanTermsRecord t;
    t.LoanAmount = *Real48::Parse(c.amount);
    t.AnnualRate = *Real48::Parse(c.rate);
    t.PaymentsPerYear = static_cast<std::uint8_t>(c.perYear);
    t.LoanYears = static_cast<std::int16_t>(c.years);
    t.LoanMonths = static_cast<std::int16_t>(months);
    t.FirstPayMonth = 12;
    t.FirstPayDay = static_cast<std::uint8_t>(firstDay);
    t.FirstPayYear = 99;
    t.AdditionalPayment = *Real48::Parse(c.additional);
    const LoanTermsRecord prepared = PreparedTerms(t, *Real48::Parse(c.payment));
    const PaymentPlan plain = PlanOf(prepared);
    const RateChange never[] = {{prepared.NumberOfPayments + 1, t.AnnualRate}};
    PaymentPlan general = plain;
    general.rateChanges = never;
    ScheduleStart start;
    start.TotalInterest = *Real48::Parse(c.startInterest);
    Schedule a, b;
    Amortize(prepared, plain, a, start);
    Amortize(prepared, general, b, start);
    if (a.rows.size() != b.rows.size()) return testing::AssertionFailure() << "row count";
    for (std::size_t k = 0; k < a.rows.size(); ++k)
      if (EncodeEntry(a.rows[k]) != EncodeEntry(b.rows[k]))
        return testing::AssertionFailure() << "row " << k + 1;
    if (a.NumberOfPayments != b.NumberOfPayments || a.ScheduleNote != b.ScheduleNote ||
        a.TotalInterest != b.TotalInterest || a.Balance != b.Balance ||
        a.ExtraPaymentMade != b.ExtraPaymentMade || a.LastPayDay() != b.LastPayDay() ||
        a.dates.YearStartPayment != b.dates.YearStartPayment ||
        a.dates.YearsInSchedule != b.dates.YearsInSchedule || a.periods != b.periods)
      return testing::AssertionFailure() << "totals, note or dates";
    return testing::AssertionSuccess();
  };
  for (const Case& c : edges) EXPECT_TRUE(check(c, c.years == 0 ? 1 : 0, 31)) << c.amount;
  std::mt19937 random(23);
  static const int frequencies[] = {1, 2, 3, 4, 6, 12, 24, 26, 52};
  for (int trial = 0; trial < 300; ++trial) {
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string amount = std::to_string(1 + pick(99999999)) + "." + std::to_string(pick(100));
    const std::string rate = std::to_string(pick(100)) + "." + std::to_string(1 + pick(999));
    const std::string payment = pick(3) == 0 ? std::to_string(pick(20000)) + ".5" : "0";
    const std::string additional = pick(2) == 0 ? std::to_string(pick(3000)) + ".25" : "0";
    const Case c{amount.c_str(), rate.c_str(),    frequencies[pick(9)],
                 pick(51),       payment.c_str(), additional.c_str()};
    // A length of 1 month to 50 years, as the entry checks allow.
    const int months = c.years == 0 ? 1 + pick(12) : c.years == 50 ? 0 : pick(13);
    ASSERT_TRUE(check(c, months, 1 + pick(31))) << trial;
  }
}

TEST(ScheduleValues, StartCleanWhereTheProgramKeepsAnEarlierWalk) {
  kit::MemoryRecordFile store(ScheduleRecordSize);
  ProgramSchedule(Loans[0], store);
  const Loan shortLoan = {"short", 0, "1000", "6", 12, 1};
  LoanTerms = TermsOf(shortLoan);
  ScheduleStore = &store;
  ComputeSchedule();
  ScheduleStore = nullptr;
  const Schedule s = ValueSchedule(shortLoan, {});
  EXPECT_EQ(YearsInSchedule, 1);
  EXPECT_EQ(YearStartPayment[2], 13);
  EXPECT_EQ(s.dates.YearStartPayment[2], 0);
  EXPECT_EQ(EncodeEntry(s.rows.back()), StoredRecord(store, 12));
}

// Two threads, each computing its own loan over and over while the other runs, get the
// same schedule every time as a lone call does.
TEST(ScheduleValues, TwoThreadsEachGetTheirOwnSchedule) {
  const Loan& first = Loans[8];    // weekly at the largest
  const Loan& second = Loans[18];  // per payment with -1
  const std::vector<Real48> noExtras, extras = ExtrasOf(second);
  const Schedule expected[2] = {ValueSchedule(first, noExtras), ValueSchedule(second, extras)};
  bool same[2] = {true, true};
  auto run = [&](int i, const Loan& loan, const std::vector<Real48>& plan) {
    const LoanTermsRecord terms = PreparedTerms(TermsOf(loan), Real48());
    PaymentPlan p = PlanOf(terms);
    if (HasExtras(loan)) p.perPayment = plan;
    Schedule s;
    for (int round = 0; round < 20; ++round) {
      Amortize(terms, p, s);
      same[i] = same[i] && s.NumberOfPayments == expected[i].NumberOfPayments &&
                s.TotalInterest == expected[i].TotalInterest &&
                s.dates.YearStartPayment == expected[i].dates.YearStartPayment;
      for (std::size_t k = 0; same[i] && k < s.rows.size(); ++k)
        same[i] = EncodeEntry(s.rows[k]) == EncodeEntry(expected[i].rows[k]);
    }
  };
  std::thread a(run, 0, std::cref(first), std::cref(noExtras));
  std::thread b(run, 1, std::cref(second), std::cref(extras));
  a.join();
  b.join();
  EXPECT_TRUE(same[0]);
  EXPECT_TRUE(same[1]);
  EXPECT_NE(expected[0].NumberOfPayments, expected[1].NumberOfPayments);
}

// Every other calculation too: a rate solve, a payoff and a table of lengths of one loan in
// one thread while another loan's are computed in the other.
struct Calculations {
  MortgagePart rate;
  PayoffResult payoff;
  ComparisonGrid lengths;
  bool operator==(const Calculations& o) const {
    return rate.terms.AnnualRate == o.rate.terms.AnnualRate && rate.CalcState == o.rate.CalcState &&
           rate.TotalInterest == o.rate.TotalInterest &&
           payoff.PayoffAmount == o.payoff.PayoffAmount &&
           payoff.TotalInterest == o.payoff.TotalInterest && lengths.cells == o.lengths.cells;
  }
};

Calculations Calculate(const LoanTermsRecord& loan) {
  LoanTermsRecord made = loan;
  made.NumberOfPayments = 60;
  return {MortgagePartOf(loan, 'I'), PayoffOf(made), RateTermGrid(loan, 14, {7, 10})};
}

TEST(AnalysisValues, TwoThreadsEachGetTheirOwnResults) {
  LoanTermsRecord loans[2] = {TermsOf(Loans[8]), TermsOf(Loans[19])};
  for (LoanTermsRecord& t : loans) {
    t.PIPayment = PreparedTerms(t, Real48()).PIPayment + Real48(25);
    t.RateIncrement = 0.25_r;
    t.DecrementYears = 5;
  }
  const Calculations expected[2] = {Calculate(loans[0]), Calculate(loans[1])};
  ASSERT_FALSE(expected[0] == expected[1]);
  bool same[2] = {true, true};
  auto run = [&](int i) {
    for (int round = 0; round < 5; ++round) same[i] = same[i] && Calculate(loans[i]) == expected[i];
  };
  std::thread a(run, 0), b(run, 1);
  a.join();
  b.join();
  EXPECT_TRUE(same[0]);
  EXPECT_TRUE(same[1]);
}

}  // namespace
}  // namespace orv
