// The schedule engine on a memory store: the payment, every way a schedule can end, the
// additional payment rules, and the stored records. Expected figures come from a separate
// exact model of the 6-byte arithmetic.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "kit/record_file.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"
#include "support/typed_terms.h"

namespace orv {
namespace {

// Amounts are compared as text rounded to two decimals, so a difference below half a cent can pass
// here; the byte comparisons cover that.
std::string Money(Real48 v) {
  return v.ToFixed(2);
}

// Gives two upper-case digits per byte with a space between bytes, so a failed comparison shows
// which byte differs.
std::string Hex(const ScheduleRecord& record) {
  std::string text;
  for (std::uint8_t b : record) {
    // Room for the space, two digits and the terminating zero.
    char part[4];
    std::snprintf(part, sizeof part, "%s%02X", text.empty() ? "" : " ", b);
    text += part;
  }
  return text;
}

// Tests fill this by position, so a new field belongs at the end, or the existing initialisers
// shift to the wrong members.
struct Loan {
  const char* amount;
  const char* rate;
  int perYear;
  int years;
  int months = 0;
  const char* payment = "";  // the text of the payment field
  const char* additional = "0";
  bool doublePrincipal = false;
  std::map<int, const char*> extras = {};  // given: the additional payment schedule runs
  // The year is entered as two digits, as on the form; the default first payment is January 1,
  // 1989.
  int month = 1, day = 1, year = 89;
};

// The engine works on globals: Build fills them, ComputeSchedule reads them and writes the records
// through ScheduleStore, and the tests then read the totals from the globals and the payments from
// the store.
class ScheduleEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLoanState();
    ScheduleStore = &store;
  }
  void TearDown() override {
    // The store is destroyed with the fixture, so the global must not keep pointing at it.
    ScheduleStore = nullptr;
    MenuLetter = ' ';
  }

  // Enters the terms as the forms store them and runs the flows' calculation steps.
  void Build(const Loan& loan) {
    // The loop below sets just the payments listed in extras, so additional payments of an earlier
    // Build must be cleared first. The store is not cleared: its old records stay until they are
    // overwritten.
    ResetLoanState();
    auto& t = LoanTerms;
    // This replaces the whole record, so the additional payment and the double principal flag have
    // to be set after it.
    t = test::TypedTerms({loan.amount, loan.rate, loan.perYear, loan.years, loan.months, loan.month,
                          loan.day, loan.year});
    t.AdditionalPayment = *Real48::Parse(loan.additional);
    t.DoublePrincipal = loan.doublePrincipal;
    // The letter selects the kind of schedule: with 'A' the amounts in ExtraPayments count, with
    // 'T' the same additional payment applies throughout.
    MenuLetter = loan.extras.empty() ? 'T' : 'A';
    for (const auto& [k, v] : loan.extras) ExtraPayments[k] = *Real48::Parse(v);
    EnteredPIPaymentText = loan.payment;
    ComputeSchedule();
  }

  // ReadEntry leaves its result in the global CurrentEntry. Returning a copy lets a test hold two
  // payments at once, such as first and second.
  ScheduleEntry Entry(int k) {
    ReadEntry(k);
    return CurrentEntry;
  }

  ScheduleRecord Record(int k) {
    ScheduleRecord record;
    // Payments count from 1 and records from 0, so payment 360 is record 359.
    store.Seek(k - 1);
    store.Read(record.data());
    return record;
  }

  // Takes a copy of the current schedule's records, which a later Build would overwrite.
  // NumberOfPayments sets the length, because the store may hold older records after it.
  std::vector<ScheduleRecord> Records() {
    std::vector<ScheduleRecord> records;
    for (int k = 1; k <= LoanTerms.NumberOfPayments; ++k) records.push_back(Record(k));
    return records;
  }

  kit::MemoryRecordFile store{ScheduleRecordSize};
};

const Loan WorkedExample = {"100000", "10", 12, 30};

