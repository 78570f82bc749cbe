/*
 * Lays a chart out as plain lines, bars and texts, with y growing downwards, so that a painter
 * only has to draw them. Build works from top to bottom: the title and the legend each give the y
 * below them, and Frame makes the rest into the plot area with its money axis. Only then can the
 * balance lines or year bars be placed, since they need the plot's edges and the top tick. Money
 * stays in whole cents and dates in day numbers until MoneyY and DayX map them to coordinates.
 */
#include "chart/chart_model.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_ticks.h"
#include "loan/year_totals.h"

namespace orv {

namespace {

// Labels are placed by an estimate of their width: in the sans-serif fonts of the
// painters a digit is about 0.64 of the font size wide, other characters of short words
// about 0.56 on average.
double TextWidth(const std::string& text, double size) {
  // Counts bytes, so a UTF-8 letter of two bytes counts twice. "2026" at size 13 gives 4 * 0.64 *
  // 13 = 33.28.
  double width = 0;
  for (char c : text) width += c >= '0' && c <= '9' ? 0.64 : 0.56;
  return width * size;
}

// Whole cents of a money value, rounded to the nearest cent.
std::int64_t Cents(Real48 value) {
  static const Real48 half = 0.5_r;
  Real48 scaled = value * 100;
  // Negative values are rounded by their magnitude: -1.236 becomes 123.6 + 0.5, cut to 124, and so
  // -124.
  return scaled.IsNegative() ? -Trunc(half - scaled) : Trunc(scaled + half);
}

std::string CountText(int n, const char* one, const char* many) {
  return NumberText(Real48(n), 0) + " " + (n == 1 ? one : many);
}

// Entries count their years from 1900, so 126 stands for 2026.
int DayOf(const ScheduleEntry& e) {
  return DayNumber(e.Year + 1900, e.Month, e.Day);
}

// The texts, lines and bars of one chart as they are laid out.
class ChartBuilder {
 public:
  ChartBuilder(const ChartInput& input, ChartKind kind, double width, double height)
      : input_(input), kind_(kind) {
    m_.width = width;
    m_.height = height;
    // The unit of the whole layout: 13 at 900 by 540, scaled by the tighter side and held within 8
    // to 64. At 1800 by 540 the height decides and it stays 13.
    em_ = std::clamp(std::min(width / 900, height / 540) * 13, 8.0, 64.0);
    margin_ = 0.8 * em_;
  }

  ChartModel Build() {
    double y = Title();
    y = Legend(y);
    Frame(y);
    if (kind_ == ChartKind::Balance)
      BalanceChart();
    else
      YearsChart();
    // The model is moved out, so a builder serves for one Build.
    return std::move(m_);
  }

 private:
  void Text(std::string text, double x, double y, Anchor anchor, double size, bool bold = false) {
    m_.texts.push_back({std::move(text), {x, y}, anchor, size, bold});
  }
  void Line(Ink ink, double width, std::vector<ChartPoint> points, bool dashed = false) {
    m_.lines.push_back({ink, width, dashed, std::move(points)});
  }
  double SeriesWidth() const { return std::max(1.5, 0.2 * em_); }

  // The title on top, made smaller when it would not fit the width. Gives the y below it.
  double Title() {
    std::string title = input_.title.empty() ? LoanTitle(input_.loan) : input_.title;
    double size = 1.3 * em_;
    double room = m_.width - 2 * margin_;
    // The estimated width grows in proportion to the size, so one step is enough to make the title
    // fit. The size stops shrinking at 1.
    if (TextWidth(title, size) > room) size = std::max(size * room / TextWidth(title, size), 1.0);
    Text(title, m_.width / 2, margin_ + size, Anchor::Middle, size, true);
    return margin_ + size + 0.6 * em_;
  }

  struct Key {
    enum { Solid, Dashed, Swatch, None } sample;
    Ink ink;
    std::string text;
  };

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    if (kind_ == ChartKind::Balance) {
      keys.push_back({Key::Solid, Ink::Balance, "Balance"});
      if (!input_.baseline.empty())
        keys.push_back({Key::Dashed, Ink::Baseline, "Without additional payments"});
      if (input_.saving) {
        std::string text = "Interest saved " + NumberText(input_.saving->interest, 2);
        if (input_.saving->payments != 0)
          text += ", " + CountText(input_.saving->payments, "payment", "payments") + " sooner";
        keys.push_back({Key::None, Ink::Text, text});
      }
      return keys;
    }
    keys.push_back({Key::Swatch, Ink::Interest, "Interest"});
    keys.push_back({Key::Swatch, Ink::Principal, "Principal"});
    // One additional payment is enough for the entry; stopping there keeps it from being added
    // again.
    for (const ScheduleEntry& e : input_.payments)
      if (!e.Additional.IsZero()) {
        keys.push_back({Key::Swatch, Ink::Additional, "Additional payment"});
        break;
      }
    return keys;
  }

