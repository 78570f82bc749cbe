// What-if schedules from the command line against a separate exact model of the rules:
// every row, the periods, the balloon, the baseline and the saving, the year totals; the
// headline figures of each case are also written out, as worked out by that model.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "batch/batch_run.h"
#include "support/real_text.h"
#include "support/whatif_model.h"

namespace orv {
namespace {

using test::ModelLoan;
using test::ModelSchedule;
using test::R;

// The JSON carries money as strings with two decimals, so the model's values are compared as text,
// to the cent and with no tolerance.
std::string Money(Real48 v) {
  return v.ToFixed(2);
}

std::string Iso(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// Only -1 turns into D. A zero is written as 0.00, which is a real one-off: it cancels the
// constant extra for its payment.
std::string AmountText(Real48 v) {
  return v == Real48(-1) ? "D" : Money(v);
}

// The command line of a model loan.
std::vector<std::string> ArgsOf(const ModelLoan& l) {
  // The term is split for the two options, so 360 payments become 30 years and 0 months. Rates go
  // out with three decimals; a case with a finer rate would give the program and the model
  // different loans.
  std::vector<std::string> args = {"schedule",
                                   "--amount",
                                   Money(l.amount),
                                   "--rate",
                                   l.rate.ToFixed(3),
                                   "--years",
                                   std::to_string(l.payments / 12),
                                   "--months",
                                   std::to_string(l.payments % 12),
                                   "--per-year",
                                   "12",
                                   "--first",
                                   Iso(l.firstYear, l.firstMonth, l.firstDay)};
  auto add = [&](const std::string& option, const std::string& value) {
    args.push_back(option);
    args.push_back(value);
  };
  if (l.entered > 0) add("--payment", Money(l.entered));
  // --double takes no value, so it is pushed on its own and not through `add`.
  if (l.extra == Real48(-1)) args.push_back("--double");
  if (l.extra > 0) add("--extra", Money(l.extra));
  for (const auto& [k, v] : l.oneOffs) add("--extra-at", std::to_string(k) + "=" + AmountText(v));
  for (const auto& [k, v] : l.rateChanges)
    add("--rate-change", std::to_string(k) + "=" + v.ToFixed(3));
  if (l.interestOnly > 0) add("--interest-only", std::to_string(l.interestOnly));
  if (l.balloon > 0) add("--balloon", std::to_string(l.balloon));
  return args;
}

nlohmann::json RunJson(std::vector<std::string> args) {
  args.push_back("--json");
  const BatchOutcome o = Orvantis(args);
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  // After a failed run the output may not be JSON. The empty object lets the caller fail on its
  // check for rows, where parsing would throw.
  return o.status == 0 ? nlohmann::json::parse(o.out) : nlohmann::json::object();
}

// The JSON of `loan`'s what-if against the model, member by member and row by row.
void ExpectModelFigures(const nlohmann::json& j, const ModelLoan& loan, bool yearly) {
  const ModelSchedule s = test::RunModel(loan);
  ASSERT_TRUE(j.contains("rows"));
  // The sizes must agree before the loop indexes both lists, hence ASSERT.
  ASSERT_EQ(j["rows"].size(), s.rows.size());
  for (std::size_t i = 0; i < s.rows.size(); ++i) {
    const test::ModelRow& r = s.rows[i];
    const nlohmann::json want = {{"k", r.k},
                                 {"date", Iso(r.year, r.month, r.day)},
                                 {"interest", Money(r.interest)},
                                 {"principal", Money(r.principal)},
                                 {"additional", Money(r.additional)},
                                 {"balance", Money(r.balance)}};
    // Stopping at the first differing row keeps the report short, since each balance builds on the
    // one before and the later rows would mostly differ too.
    ASSERT_EQ(j["rows"][i], want) << "payment " << r.k;
  }
  EXPECT_EQ(j["total_interest"], Money(s.totalInterest));
  EXPECT_EQ(j["payments"], s.rows.size());
  EXPECT_EQ(j["note"], s.note);
  // The headline payment is that of the first period that has one. With 24 interest-only payments
  // the first period's payment is null, and the figure comes from the period starting at payment
  // 25.
  nlohmann::json periods = nlohmann::json::array(), payment = nullptr;
  for (const test::ModelSpan& p : s.spans) {
    periods.push_back({{"from", p.from},
                       {"rate", p.rate.ToFixed(3)},
                       {"payment", p.payment ? nlohmann::json(Money(*p.payment)) : nullptr}});
    if (payment.is_null() && p.payment) payment = Money(*p.payment);
  }
  EXPECT_EQ(j["periods"], periods);
  EXPECT_EQ(j["payment"], payment);
  EXPECT_EQ(j["balloon"], s.balloon ? nlohmann::json(Money(*s.balloon)) : nullptr);
  // The saving is shown only when an additional payment was made; otherwise both members are
  // absent, unlike the balloon, which is then null.
  if (s.extraMade) {
    const ModelSchedule b = test::RunModelBaseline(loan);
    const nlohmann::json baseline = {{"total_interest", Money(b.totalInterest)},
                                     {"payments", b.rows.size()}};
    // The row counts are unsigned, so they are cast before the subtraction to keep a negative
    // difference from wrapping.
    const nlohmann::json saved = {
        {"interest", Money(b.totalInterest - s.totalInterest)},
        {"payments", static_cast<int>(b.rows.size()) - static_cast<int>(s.rows.size())}};
    EXPECT_EQ(j["baseline"], baseline);
    EXPECT_EQ(j["saved"], saved);
  } else {
    EXPECT_FALSE(j.contains("baseline"));
    EXPECT_FALSE(j.contains("saved"));
  }
  if (!yearly) {
    EXPECT_FALSE(j.contains("years"));
    return;
  }
  nlohmann::json years = nlohmann::json::array();
  for (const test::ModelYear& y : s.Years())
    years.push_back({{"year", y.year},
                     {"payments", y.payments},
                     {"interest", Money(y.interest)},
                     {"principal", Money(y.principal)},
                     {"additional", Money(y.additional)},
                     {"balance", Money(y.balance)}});
  EXPECT_EQ(j["years"], years);
}

// 200,000.00 at 5.5 % over 30 years, monthly from 1 January 2027: 1,135.58 a month.
ModelLoan Home() {
  return {.amount = 200000, .rate = R("5.5"), .payments = 360, .firstYear = 2027};
}

// The loan is taken by value, so each case alters its own copy. A plain function pointer is enough
// because the lambdas capture nothing.
ModelLoan With(ModelLoan l, void (*change)(ModelLoan&)) {
  change(l);
  return l;
}

struct WhatIf {
  const char* name;
  ModelLoan loan;
  // The headline figures, as the model works them out.
  const char* totalInterest;
  int payments;
  int note;
  const char* balloon = nullptr;
  // Null means the saving is not checked against a written figure; ExpectModelFigures still checks
  // it, or its absence.
  const char* interestSaved = nullptr;
  int fewerPayments = 0;
};

const WhatIf WhatIfs[] = {
    {"RateReset",
     With(Home(),
          [](ModelLoan& l) {
            // Payment 61 falls on 1 January 2032. The payment is worked out anew over the 300
            // left, so the loan still ends at 360.
            l.rateChanges = {{61, R("7.25")}};
          }),
     "269120.80", 360, 0},
    {"TwoResets",
     With(Home(),
          [](ModelLoan& l) {
            l.rateChanges = {{61, R("7.25")}, {85, R("6.5")}};
          }),
     "246107.92", 360, 0},
    {"InterestOnlyThenAmortizing", With(Home(), [](ModelLoan& l) { l.interestOnly = 24; }),
     "214424.56", 360, 0},
    {"RateChangeInsideInterestOnly",
     With(Home(),
          [](ModelLoan& l) {
            l.interestOnly = 24;
            // The change falls inside the interest-only start, so the monthly interest drops from
            // 916.67 to 666.67 at payment 13, before any principal is due.
            l.rateChanges = {{13, R("4")}};
          }),
     "151781.20", 360, 0},
    {"Balloon", With(Home(), [](ModelLoan& l) { l.balloon = 84; }), "73020.31", 84, 0, "177631.59"},
    {"BalloonAfterRateChange",
     With(Home(),
          [](ModelLoan& l) {
            l.rateChanges = {{61, R("7.25")}};
            l.balloon = 84;
          }),
     "79486.88", 84, 0, "179273.20"},
    {"BalloonPaidOffBeforeIt",
     With(Home(),
          [](ModelLoan& l) {
            // The one-off is more than is still owed, so the loan ends at payment 60 and no
            // balloon falls due. The baseline keeps the balloon: 73,020.31 - 53,055.89 = 19,964.42
            // and 84 - 60 = 24.
            l.oneOffs = {{60, 190000}};
            l.balloon = 84;
          }),
     "53055.89", 60, 3, nullptr, "19964.42", 24},
    {"OneOffEndsTheLoanWithNote3",
     With(Home(),
          [](ModelLoan& l) {
            l.oneOffs = {{120, 180000}};
          }),
     "101351.24", 120, 3, nullptr, "107457.56", 240},
    {"OneOffsEndTheLoanWithNote4",
     With(Home(),
          [](ModelLoan& l) {
            // Here the one-off leaves a remainder, which regular payments clear at payment 134, so
            // 360 - 134 = 226 are saved.
            l.oneOffs = {{120, 150000}};
          }),
     "101865.92", 134, 4, nullptr, "106942.88", 226},
    {"OneOffEndsTheLoanInsideInterestOnly",
     With(Home(),
          [](ModelLoan& l) {
            l.interestOnly = 24;
            // Nothing has been repaid by payment 10, so it takes the full loan amount, the largest
            // one-off allowed, to end the loan.
            l.oneOffs = {{10, 200000}};
          }),
     nullptr, 0, 0},
    {"OneOffOnTheLastPayment",
     {.amount = 100000, .rate = 10, .payments = 360, .oneOffs = {{360, 100}}},
     "215929.32",
     360,
     0,
     nullptr,
     "-4.12",
     0},
    {"DoublePrincipalDuringInterestOnly",
     With(Home(),
          [](ModelLoan& l) {
            l.interestOnly = 24;
            // Payment 5 has no principal to double, so its D adds nothing; the saving comes from
            // payments 6 and 30.
            l.oneOffs = {{5, -1}, {6, 1000}, {30, -1}};
          }),
     "212480.23", 360, 0, nullptr, "1944.33", 0},
    {"SavingOfTwoOneOffs",
     With(Home(),
          [](ModelLoan& l) {
            l.oneOffs = {{12, 5000}, {24, 5000}};
          }),
     "175005.80", 322, 4, nullptr, "33803.00", 38},
    {"OneOffBeforeAResetLowersThePayment",
     With(Home(),
          [](ModelLoan& l) {
            l.oneOffs = {{12, 5000}};
            // The reset spreads the lower balance over the same 300 payments, so interest is saved
            // but no payments: 269,120.80 - 260,617.80 = 8,503.00.
            l.rateChanges = {{61, R("7.25")}};
          }),
     "260617.80", 360, 0, nullptr, "8503.00", 0},
    {"EnteredPaymentStaysThroughAReset",
     With(Home(),
          [](ModelLoan& l) {
            // An entered payment is not worked out anew at the reset. The loan ends early at 232,
            // yet no saving is shown, because a larger regular payment is not an additional one.
            l.entered = 1500;
            l.rateChanges = {{61, R("7.25")}};
          }),
     "147002.82", 232, 1},
    {"OneOffsReplaceTheConstantExtra",
     With(Home(),
          [](ModelLoan& l) {
            l.extra = 100;
            // The zero drops the constant 100 for payment 3, and D puts the principal in its place
            // for payment 4.
            l.oneOffs = {{3, 0}, {4, -1}};
            l.rateChanges = {{25, R("6")}};
          }),
     nullptr, 0, 0},
    {"OneOffsReplaceDoublePrincipal",
     With(Home(),
          [](ModelLoan& l) {
            l.extra = -1;
            l.oneOffs = {{2, 0}, {3, 250}};
          }),
     nullptr, 0, 0},
};

// GoogleTest finds this by overload and prints the name of a failing case in place of its raw
// bytes.
void PrintTo(const WhatIf& w, std::ostream* os) {
  *os << w.name;
}

class WhatIfSchedule : public ::testing::TestWithParam<WhatIf> {};

TEST_P(WhatIfSchedule, MatchesTheModel) {
  const WhatIf& w = GetParam();
  const nlohmann::json j = RunJson(ArgsOf(w.loan));
  ExpectModelFigures(j, w.loan, false);
  if (w.totalInterest == nullptr) return;  // figures left to the model
  EXPECT_EQ(j["total_interest"], w.totalInterest);
  EXPECT_EQ(j["payments"], w.payments);
  EXPECT_EQ(j["note"], w.note);
  EXPECT_EQ(j["balloon"], w.balloon ? nlohmann::json(w.balloon) : nullptr);
  // `saved` is missing when no extra was made, and `j` is const, so a missing member must not be
  // read.
  if (w.interestSaved != nullptr) {
    EXPECT_EQ(j["saved"]["interest"], w.interestSaved);
    EXPECT_EQ(j["saved"]["payments"], w.fewerPayments);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WhatIfSchedule, ::testing::ValuesIn(WhatIfs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WhatIfScheduleYears, YearTotalsSumEachCalendarYear) {
  // Starting in July puts six payments in 2027. The one-offs at payments 6 and 7 fall in December
  // and January, on either side of the year's end, and the new rate starts with payment 19, in
  // January 2029.
  ModelLoan loan = With(Home(), [](ModelLoan& l) {
    l.firstMonth = 7;
    l.oneOffs = {{6, 5000}, {7, -1}};
    l.rateChanges = {{19, R("6.125")}};
  });
  std::vector<std::string> args = ArgsOf(loan);
  args.push_back("--yearly");
  ExpectModelFigures(RunJson(args), loan, true);
}

}  // namespace
}  // namespace orv
