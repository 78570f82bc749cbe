#include "print/pdf_chart.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_inks.h"

namespace orv {

namespace {

constexpr double PageMargin = 36;  // half an inch
constexpr double ChartGap = 18;

HPDF_REAL R(double v) {
  return static_cast<HPDF_REAL>(v);
}

// Turns the model's top-down units into the page's bottom-up points.
class ChartPainter {
 public:
  ChartPainter(HPDF_Page page, HPDF_Font regular, HPDF_Font bold, double left, double top)
      : page_(page), regular_(regular), bold_(bold), left_(left), top_(top) {}

  void Paint(const ChartModel& model) {
    HPDF_Page_SetLineJoin(page_, HPDF_ROUND_JOIN);
    HPDF_Page_SetLineCap(page_, HPDF_BUTT_END);
    for (const ChartLine& line : model.grid) Stroke(line);
    for (const ChartBar& bar : model.bars) Fill(bar);
    HPDF_Page_SetLineCap(page_, HPDF_ROUND_END);
    for (const ChartLine& line : model.lines) Stroke(line);
    HPDF_Page_SetDash(page_, nullptr, 0, 0);
    for (const ChartText& text : model.texts) Show(text);
  }

 private:
  double X(double x) const { return left_ + x; }
  double Y(double y) const { return top_ - y; }

  void Fill(const ChartBar& bar) {
    InkColour c = ColourOf(bar.ink);
    HPDF_Page_SetRGBFill(page_, R(c.red), R(c.green), R(c.blue));
    HPDF_Page_Rectangle(page_, R(X(bar.x)), R(Y(bar.y + bar.height)), R(bar.width), R(bar.height));
    HPDF_Page_Fill(page_);
  }

  void Stroke(const ChartLine& line) {
    if (line.points.empty()) return;
    InkColour c = ColourOf(line.ink);
    HPDF_Page_SetRGBStroke(page_, R(c.red), R(c.green), R(c.blue));
    HPDF_Page_SetLineWidth(page_, R(line.width));
    if (line.dashed) {
      const HPDF_UINT16 dashes[] = {Units(DashOn * line.width), Units(DashOff * line.width)};
      HPDF_Page_SetDash(page_, dashes, 2, 0);
    } else {
      HPDF_Page_SetDash(page_, nullptr, 0, 0);
    }
    HPDF_Page_MoveTo(page_, R(X(line.points.front().x)), R(Y(line.points.front().y)));
    for (std::size_t i = 1; i < line.points.size(); ++i)
      HPDF_Page_LineTo(page_, R(X(line.points[i].x)), R(Y(line.points[i].y)));
    HPDF_Page_Stroke(page_);
  }

  static HPDF_UINT16 Units(double length) {
    return static_cast<HPDF_UINT16>(std::max(1.0, std::round(length)));
  }

  void Show(const ChartText& text) {
    HPDF_Page_SetFontAndSize(page_, text.bold ? bold_ : regular_, R(text.size));
    double x = X(text.at.x);
    double width = HPDF_Page_TextWidth(page_, text.text.c_str());
    if (text.anchor == Anchor::Middle) x -= width / 2;
    if (text.anchor == Anchor::End) x -= width;
    InkColour c = ColourOf(Ink::Text);
    HPDF_Page_SetRGBFill(page_, R(c.red), R(c.green), R(c.blue));
    HPDF_Page_BeginText(page_);
    HPDF_Page_TextOut(page_, R(x), R(Y(text.at.y)), text.text.c_str());
    HPDF_Page_EndText(page_);
  }

  HPDF_Page page_;
  HPDF_Font regular_, bold_;
  double left_, top_;
};

}  // namespace

bool AddChartPage(HPDF_Doc pdf, PageSize size, const ChartInput& input) {
  HPDF_Font regular = HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding");
  HPDF_Font bold = HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding");
  HPDF_Page page = HPDF_AddPage(pdf);
  if (regular == nullptr || bold == nullptr || page == nullptr) return false;
  HPDF_Page_SetWidth(page, R(size.width));
  HPDF_Page_SetHeight(page, R(size.height));
  const double width = size.width - 2 * PageMargin;
  const double height = (size.height - 2 * PageMargin - ChartGap) / 2;
  double top = size.height - PageMargin;
  for (ChartKind kind : {ChartKind::Balance, ChartKind::Years}) {
    ChartPainter(page, regular, bold, PageMargin, top)
        .Paint(BuildChart(input, kind, width, height));
    top -= height + ChartGap;
  }
  return true;
}

}  // namespace orv