  // The legend, its entries side by side in rows from the left. Gives the y below it.
  // An entry wider than a whole row gets a smaller text.
  double Legend(double top) {
    const double row = 1.5 * em_, sample = 2 * em_, gap = 0.4 * em_, spacing = 1.2 * em_;
    const double room = m_.width - 2 * margin_;
    double x = margin_, baseline = top + em_;
    for (const Key& key : Keys()) {
      const double samplePart = key.sample == Key::None ? 0 : sample + gap;
      double size = em_;
      // The sample keeps its width; only the text shrinks, into what the sample leaves of the row.
      if (samplePart + TextWidth(key.text, size) > room)
        size = std::max(size * (room - samplePart) / TextWidth(key.text, size), 1.0);
      double width = samplePart + TextWidth(key.text, size);
      // The first entry of a row stays where it is even when it is too wide, or an empty row would
      // come before it.
      if (x > margin_ && x + width > m_.width - margin_) {
        x = margin_;
        baseline += row;
      }
      double middle = baseline - 0.35 * em_;
      if (key.sample == Key::Swatch) {
        double side = 0.9 * em_;
        m_.bars.push_back({key.ink, x + (sample - side) / 2, middle - side / 2, side, side});
      } else if (key.sample != Key::None) {
        Line(key.ink, SeriesWidth(), {{x, middle}, {x + sample, middle}},
             key.sample == Key::Dashed);
      }
      Text(key.text, x + samplePart, baseline, Anchor::Start, size);
      x += width + spacing;
    }
    return baseline + 0.5 * em_;
  }

  // The plot area below `top`, with room for the money labels on the left and the dates
  // below; the money axis and its grid.
  void Frame(double top) {
    const bool balance = kind_ == ChartKind::Balance;
    Text(balance ? "Balance" : "Paid in the year", margin_, top + em_, Anchor::Start, em_, true);
    m_.top = top + 2 * em_;
    m_.bottom = m_.height - margin_ - 2.8 * em_;
    // A very low chart still gets a plot one em high, so MoneyY has a height to spread the values
    // over.
    m_.bottom = std::max(m_.bottom, m_.top + em_);
    // One tick for each 2.2 em of height, but at least two: 440 units at em 13 give 440 / 28.6,
    // cut to 15.
    int most = std::max(2, static_cast<int>((m_.bottom - m_.top) / (2.2 * em_)));
    money_ = MoneyTicksFor(MaxCents(), most);
    // The ticks have to be chosen before the left edge, which moves right to make room for the
    // widest label.
    double labelWidth = 0;
    for (std::int64_t v : money_.values)
      labelWidth = std::max(labelWidth, TextWidth(MoneyTickText(v, money_.step), em_));
    m_.left = margin_ + labelWidth + 0.9 * em_;
    // Room for half a date label beyond the last tick.
    const double half = TextWidth(MonthTicks() ? "Mmm 0000" : "0000", em_) / 2;
    m_.right = std::max(m_.width - margin_ - half, m_.left + em_);
    Text(balance ? "Payment date" : "Calendar year", (m_.left + m_.right) / 2,
         m_.bottom + 2.8 * em_, Anchor::Middle, em_, true);
    for (std::int64_t v : money_.values) {
      double y = MoneyY(v);
      // Zero lies on the bottom of the plot, where Axes draws its line.
      if (v != 0) m_.grid.push_back({Ink::Grid, 1, false, {{m_.left, y}, {m_.right, y}}});
      Line(Ink::Axis, 1, {{m_.left - 0.4 * em_, y}, {m_.left, y}});
      Text(MoneyTickText(v, money_.step), m_.left - 0.5 * em_, y + 0.35 * em_, Anchor::End, em_);
    }
  }

  // Also called alone when there are no payments, so an empty chart still shows its frame.
  void Axes() {
    Line(Ink::Axis, 1, {{m_.left, m_.top}, {m_.left, m_.bottom}, {m_.right, m_.bottom}});
  }

  std::int64_t MaxCents() const {
    std::int64_t most = 0;
    if (kind_ == ChartKind::Balance) {
      // The balance line starts at the loan amount, so the scale has to reach it even when the
      // later balances are lower. The baseline counts too, as both lines share one scale.
      most = Cents(input_.loan.amount);
      for (const auto* rows : {&input_.payments, &input_.baseline})
        for (const ScheduleEntry& e : *rows) most = std::max(most, Cents(e.Balance));
      return most;
    }
    for (const YearTotal& t : YearTotalsOf(input_.payments))
      most = std::max(most, Cents(t.interest) + Cents(t.principal) + Cents(t.additional));
    return most;
  }

