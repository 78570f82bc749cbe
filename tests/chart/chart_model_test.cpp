// The chart model of whole loans: the balance line follows the schedule payment by
// payment, the years chart has one stacked bar group per calendar year summing the year's
// payments, the axes carry round money and year labels, and nothing falls off the chart
// at any allowed size.
#include "chart/chart_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "chart/chart_ticks.h"
#include "loan/year_totals.h"
#include "support/chart_loans.h"

namespace orv {
namespace {

using test::ChartInputOf;
using test::ChartLoanTerms;

// Lines of one or two points are passed over, so a short segment in the same ink is not taken for
// the curve. The result points into m.lines, so the model must outlive it; it is null when nothing
// matches.
const ChartLine* LineOf(const ChartModel& m, Ink ink) {
  for (const ChartLine& line : m.lines)
    if (line.ink == ink && line.points.size() > 2) return &line;
  return nullptr;
}

// Texts come back in the model's own order, which the tests rely on when they read front() as the
// lowest label and back() as the highest.
std::vector<std::string> TextsWhere(const ChartModel& m,
                                    bool (*pick)(const ChartModel&, const ChartText&)) {
  std::vector<std::string> texts;
  for (const ChartText& t : m.texts)
    if (pick(m, t)) texts.push_back(t.text);
  return texts;
}
// Labels are told apart by place and alignment, not by content: money labels end to the left of
// the plot area.
bool MoneyLabel(const ChartModel& m, const ChartText& t) {
  return t.anchor == Anchor::End && t.at.x < m.left;
}
// The axis name "Payment date" must fail this test, or the year labels would not end at 2018.
bool DateLabel(const ChartModel& m, const ChartText& t) {
  return !t.bold && t.anchor == Anchor::Middle && t.at.y > m.bottom;
}
bool HasText(const ChartModel& m, const std::string& text) {
  return std::any_of(m.texts.begin(), m.texts.end(),
                     [&](const ChartText& t) { return t.text == text; });
}

// The money value of a height on the money axis, from its top tick.
double MoneyAt(const ChartModel& m, double y, double topValue) {
  // y grows downwards, so m.bottom stands for 0 and m.top for topValue; with topValue 100000 a
  // point halfway up reads 50000. This holds only if the top tick lies exactly on m.top.
  return (m.bottom - y) / (m.bottom - m.top) * topValue;
}

// The result is still in whole money units, rounded to two decimals: 87.756 becomes 8775.6, then
// 8776.1, is cut to 8776 and gives 87.76. Adding the half before cutting rounds correctly for
// amounts of zero or more.
double Cents(Real48 v) {
  return static_cast<double>(Trunc(v * 100 + test::R("0.5"))) / 100;
}

TEST(ChartModelTest, BalanceLineHasAPointForEveryPaymentAtItsDateAndBalance) {
  ChartInput input = ChartInputOf({});
  ChartModel m = BuildChart(input, ChartKind::Balance, 900, 540);
  const ChartLine* line = LineOf(m, Ink::Balance);
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->points.size(), 361u);             // the loan amount, then 360 payments
  EXPECT_DOUBLE_EQ(line->points.front().y, m.top);  // 100,000 is the top tick
  EXPECT_DOUBLE_EQ(line->points.front().x, m.left);
  EXPECT_DOUBLE_EQ(line->points.back().y, m.bottom);
  EXPECT_DOUBLE_EQ(line->points.back().x, m.right);
  // Payment 1 falls on January 1, 1989, and payment 360, which is 359 months later, on December 1,
  // 2018.
  const int firstDay = DayNumber(1989, 1, 1), lastDay = DayNumber(2018, 12, 1);
  // The scale is taken from point 1, the first payment, because point 0 is the loan amount and has
  // no payment date to compare.
  const double perDay = (line->points.back().x - line->points[1].x) / (lastDay - firstDay);
  for (std::size_t k = 1; k <= 360; ++k) {
    // Point 0 is the loan amount, so point k belongs to payment k, which is entry k - 1 of the
    // schedule.
    const ScheduleEntry& e = input.payments[k - 1];
    const ChartPoint p = line->points[k];
    EXPECT_NEAR(MoneyAt(m, p.y, 100000), Cents(e.Balance), 1e-6) << "payment " << k;
    // Points are spaced by calendar days, not evenly by payment: January's step is 31 days wide,
    // February's 28 or 29. The schedule counts its years from 1900.
    EXPECT_NEAR(p.x - line->points[1].x,
                (DayNumber(e.Year + 1900, e.Month, e.Day) - firstDay) * perDay, 1e-6)
        << "payment " << k;
  }
}

TEST(ChartModelTest, AxesCarryRoundMoneyYearsTheTitleAndTheirNames) {
  ChartModel m = BuildChart(ChartInputOf({}), ChartKind::Balance, 900, 540);
  EXPECT_EQ(TextsWhere(m, MoneyLabel),
            (std::vector<std::string>{"0", "10,000", "20,000", "30,000", "40,000", "50,000",
                                      "60,000", "70,000", "80,000", "90,000", "100,000"}));
  std::vector<std::string> years = TextsWhere(m, DateLabel);
  EXPECT_EQ(years.front(), "1990");
  EXPECT_EQ(years.back(), "2018");
  // From 1990 to 2018 in steps of 2 makes 28 / 2 + 1 = 15 labels; the first payment year, 1989,
  // gets none.
  EXPECT_EQ(years.size(), 15u);  // every second year
  for (const char* text :
       {"100,000.00 at 10.000 %, 30 years, 12 a year", "Balance", "Payment date"})
    EXPECT_TRUE(HasText(m, text)) << text;
}

TEST(ChartModelTest, YearsChartStacksEachCalendarYearsTotalsOnce) {
  struct Case {
    const char* name;
    ChartLoanTerms loan;
  } const cases[] = {
      {"30 years monthly from January", {}},
      {"50 years weekly from March",
       {.amount = "250000", .rate = "6.5", .years = 50, .perYear = 52, .month = 3}},
      {"1 year monthly from July", {.years = 1, .month = 7}},
      {"yearly", {.years = 10, .perYear = 1}},
  };
  for (const Case& c : cases) {
    ChartInput input = ChartInputOf(c.loan);
    ChartModel m = BuildChart(input, ChartKind::Years, 900, 540);
    std::vector<YearTotal> totals = YearTotalsOf(input.payments);
    std::set<int> barYears;
    // Bars with year 0 belong to no calendar year and must not count as one.
    for (const ChartBar& bar : m.bars)
      if (bar.year != 0) barYears.insert(bar.year);
    // Groups follow calendar years, not loan years: the one-year loan from July has payments in
    // both 1989 and 1990 and so needs two groups.
    ASSERT_EQ(barYears.size(), totals.size()) << c.name;
    // The commas must go first, since stod stops at one and would read "100,000" as 100.
    const double topValue = std::stod([&] {
      std::string t = TextsWhere(m, MoneyLabel).back();
      t.erase(std::remove(t.begin(), t.end(), ','), t.end());
      return t;
    }());
    for (const YearTotal& t : totals) {
      // The smallest y among a year's bars is the top of its stack. Starting from m.bottom makes a
      // year without bars read as 0.
      double top = m.bottom;
      for (const ChartBar& bar : m.bars)
        if (bar.year == t.year + 1900) top = std::min(top, bar.y);
      // Each part is rounded to cents before adding, which can differ from rounding the sum: three
      // parts of 0.004 give 0.00, not 0.01.
      EXPECT_NEAR(MoneyAt(m, top, topValue),
                  Cents(t.interest) + Cents(t.principal) + Cents(t.additional), 1e-6)
          << c.name << ", year " << t.year + 1900;
    }
  }
}

TEST(ChartModelTest, AdditionalPaymentsAddTheDashedBaselineTheSavingAndTheirBars) {
  ChartLoanTerms terms;
  // Payments 1, 13, 25 and so on are the January ones, so each calendar year the shortened
  // schedule still reaches has one additional payment. The count of years further down depends on
  // this.
  for (int k = 1; k <= 360; k += 12) terms.extras[k] = "2000";
  ChartInput input = ChartInputOf(terms);
  input.baseline = ChartInputOf({}).payments;
  // The saving is handed in ready-made; the test checks how it is worded, not how it is worked
  // out.
  input.saving = ChartSaving{test::R("5370.08"), 43};
  ChartModel balance = BuildChart(input, ChartKind::Balance, 900, 540);
  const ChartLine* baseline = LineOf(balance, Ink::Baseline);
  ASSERT_NE(baseline, nullptr);
  EXPECT_TRUE(baseline->dashed);
  EXPECT_EQ(baseline->points.size(), 361u);
  EXPECT_DOUBLE_EQ(baseline->points.back().x, balance.right);  // the longer line sets the dates
  EXPECT_TRUE(HasText(balance, "Without additional payments"));
  EXPECT_TRUE(HasText(balance, "Interest saved 5,370.08, 43 payments sooner"));

  ChartModel years = BuildChart(input, ChartKind::Years, 900, 540);
  EXPECT_TRUE(HasText(years, "Additional payment"));
  std::set<int> withAdditional;
  for (const ChartBar& bar : years.bars)
    if (bar.ink == Ink::Additional && bar.year != 0) withAdditional.insert(bar.year);
  EXPECT_EQ(withAdditional.size(), YearTotalsOf(input.payments).size());

  EXPECT_FALSE(
      HasText(BuildChart(ChartInputOf({}), ChartKind::Years, 900, 540), "Additional payment"));
}

TEST(ChartModelTest, MarksStandAtTheirPaymentsDate) {
  ChartInput input = ChartInputOf({});
  // The schedule has 360 payments, so the mark at 9999 has no date to stand at and must add no
  // line.
  input.marks = {{121, "8.000 %"}, {9999, "beyond the schedule"}};
  ChartModel m = BuildChart(input, ChartKind::Balance, 900, 540);
  const ChartLine* balance = LineOf(m, Ink::Balance);
  std::vector<const ChartLine*> marks;
  // LineOf would not do here: it gives only the first match and skips lines of two points.
  for (const ChartLine& line : m.lines)
    if (line.ink == Ink::Mark) marks.push_back(&line);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_TRUE(marks[0]->dashed);
  // Index 121 is payment 121, January 1999, because point 0 is the loan amount.
  EXPECT_DOUBLE_EQ(marks[0]->points[0].x, balance->points[121].x);
  EXPECT_TRUE(HasText(m, "8.000 %"));
}

TEST(ChartModelTest, ShortSchedulesGetMonthTicks) {
  ChartModel m = BuildChart(ChartInputOf({.years = 1, .month = 7}), ChartKind::Balance, 900, 540);
  std::vector<std::string> labels = TextsWhere(m, DateLabel);
  ASSERT_GE(labels.size(), 4u);
  EXPECT_EQ(labels.front(), "Jul 1989");
}

// The plot area stays a plot at every allowed size (the texts are measured in the cairo
// painter's test).
TEST(ChartModelTest, PlotAreaStaysAtAnyAllowedSize) {
  // The smallest and largest sides are also crossed, since a very flat or very narrow chart
  // squeezes one axis alone.
  const std::pair<double, double> sizes[] = {
      {200, 150}, {900, 540}, {8000, 8000}, {8000, 150}, {200, 8000}};
  ChartInput input = ChartInputOf({});
  for (auto [w, h] : sizes)
    for (ChartKind kind : {ChartKind::Balance, ChartKind::Years}) {
      ChartModel m = BuildChart(input, kind, w, h);
      // At 200 x 150 the plot must stay wider than 66.6 and taller than 37.5.
      EXPECT_GT(m.right - m.left, w / 3) << w << "x" << h;
      EXPECT_GT(m.bottom - m.top, h / 4) << w << "x" << h;
    }
}

TEST(ChartModelTest, LoanTitleNamesTheTerms) {
  struct Case {
    // The cases cover a zero part, which is left out of the title, and the singular forms "1 year"
    // and "1 month".
    int years, months, perYear;
    const char* title;
  } const cases[] = {
      {30, 0, 12, "100,000.00 at 10.000 %, 30 years, 12 a year"},
      {1, 0, 52, "100,000.00 at 10.000 %, 1 year, 52 a year"},
      {0, 6, 12, "100,000.00 at 10.000 %, 6 months, 12 a year"},
      {2, 1, 4, "100,000.00 at 10.000 %, 2 years 1 month, 4 a year"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LoanTitle({test::R("100000"), test::R("10"), c.years, c.months, c.perYear}), c.title);
}

}  // namespace
}  // namespace orv
