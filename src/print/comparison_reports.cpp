// Each report: six header lines, then one or two blocks of cells, then its closing
// sequence. A rate report's second block is the table of terms whose rate is raised by
// its columns' worth of increments; a length report's second block lowers the length by
// as many decrements and is left out when the lengths are used up.
#include "print/comparison_reports.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "loan/comparison.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/period_math.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "print/report_text.h"

namespace orv {

namespace {

constexpr std::string_view RateReportName = "MORTGAGE RATE COMPARISON REPORT";
constexpr std::string_view TermReportName = "MULTI-YEAR COMPARISON REPORT";
constexpr int TableRows = 25;  // amounts of a rate report, rates of a length report

std::string Number(Real48 v, int width, int decimals) {
  return FormatReal(v, width, decimals, ' ');
}

// At least one blank before the title, however long it is.
std::string Centred(const std::string& title, int pageWidth) {
  return Blanks(std::max((pageWidth - static_cast<int>(title.size())) / 2, 1)) + title;
}

// Bytes to the sink, with the stop test after every cell.
class Output {
 public:
  explicit Output(ReportSink& sink) : sink_(sink) {}
  Output& Put(std::string_view bytes) {
    sink_.Write(bytes);
    return *this;
  }
  void Line(std::string_view text = {}) { Put(text).Put(LineEnd); }
  void EndLine() { Put(LineEnd); }
  // Writes a cell; false when the user asked to stop.
  bool Cell(std::string_view text) {
    Put(text);
    return !sink_.Stop();
  }