// The figures can be followed by hand: 100000 * 10 / 1200 = 833.33 interest, 877.57 - 833.33 =
// 44.24 principal, 100000 - 44.24 = 99955.76 balance. The second payment starts from that rounded
// balance: 99955.76 / 120 = 832.96.
TEST_F(ScheduleEngineTest, WorkedExample) {
  Build(WorkedExample);
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
  // This comparison is exact, not rounded to cents, so the engine's rate must match a single
  // division by 1200 to the last bit.
  EXPECT_EQ(LoanTerms.PeriodRate, 10 / Real48(1200));
  EXPECT_EQ(Money(LoanTerms.PIPayment), "877.57");
  ScheduleEntry first = Entry(1);
  EXPECT_EQ(Money(first.Interest), "833.33");
  EXPECT_EQ(Money(first.Principal), "44.24");
  EXPECT_EQ(Money(first.Additional), "0.00");
  EXPECT_EQ(Money(first.Balance), "99955.76");
  ScheduleEntry second = Entry(2);
  EXPECT_EQ(Money(second.Interest), "832.96");
  EXPECT_EQ(Money(second.Principal), "44.61");
  EXPECT_EQ(Money(second.Balance), "99911.15");
  EXPECT_EQ(Money(TotalInterest), "215925.20");
  EXPECT_EQ(ScheduleNote, 0);
  EXPECT_EQ(FirstPayFullYear, 1989);
  EXPECT_EQ(LastPayMonth, 12);
  EXPECT_EQ(LastPayDay, 1);
  EXPECT_EQ(LastPayFullYear, 2018);
}