  // Zero is the bottom of the plot and the last tick its top. With a last tick of 200,000 cents
  // and a plot from y 100 to 500, 50,000 cents land at 500 - 0.25 * 400 = 400.
  double MoneyY(std::int64_t cents) const {
    double top = static_cast<double>(money_.values.back());
    return m_.bottom - static_cast<double>(cents) / top * (m_.bottom - m_.top);
  }

  // ---- balance ----

  // The first day of the line: one payment period before the first payment, where the
  // balance is the loan amount.
  int StartDay() const {
    // Needs at least one payment. The distance between the first two is the period; a single
    // payment leaves only the yearly count, where 12 a year gives 365.25 / 12, rounded to 30 days.
    // At least one day is taken off, so the line starts before the first payment.
    const auto& p = input_.payments;
    int first = DayOf(p.front());
    int period = p.size() > 1 ? DayOf(p[1]) - first
                              : static_cast<int>(std::lround(365.25 / input_.loan.perYear));
    return first - std::max(period, 1);
  }

  // Uses start_ and end_, so BalanceChart sets both before ticks, marks or points ask for an x.
  double DayX(int day) const {
    return m_.left + (day - start_) / static_cast<double>(end_ - start_) * (m_.right - m_.left);
  }

  void BalanceChart() {
    if (input_.payments.empty()) return Axes();
    start_ = StartDay();
    end_ = DayOf(input_.payments.back());
    // A baseline that runs longer stretches the date axis, so both lines fit.
    if (!input_.baseline.empty()) end_ = std::max(end_, DayOf(input_.baseline.back()));
    DateTicks();
    Axes();
    for (const ChartMark& mark : input_.marks) Mark(mark);
    // Added before the balance, so a painter going through the lines in order puts the solid line
    // over the dashed one where they meet.
    if (!input_.baseline.empty())
      Line(Ink::Baseline, SeriesWidth() * 0.8, BalancePoints(input_.baseline), true);
    Line(Ink::Balance, SeriesWidth(), BalancePoints(input_.payments));
  }

  std::vector<ChartPoint> BalancePoints(const std::vector<ScheduleEntry>& rows) const {
    std::vector<ChartPoint> points;
    // One point more than rows: the loan amount on the start day comes before the balances after
    // each payment.
    points.reserve(rows.size() + 1);
    points.push_back({DayX(start_), MoneyY(Cents(input_.loan.amount))});
    for (const ScheduleEntry& e : rows)
      points.push_back({DayX(DayOf(e)), MoneyY(Cents(e.Balance))});
    return points;
  }

  void Mark(const ChartMark& mark) {
    // A mark outside the schedule is dropped. Payments count from 1, rows from 0.
    if (mark.payment < 1 || mark.payment > static_cast<int>(input_.payments.size())) return;
    double x = DayX(DayOf(input_.payments[mark.payment - 1]));
    Line(Ink::Mark, 1, {{x, m_.top}, {x, m_.bottom}}, true);
    // The label right of its mark, or left of it where it would run past the plot.
    const double size = 0.85 * em_, gap = 0.3 * em_;
    if (x + gap + TextWidth(mark.label, size) <= m_.right)
      Text(mark.label, x + gap, m_.top + 0.9 * em_, Anchor::Start, size);
    else
      Text(mark.label, x - gap, m_.top + 0.9 * em_, Anchor::End, size);
  }

  void XTick(double x, std::string label) {
    m_.grid.push_back({Ink::Grid, 1, false, {{x, m_.top}, {x, m_.bottom}}});
    Line(Ink::Axis, 1, {{x, m_.bottom}, {x, m_.bottom + 0.4 * em_}});
    Text(std::move(label), x, m_.bottom + 1.4 * em_, Anchor::Middle, em_);
  }

  // The balance of a schedule shorter than about two years gets month ticks.
  bool MonthTicks() const {
    // Frame asks this before start_ and end_ are set, so the span is worked out from the payments.
    // DateTicks asks again and must get the same answer, or the room kept for the labels would not
    // match them.
    return kind_ == ChartKind::Balance && !input_.payments.empty() &&
           DayOf(input_.payments.back()) - StartDay() < 700 &&
           (input_.baseline.empty() || DayOf(input_.baseline.back()) - StartDay() < 700);
  }

