// The value engine under what-if plans against the separate exact model, row by row, on
// loans drawn at random from a fixed seed: every way a schedule ends, entered and computed
// payments, constant, doubled and one-off additional payments, rate changes, interest-only
// starts and balloons, alone and together.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "loan/schedule_engine.h"
#include "support/whatif_model.h"

namespace orv {
namespace {

using test::ModelLoan;

struct Drawn {
  ModelLoan model;
  std::string text;  // the loan, for a failure's message
};

// The random draws happen in a fixed order, and a skipped branch takes none. Adding, removing or
// moving one changes every later loan of the run, and with it the count of each note that the test
// checks at its end.
Drawn DrawLoan(std::mt19937& rng) {
  // Gives 0 to n - 1. The n must be at least 1, as a remainder by zero is undefined; the guards
  // further down see to that. A plain remainder also keeps the loans the same with every standard
  // library, which uniform_int_distribution would not.
  auto below = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  auto money = [&](int cents) { return Real48(below(cents) + 1) / Real48(100); };
  ModelLoan l;
  // The + 1 in money rules out zero: the amount runs from 0.01 to 500,000.00.
  l.amount = money(50000000);
  l.rate = Real48(below(20000) + 1) / Real48(1000);
  l.payments = 1 + below(600);
  l.firstYear = 1950 + below(60);
  l.firstMonth = 1 + below(12);
  l.firstDay = 1 + below(28);
  if (below(5) == 0) l.entered = money(1000000);
  // Values 0 and 3 both leave the extra payment as it was, so about half of the loans have no
  // regular one.
  const int extras = below(4);
  if (extras == 1) l.extra = money(100000);
  if (extras == 2) l.extra = -1;
  // At least one payment is left after the interest-only start. A loan of a single payment is kept
  // out, since it would call below(0).
  if (l.payments > 1 && below(2) == 0) l.interestOnly = 1 + below(l.payments - 1);
  // The balloon falls after the interest-only start and before the final payment. With 12 payments
  // and 4 of interest only, below(7) gives 0 to 6, so the balloon is payment 5 to 11.
  if (l.payments - 1 > l.interestOnly && below(3) == 0)
    l.balloon = l.interestOnly + 1 + below(l.payments - 1 - l.interestOnly);
  const int last = l.balloon > 0 ? l.balloon : l.payments;
  // Up to three one-offs, none beyond the balloon. Two draws of the same payment leave one entry,
  // the later. The value is drawn before the payment number, because an assignment evaluates its
  // right side first.
  for (int i = below(4); i > 0; --i)
    l.oneOffs[1 + below(last)] = below(3) == 0 ? -1 : money(5000000);
  // Changes start at payment 2, so the first payment is always at the loan's own rate.
  for (int i = last > 1 ? below(4) : 0; i > 0; --i)
    l.rateChanges[2 + below(last - 1)] = Real48(below(20000) + 1) / Real48(1000);
  std::ostringstream text;
  text << l.amount.ToFixed(2) << " at " << l.rate.ToFixed(3) << " for " << l.payments << " entered "
       << l.entered.ToFixed(2) << " extra " << l.extra.ToFixed(2) << " io " << l.interestOnly
       << " balloon " << l.balloon << " one-offs";
  for (const auto& [k, v] : l.oneOffs) text << " " << k << "=" << v.ToFixed(2);
  text << " rates";
  for (const auto& [k, v] : l.rateChanges) text << " " << k << "=" << v.ToFixed(3);
  return {l, text.str()};
}

// The terms and plan of a model loan (monthly); `perPayment` and `changes` keep the spans.
Schedule AmortizeModelLoan(const ModelLoan& l, std::vector<Real48>& perPayment,
                           std::vector<RateChange>& changes) {
  LoanTermsRecord terms;
  terms.LoanAmount = l.amount;
  terms.AnnualRate = l.rate;
  // 605 would not occur, as the draw ends at 600; 125 payments, for example, become 10 years and 5
  // months.
  terms.LoanYears = static_cast<std::int16_t>(l.payments / 12);
  terms.LoanMonths = static_cast<std::int16_t>(l.payments % 12);
  terms.PaymentsPerYear = 12;
  terms.FirstPayMonth = static_cast<std::uint8_t>(l.firstMonth);
  terms.FirstPayDay = static_cast<std::uint8_t>(l.firstDay);
  terms.FirstPayYear = static_cast<std::uint8_t>(l.firstYear - 1900);
  const LoanTermsRecord prepared = PreparedTerms(terms, l.entered);
  PaymentPlan plan;
  // One-offs need the list by payment; without them the plan carries one constant amount, with -1
  // standing for doubled principal.
  if (l.oneOffs.empty()) {
    plan.additional = l.extra;
    plan.doublePrincipal = l.extra == Real48(-1);
  } else {
    // Indexed by payment number, hence one element more than there are payments. Payments without
    // a one-off keep the regular extra.
    perPayment.assign(static_cast<std::size_t>(l.payments) + 1, l.extra);
    for (const auto& [k, v] : l.oneOffs) perPayment[static_cast<std::size_t>(k)] = v;
    plan.perPayment = perPayment;
  }
  // The vector is reused from loan to loan; changes of the loan before must not stay in it.
  changes.clear();
  for (const auto& [k, v] : l.rateChanges) changes.push_back({k, v});
  plan.rateChanges = changes;
  plan.interestOnly = l.interestOnly;
  plan.balloon = l.balloon;
  plan.paymentEntered = l.entered > 0;
  return Amortize(prepared, plan);
}

TEST(WhatIfEngine, AgreesWithTheModelRowByRow) {
  std::mt19937 rng(2026);
  std::vector<Real48> perPayment;
  std::vector<RateChange> changes;
  int notes[5] = {};
  for (int n = 0; n < 3000; ++n) {
    const Drawn d = DrawLoan(rng);
    const test::ModelSchedule want = test::RunModel(d.model);
    const Schedule got = AmortizeModelLoan(d.model, perPayment, changes);
    // The sizes must agree before the loop below, which indexes the engine's rows by the model's
    // count.
    ASSERT_EQ(got.rows.size(), want.rows.size()) << d.text;
    ASSERT_EQ(got.NumberOfPayments, static_cast<int>(want.rows.size())) << d.text;
    for (std::size_t i = 0; i < want.rows.size(); ++i) {
      const ScheduleEntry& e = got.rows[i];
      const test::ModelRow& r = want.rows[i];
      // Amounts are compared exactly, without a tolerance. The engine counts years from 1900, the
      // model uses the full year.
      ASSERT_TRUE(e.Interest == r.interest && e.Principal == r.principal &&
                  e.Additional == r.additional && e.Balance == r.balance && e.Month == r.month &&
                  e.Day == r.day && 1900 + e.Year == r.year)
          << d.text << ": payment " << r.k;
    }
    ASSERT_EQ(got.TotalInterest, want.totalInterest) << d.text;
    ASSERT_EQ(got.ScheduleNote, want.note) << d.text;
    ASSERT_EQ(got.ExtraPaymentMade, want.extraMade) << d.text;
    ASSERT_EQ(got.balloon, want.balloon) << d.text;
    ASSERT_EQ(got.periods.size(), want.spans.size()) << d.text;
    for (std::size_t i = 0; i < want.spans.size(); ++i)
      ASSERT_EQ(got.periods[i],
                (SchedulePeriod{want.spans[i].from, want.spans[i].rate, want.spans[i].payment}))
          << d.text << ": period " << i;
    // The array has five places, so a new way to end needs a larger array and a longer loop below.
    ++notes[want.note];
  }
  // The draw reaches every way a schedule can end.
  for (int note = 0; note <= 4; ++note) EXPECT_GT(notes[note], 20) << "note " << note;
}

}  // namespace
}  // namespace orv