// The records byte for byte: date bytes, then interest, principal, additional and balance.
TEST_F(ScheduleEngineTest, StoresTheRecordsByteForByte) {
  Build(WorkedExample);
  // A record has 3 date bytes and four 6-byte amounts, 27 bytes in all. Comparing bytes catches
  // differences in the low bits that two decimals would hide.
  EXPECT_EQ(Hex(Record(1)),
            "01 01 59 8A 52 B8 1E 55 50 86 60 8F C2 F5 30 00 00 00 00 00 00 91 AE 47 E1 39 43");
  EXPECT_EQ(Hex(Record(2)),
            "02 01 59 8A D7 A3 70 3D 50 86 10 D7 A3 70 32 00 00 00 00 00 00 91 33 33 93 23 43");
  EXPECT_EQ(Hex(Record(360)),
            "0C 01 76 82 00 7C 76 E1 4A 8A CC 6A 99 99 5A 00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(store.RecordCount(), 360);
  EXPECT_EQ(TotalInterest.ToBytes(), (Real48::Bytes{0x92, 0xFF, 0xCC, 0x4C, 0xDD, 0x52}));
}

TEST_F(ScheduleEngineTest, EncodingRoundTripsEveryField) {
  // The values cover a fraction of a cent's binary rounding, a negative amount, a large amount and
  // zero, with a year past 2000 counted from 1900.
  ScheduleEntry entry{12, 31, 149, 0.01_r, -1234.5_r, 99999999.99_r, 0};
  ScheduleRecord record = EncodeEntry(entry);
  ScheduleEntry back = DecodeEntry(record);
  EXPECT_EQ(back.Month, 12);
  EXPECT_EQ(back.Day, 31);
  EXPECT_EQ(back.Year, 149);
  EXPECT_EQ(back.Interest, entry.Interest);
  EXPECT_EQ(back.Principal, entry.Principal);
  EXPECT_EQ(back.Additional, entry.Additional);
  EXPECT_EQ(back.Balance, entry.Balance);
  EXPECT_EQ(EncodeEntry(back), record);
}

struct EndCase {
  const char* name;
  Loan loan;
  // The number of payments made, which the calculation may lower from the term of the loan.
  int payments;
  // 0: ends at the term or on a balance of exactly zero; 1: paid off early without additional
  // payments; 2: a balance remains; 3: the last additional payment is reduced; 4: the last
  // principal is set to the balance.
  int note;
  // The final stored payment.
  const char* interest;
  const char* principal;
  const char* additional;
  const char* totalInterest;
};

// Every way a schedule ends. The small loans run at 0.001 %, where the interest of each
// payment rounds to 0.00, so the balances are whole amounts that are easy to follow.
TEST_F(ScheduleEngineTest, EndsEveryWayWithItsNote) {
  // With payment 30 on a loan of 100, the balances run 70, 40, 10, and a fourth payment of 10
  // gives note 1. With 25 additional, 45 is left after the first payment; the second would overpay
  // by 10, less than 25, so the additional drops to 15 and the note is 3. With 5 additional, the
  // balances are 65 and 30; the third would overpay by 5, which uses up the whole additional
  // payment, so the note is 4.
  const EndCase cases[] = {
      {"rounding leaves a remainder: it moves from interest to principal", WorkedExample, 360, 0,
       "3.17", "874.40", "0.00", "215925.20"},
      {"overpays at the end: principal lowered, interest raised",
       {"1000", "6", 12, 1},
       12,
       0,
       "0.47",
       "85.60",
       "0.00",
       "32.84"},
      {"overpays at the end after an additional payment: the last payment is smaller",
       {"1000", "6", 12, 1, 0, "", "0", false, {{1, "0.01"}}},
       12,
       0,
       "0.43",
       "85.59",
       "0.00",
       "32.80"},
      {"balance exactly zero before the term",
       {"100", "0.001", 12, 1, 0, "30", "0", false, {{1, "10"}}},
       3,
       0,
       "0.00",
       "30.00",
       "0.00",
       "0.00"},
      {"paid off early without additional payments",
       {"100", "0.001", 12, 1, 0, "30"},
       4,
       1,
       "0.00",
       "10.00",
       "0.00",
       "0.00"},
      {"a larger payment finishes a real loan early",
       {"100000", "10", 12, 30, 0, "1000"},
       216,
       1,
       "7.49",
       "898.66",
       "0.00",
       "115906.15"},
      {"payment too low: a balance remains",
       {"100000", "10", 12, 30, 0, "850"},
       360,
       2,
       "522.11",
       "327.89",
       "0.00",
       "268325.22"},
      {"the overpayment is less than the additional payment: it is reduced",
       {"100", "0.001", 12, 1, 0, "30", "25"},
       2,
       3,
       "0.00",
       "30.00",
       "15.00",
       "0.00"},
      {"the overpayment covers the additional payment: the principal is the balance",
       {"100", "0.001", 12, 1, 0, "30", "5"},
       3,
       4,
       "0.00",
       "30.00",
       "0.00",
       "0.00"},
      {"an earlier additional payment, none in the last: the principal is the balance",
       {"100", "0.001", 12, 1, 0, "30", "0", false, {{1, "15"}}},
       3,
       4,
       "0.00",
       "25.00",
       "0.00",
       "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.loan);
    EXPECT_EQ(LoanTerms.NumberOfPayments, c.payments);
    EXPECT_EQ(ScheduleNote, c.note);
    // Build has already lowered NumberOfPayments to the payments made, so this reads the true last
    // one and not an older record.
    ScheduleEntry last = Entry(LoanTerms.NumberOfPayments);
    EXPECT_EQ(Money(last.Interest), c.interest);
    EXPECT_EQ(Money(last.Principal), c.principal);
    EXPECT_EQ(Money(last.Additional), c.additional);
    // Note 2 means that a balance is left. In the other cases it must be exactly zero, not merely
    // print as 0.00.
    if (c.note != 2) {
      EXPECT_TRUE(last.Balance.IsZero());
    }
    EXPECT_EQ(Money(TotalInterest), c.totalInterest);
  }
}

// Without additional payments the last payment is the P and I payment whichever way the
// remainder went, so the interest totals to the payments less the loan.
TEST_F(ScheduleEngineTest, LastPaymentKeepsThePaymentWithoutAdditionalPayments) {
  for (const Loan& loan : {WorkedExample, Loan{"1000", "6", 12, 1}}) {
    Build(loan);
    ScheduleEntry last = Entry(LoanTerms.NumberOfPayments);
    EXPECT_EQ(Money(last.Interest + last.Principal), Money(LoanTerms.PIPayment));
    // For the small loan, 12 * 86.07 - 1000 = 32.84; for the worked example, 360 * 877.57 - 100000
    // = 215925.20.
    EXPECT_EQ(Money(TotalInterest),
              Money(LoanTerms.NumberOfPayments * LoanTerms.PIPayment - LoanTerms.LoanAmount));
  }
}

TEST_F(ScheduleEngineTest, PaymentBelowTheInterestRepaysOneCentEachPeriod) {
  // The first interest would be 833.33, more than the payment of 800. Interest is held to 799.99
  // so that a cent of principal remains: 360 cents bring the balance to 99996.40.
  Build({"100000", "10", 12, 30, 0, "800"});
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
  EXPECT_EQ(ScheduleNote, 2);
  for (int k = 1; k <= 360; ++k) {
    ScheduleEntry e = Entry(k);
    ASSERT_EQ(Money(e.Principal), "0.01") << k;
    ASSERT_EQ(Money(e.Interest), "799.99") << k;
  }
  EXPECT_EQ(Money(Entry(360).Balance), "99996.40");
  EXPECT_EQ(Money(TotalInterest), "287996.40");
}

TEST_F(ScheduleEngineTest, DoublePrincipalPaysEachPrincipalTwice) {
  Build({"100000", "10", 12, 30, 0, "", "0", true});
  EXPECT_EQ(LoanTerms.NumberOfPayments, 181);
  EXPECT_EQ(ScheduleNote, 3);
  // The last payment is left out because its additional payment is cut to the remaining balance:
  // 423.87 against a principal of 866.81.
  for (int k = 1; k < 181; ++k) {
    ScheduleEntry e = Entry(k);
    ASSERT_EQ(e.Additional, e.Principal) << k;
  }
  ScheduleEntry last = Entry(181);
  EXPECT_EQ(Money(last.Principal), "866.81");
  EXPECT_EQ(Money(last.Additional), "423.87");
  EXPECT_EQ(Money(TotalInterest), "108618.70");
  EXPECT_TRUE(ExtraPaymentMade);
}

TEST_F(ScheduleEngineTest, MinusOneDoublesThePrincipalOfThatPaymentOnly) {
  Build(WorkedExample);
  // Must be copied before the next Build, which writes over the same store.
  std::vector<ScheduleRecord> plain = Records();
  Build({"100000", "10", 12, 30, 0, "", "0", false, {{5, "-1"}}});
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(Record(k), plain[k - 1]) << k;
  ScheduleEntry fifth = Entry(5);
  EXPECT_EQ(Money(fifth.Principal), "45.73");
  EXPECT_EQ(fifth.Additional, fifth.Principal);
  EXPECT_TRUE(Entry(6).Additional.IsZero());
  // Principal would normally grow from 45.73 to 46.11; the extra 45.73 repaid saves another 0.38
  // of interest.
  EXPECT_EQ(Money(Entry(6).Principal), "46.49");
  EXPECT_EQ(Money(TotalInterest), "215105.67");
  // The plain run left 874.40 in this record, so 12.21 also shows that the second run still
  // reached payment 360.
  EXPECT_EQ(Money(Entry(360).Principal), "12.21");
}

// Nothing of an earlier schedule with additional payments leaks into the next one: not
// after a fresh start of the function, nor when the form is modified and run again.
TEST_F(ScheduleEngineTest, LaterScheduleBehavesAsTheFirst) {
  Build(WorkedExample);
  const std::vector<ScheduleRecord> first = Records();
  const Real48 firstInterest = TotalInterest;

  Build({"250000", "7.5", 26, 30, 0, "", "0", false, {{1, "500"}, {7, "-1"}}});
  Build(WorkedExample);
  EXPECT_EQ(Records(), first);
  EXPECT_EQ(TotalInterest, firstInterest);
  EXPECT_EQ(ScheduleNote, 0);

  // The typical schedule's "modify" path: the form keeps the terms and its additional
  // payment field is changed from "DBL PRINCIPAL" to blank.
  Build({"100000", "10", 12, 30, 0, "", "0", true});
  // There is no reset on this path. The run before lowered NumberOfPayments to 181, so
  // ComputeSchedule has to derive 360 again from the years and months.
  LoanTerms.DoublePrincipal = false;
  LoanTerms.AdditionalPayment = 0;
  ComputeSchedule();
  EXPECT_EQ(LoanTerms.NumberOfPayments, 360);
  EXPECT_EQ(Records(), first);
  EXPECT_EQ(TotalInterest, firstInterest);
  EXPECT_FALSE(ExtraPaymentMade);
}

TEST_F(ScheduleEngineTest, ShorterScheduleLeavesOlderRecordsBeyondItsEnd) {
  Build(WorkedExample);
  ScheduleRecord older = Record(200);
  Build({"100000", "10", 12, 10});
  EXPECT_EQ(LoanTerms.NumberOfPayments, 120);
  // Payment 200 lies beyond the new end at 120, so code that reads the store must stop at
  // NumberOfPayments and not at the record count.
  EXPECT_EQ(Record(200), older);
}

TEST_F(ScheduleEngineTest, FiftyYearsWeeklyFillsRecordsUpTo2599) {
  Build({"100000", "10", 52, 50, 0, "", "0", false, {}, 12, 31, 99});
  EXPECT_EQ(LoanTerms.NumberOfPayments, 2600);
  EXPECT_EQ(store.RecordCount(), 2600);
  EXPECT_EQ(Money(LoanTerms.PIPayment), "193.62");
  EXPECT_EQ(Money(TotalInterest), "403412.00");
  ScheduleEntry last = Entry(2600);
  EXPECT_TRUE(last.Balance.IsZero());
  EXPECT_EQ(Money(last.Interest), "100.35");
  // After the calculation the calendar still stands on the last payment, so its date must agree
  // with the stored one.
  EXPECT_EQ(last.Month, PaymentCalendar.StepMonth);
  EXPECT_EQ(last.Day, ShownDay());
  EXPECT_EQ(last.Year, 149);  // 2049
  // Payments run from December 31, 1999 into 2049, which touches 51 calendar years although the
  // loan lasts 50.
  EXPECT_EQ(YearsInSchedule, 51);
}

// Two-digit year 27 is 2027 through the century window.
TEST_F(ScheduleEngineTest, CenturyWindowDatesTheSchedule) {
  Build({"100000", "10", 12, 30, 0, "", "0", false, {}, 1, 1, 27});
  EXPECT_EQ(LoanTerms.FirstPayYear, 127);
  EXPECT_EQ(FirstPayFullYear, 2027);
  EXPECT_EQ(Entry(1).Year, 127);
  // Stored years count from 1900, so 156 is 2056: the 360th month from January 2027 is December
  // 2056.
  EXPECT_EQ(Entry(360).Year, 156);
  EXPECT_EQ(LastPayFullYear, 2056);
  EXPECT_EQ(Money(LoanTerms.PIPayment), "877.57");
}

TEST_F(ScheduleEngineTest, PrepareLoanCountsAPartPeriodAsAPayment) {
  struct Case {
    int perYear, years, months, payments;
  };
  // For 26 a year over 2 years 5 months, 52 + 26 * 5 / 12 = 62.83, which rounds up to 63. Exact
  // results are not raised: 4 a year over 1 year 6 months stays at 6.
  const Case cases[] = {{26, 2, 5, 63}, {12, 30, 0, 360}, {52, 50, 0, 2600}, {52, 49, 12, 2600},
                        {1, 0, 1, 1},   {3, 0, 5, 2},     {24, 0, 1, 2},     {4, 1, 6, 6}};
  for (const auto& c : cases) {
    ResetLoanState();
    LoanTerms.LoanAmount = 1000;
    LoanTerms.AnnualRate = 5;
    LoanTerms.PaymentsPerYear = static_cast<std::uint8_t>(c.perYear);
    LoanTerms.LoanYears = static_cast<std::int16_t>(c.years);
    LoanTerms.LoanMonths = static_cast<std::int16_t>(c.months);
    PrepareLoan();
    EXPECT_EQ(LoanTerms.NumberOfPayments, c.payments)
        << c.perYear << " a year, " << c.years << " years " << c.months << " months";
  }
}

TEST_F(ScheduleEngineTest, PrepareLoanComputesThePaymentOnlyForABlankOrZeroField) {
  struct Case {
    const char* text;
    const char* payment;
  };
  // Padding is ignored, an amount typed in is kept even when it differs from the computed 877.57,
  // and a comma between thousands is accepted.
  const Case cases[] = {{"", "877.57"},
                        {"             ", "877.57"},
                        {"         0.00", "877.57"},
                        {"       900.00", "900.00"},
                        {"877.5", "877.50"},
                        {"    1,000.00", "1000.00"}};
  for (const auto& c : cases) {
    Build({"100000", "10", 12, 30, 0, c.text});
    EXPECT_EQ(Money(LoanTerms.PIPayment), c.payment) << "\"" << c.text << "\"";
  }
}

TEST_F(ScheduleEngineTest, ResetClearsTheLoanAndItsArrays) {
  Build({"250000", "7.5", 24, 30, 0, "", "0", false, {{1, "500"}, {7, "-1"}}});
  // The schedule does not set these fields to the values needed here, so they are made nonzero by
  // hand; otherwise the checks after the reset would prove nothing.
  PaymentMonths[3] = 4;
  GridPaging = true;
  LoanTerms.RateIncrement = 1;
  LoanTerms.DecrementMonths = 6;
  ResetLoanState();
  EXPECT_TRUE(LoanTerms.LoanAmount.IsZero());
  EXPECT_EQ(LoanTerms.NumberOfPayments, 0);
  EXPECT_TRUE(ExtraPayments[1].IsZero());
  EXPECT_TRUE(ExtraPayments[7].IsZero());
  EXPECT_EQ(PaymentMonths[3], 0);
  EXPECT_EQ(YearStartPayment[2], 0);
  EXPECT_EQ(YearsInSchedule, 0);
  EXPECT_EQ(PaymentCalendar.StepMonth, 0);
  EXPECT_FALSE(GridPaging);
  EXPECT_FALSE(LoanTerms.DoublePrincipal);
  // February goes back to 29 days, not to zero like the counters above.
  EXPECT_EQ(FebruaryDays, 29);
  EXPECT_TRUE(EnteredPIPaymentText.empty());
  EXPECT_TRUE(LoanTerms.RateIncrement.IsZero());
  EXPECT_EQ(LoanTerms.DecrementMonths, 0);
}

}  // namespace
}  // namespace orv