  // Year ticks on the first of January; months for a schedule shorter than two years.
  void DateTicks() {
    const double perDay = (m_.right - m_.left) / (end_ - start_);
    // The line starts one period before the first payment, which may be in the year before. Ticks
    // outside start_ to end_ are dropped below.
    const int firstYear = 1900 + input_.payments.front().Year - 1;
    int lastYear = 1900 + input_.payments.back().Year;
    if (!input_.baseline.empty()) lastYear = std::max(lastYear, 1900 + input_.baseline.back().Year);
    if (!MonthTicks()) {
      // Only years divisible by the step get a tick: a step of 5 gives 2025 and 2030, whatever
      // year the loan starts in.
      int step = YearStep(365.25 * perDay, TextWidth("0000", em_) + 1.5 * em_);
      for (int year = firstYear; year <= lastYear + 1; ++year) {
        int day = DayNumber(year, 1, 1);
        if (year % step == 0 && day >= start_ && day <= end_)
          XTick(DayX(day), std::to_string(year));
      }
      return;
    }
    // Divisors of 12 keep the ticks evenly spaced across the turn of the year, though each year
    // starts again at January.
    static const int MonthSteps[] = {1, 2, 3, 6, 12};
    int step = 12;
    // Takes the smallest step with room for a label, 30.44 days being a mean month. At em 13 a
    // label needs 62.4 + 13 = 75.4; with 1 unit a day, steps 1 (30.44) and 2 (60.88) are too
    // narrow and 3 (91.32) is taken. If none fits, 12 stands.
    for (int s : MonthSteps)
      if (s * 30.44 * perDay >= TextWidth("Mmm 0000", em_) + em_) {
        step = s;
        break;
      }
    for (int year = firstYear; year <= lastYear; ++year)
      for (int month = 1; month <= 12; month += step) {
        int day = DayNumber(year, month, 1);
        if (day >= start_ && day <= end_)
          XTick(DayX(day), std::string(ShortMonthName(month)) + " " + std::to_string(year));
      }
  }

  // ---- years ----

  void YearsChart() {
    std::vector<YearTotal> years = YearTotalsOf(input_.payments);
    if (years.empty()) return Axes();
    // Slots cover the span from first to last year, so a year without a total leaves an empty slot
    // instead of shifting later bars.
    const int first = years.front().year, count = years.back().year - first + 1;
    const double slot = (m_.right - m_.left) / count;
    const double barWidth = std::max(slot * 0.72, 1.0);
    const int step = YearStep(slot, TextWidth("0000", em_) + em_);
    for (int i = 0; i < count; ++i) {
      int year = first + i + 1900;
      if (step == 1 || year % step == 0) {
        double x = m_.left + (i + 0.5) * slot;
        Line(Ink::Axis, 1, {{x, m_.bottom}, {x, m_.bottom + 0.4 * em_}});
        Text(std::to_string(year), x, m_.bottom + 1.4 * em_, Anchor::Middle, em_);
      }
    }
    for (const YearTotal& t : years) {
      double x = m_.left + (t.year - first) * slot + (slot - barWidth) / 2;
      Stack(x, barWidth, t);
    }
    Axes();
  }

  // Interest at the bottom, then principal and additional payment, with a thin gap
  // between them so they stay apart in grey print.
  void Stack(double x, double width, const YearTotal& t) {
    const double gap = std::max(0.5, em_ / 13);
    std::int64_t below = 0;
    const std::pair<Ink, Real48> parts[] = {{Ink::Interest, t.interest},
                                            {Ink::Principal, t.principal},
                                            {Ink::Additional, t.additional}};
    for (const auto& [ink, value] : parts) {
      std::int64_t cents = Cents(value);
      // A part of zero or less gets no bar, and the next one sits directly on what is below.
      if (cents <= 0) continue;
      double bottom = MoneyY(below), top = MoneyY(below + cents);
      double height = bottom - top;
      // The gap comes off the lower edge, so the top stays at its exact value. At em 13 the gap is
      // 1: a height of 10 becomes 9, while a height of 2 is kept, as a thin part would lose too
      // much.
      if (below > 0 && height > 2 * gap) height -= gap;
      m_.bars.push_back({ink, x, top, width, height, t.year + 1900});
      below += cents;
    }
  }

  // Held by reference: the input has to outlive the builder.
  const ChartInput& input_;
  ChartKind kind_;
  ChartModel m_;
  double em_ = 13, margin_ = 10;
  MoneyTicks money_;
  int start_ = 0, end_ = 1;
};

}  // namespace

ChartModel BuildChart(const ChartInput& input, ChartKind kind, double width, double height) {
  return ChartBuilder(input, kind, width, height).Build();
}

}  // namespace orv