 private:
  ReportSink& sink_;
};

// The six header lines, the same shape for both reports.
struct Header {
  std::string lines[6];
};

void WriteHeader(Output& out, const Header& header) {
  for (const std::string& line : header.lines) out.Line(line);
}

// Type 3 prints the wide table condensed on an 80-column page; type 2 on 132 columns.
bool Condensed(const ComparisonReportChoice& choice, bool wide) {
  return wide && choice.type != 2;
}
int PageWidth(const ComparisonReportChoice& choice, bool wide) {
  return wide && choice.type == 2 ? 132 : 80;
}

// ---- Rate report -------------------------------------------------------------------------

std::string DurationLine(const LoanTermsRecord& t) {
  std::string line = "     Duration of loan:";
  line.append(Number(Real48(t.LoanYears), 3, 0)).append(" Years");
  if (t.LoanMonths != 0) return line.append(Number(Real48(t.LoanMonths), 3, 0)).append(" Months");
  return line.append(" ");
}

Header RateHeader(const ComparisonReportChoice& c, const LoanTermsRecord& t, bool wide) {
  const auto& codes = PrinterCodes;
  const std::string date = "  " + c.date, name(RateReportName);
  const std::string title = Centred(c.title, PageWidth(c, wide));
  if (!wide) return {{date, Blanks(24) + name, title, "", DurationLine(t), ""}};
  if (!Condensed(c, wide))
    return {{date, Blanks(50) + name, codes.TitleEnd + title, "", DurationLine(t), ""}};
  return {{codes.CondensedEnd + date, codes.TitleStart + "    " + name, codes.TitleEnd + title, "",
           DurationLine(t), codes.CondensedStart + " "}};
}

// The layouts by the probe's payment: below 1,000, below 10,000, otherwise.
struct RateLayouts {
  int firstProbe, secondProbe;
  ColumnLayout small, middle, widest;
};
constexpr RateLayouts NarrowRateLayouts = {15, 13, {7, 9}, {6, 11}, {5, 13}};
constexpr RateLayouts WideRateLayouts = {27, 25, {13, 9}, {10, 11}, {9, 13}};

// A probe at a rate of 100 % or more has no payment: the widest layout then, so the
// layout never depends on what was computed before.
// `t` with NumberOfPayments from its length, as every cell of the table counts them.
ColumnLayout RateLayout(const LoanTermsRecord& t, const RateLayouts& layouts) {
  static const Real48 thousand = 1000, tenThousand = 10000;
  const std::optional<Real48> first = AmountStepPayment(t, layouts.firstProbe, TableRows - 1);
  if (!first) return layouts.widest;
  if (*first < thousand) return layouts.small;
  const std::optional<Real48> second = AmountStepPayment(t, layouts.secondProbe, TableRows - 1);
  if (!second) return layouts.widest;
  return *second < tenThousand ? layouts.middle : layouts.widest;
}

// One block: the rates of the columns, then a line per amount. False when stopped.
bool RateBlock(Output& out, const LoanTermsRecord& t, ColumnLayout layout) {
  const int w = layout.width;
  std::string rates = "      Rates ->";
  std::vector<std::optional<Real48>> factors;
  for (int c = 0; c < layout.count; ++c) {
    const Real48 rate = RateAtStep(t, c);
    rates.append(RateOutOfTable(rate) ? Blanks(w) : Number(rate, w - 1, 3) + "%");
    factors.push_back(RateStepFactor(t, c, t.NumberOfPayments));
  }
  out.Line(rates);
  out.Line("      Amounts");
  for (int a = 0; a < TableRows; ++a) {
    const Real48 amount = AmountAtStep(t, a);
    out.Put(Money(amount, 14));
    for (const std::optional<Real48>& f : factors)
      if (!out.Cell(f ? Money(PaymentOfFactor(amount, *f), w) : Blanks(w))) return false;
    out.EndLine();
  }
  return true;
}

bool RateReportOf(const ComparisonReportChoice& choice, const LoanTermsRecord& terms,
                  ReportSink& sink, bool wide) {
  LoanTermsRecord t = terms;
  t.NumberOfPayments = PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths);
  Output out(sink);
  WriteHeader(out, RateHeader(choice, t, wide));
  const ColumnLayout layout = RateLayout(t, wide ? WideRateLayouts : NarrowRateLayouts);
  bool done = RateBlock(out, t, layout);
  if (done) {
    LoanTermsRecord next = t;
    next.AnnualRate = t.AnnualRate + (Real48(layout.count) * t.RateIncrement);
    out.Line();
    done = RateBlock(out, next, layout);
  }
  if (wide) out.Put(PrinterCodes.CondensedEnd);
  out.Put(FormFeed);
  return done;
}

// ---- Length report -----------------------------------------------------------------------

Header TermHeader(const ComparisonReportChoice& c, const LoanTermsRecord& t, bool wide) {
  const auto& codes = PrinterCodes;
  const std::string date = "  " + c.date, name(TermReportName);
  const std::string title = Centred(c.title, PageWidth(c, wide));
  const std::string amount = Money(t.LoanAmount, 13);
  if (!wide) return {{date, Blanks(26) + name, title, "", "     Loan amount:" + amount, ""}};
  if (!Condensed(c, wide))
    return {{date, Blanks(52) + name, title, "", "            Loan amount: " + amount, ""}};
  return {{codes.CondensedEnd + date, codes.TitleStart + Blanks(6) + name, codes.TitleEnd + title,
           "", "   Loan amount: " + amount, codes.CondensedStart + " "}};
}

ColumnLayout NarrowTermLayout(const LoanTermsRecord& t) {
  static const Real48 thousand = 1000;
  if (TermStepPayment(t, TableRows - 1, 0).PIPayment < thousand) return {6, 11};
  return {5, 13};
}
constexpr ColumnLayout WideTermLayout = {9, 13};

// One block: the lengths of the columns, then a line per rate. A length whose years fall
// below zero marks the lengths used up. False when stopped.
bool TermBlock(Output& out, const LoanTermsRecord& t, ColumnLayout layout, bool& usedUp) {
  const int w = layout.width;
  std::string heading = "  Rates";
  std::vector<StepLength> lengths;
  for (int k = 0; k < layout.count; ++k) {
    const StepLength length = LengthAtStep(t, k);
    usedUp = usedUp || length.belowZero;
    heading.append(length.Empty() ? Blanks(w) : Blanks(w - 7) + LengthHeading(length));
    lengths.push_back(length);
  }
  out.Line(heading);
  for (int r = 0; r < TableRows; ++r) {
    out.Put(Number(RateAtStep(t, r), 7, 3));
    for (const std::optional<Real48>& payment : TermRowPayments(t, r, lengths))
      if (!out.Cell(payment && *payment > 0 ? Money(*payment, w) : Blanks(w))) return false;
    out.EndLine();
  }
  return true;
}

bool TermReportOf(const ComparisonReportChoice& choice, const LoanTermsRecord& t, ReportSink& sink,
                  bool wide) {
  Output out(sink);
  WriteHeader(out, TermHeader(choice, t, wide));
  const ColumnLayout layout = wide ? WideTermLayout : NarrowTermLayout(t);
  bool usedUp = false;
  bool done = TermBlock(out, t, layout, usedUp);
  if (done) {
    const StepLength next = LengthAtStep(t, layout.count);
    usedUp = usedUp || next.Empty();
    LoanTermsRecord shorter = t;
    shorter.LoanYears = next.years;
    shorter.LoanMonths = next.months;
    out.Line();
    if (!usedUp) done = TermBlock(out, shorter, layout, usedUp);
  }
  if (wide) out.Put(PrinterCodes.CondensedEnd).Put(LineEnd);
  out.Put(FormFeed);
  return done;
}

}  // namespace

bool RateReportNarrow(const ComparisonReportChoice& choice, ReportSink& sink) {
  return RateReportOf(choice, LoanTerms, sink, false);
}
bool RateReportWide(const ComparisonReportChoice& choice, ReportSink& sink) {
  return RateReportOf(choice, LoanTerms, sink, true);
}
bool TermReportNarrow(const ComparisonReportChoice& choice, ReportSink& sink) {
  return TermReportOf(choice, LoanTerms, sink, false);
}
bool TermReportWide(const ComparisonReportChoice& choice, ReportSink& sink) {
  return TermReportOf(choice, LoanTerms, sink, true);
}

void ChannelSink::Write(std::string_view bytes) {
  PrintBytes(bytes);
}

bool ChannelSink::Stop() {
  return ReportShouldStop();
}

bool RateReport(const ComparisonReportChoice& choice, ReportSink& sink) {
  return RateReport(choice, LoanTerms, sink);
}
bool TermReport(const ComparisonReportChoice& choice, ReportSink& sink) {
  return TermReport(choice, LoanTerms, sink);
}
bool RateReport(const ComparisonReportChoice& choice, const LoanTermsRecord& terms,
                ReportSink& sink) {
  return RateReportOf(choice, terms, sink, choice.type != 1);
}
bool TermReport(const ComparisonReportChoice& choice, const LoanTermsRecord& terms,
                ReportSink& sink) {
  return TermReportOf(choice, terms, sink, choice.type != 1);
}

}  // namespace orv
