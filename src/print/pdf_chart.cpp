#include "print/pdf_chart.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "chart/chart_inks.h"

namespace orv {

namespace {

constexpr double PageMargin = 36;  // half an inch
constexpr double ChartGap = 18;

HPDF_REAL R(double v) {
  return static_cast<HPDF_REAL>(v);
}

// A page position to the hundredth of a point, so the page's numbers stay short.
HPDF_REAL Position(double v) {
  return static_cast<HPDF_REAL>(std::round(v * 100) / 100);
}

// The widths of a font's characters in thousandths of the font size, asked of the PDF
// library once a character: its own measure of a whole text looks every character up
// in the font's full width table, which took most of the chart page's time.
class FontWidths {
 public:
  explicit FontWidths(HPDF_Font font) : font_(font) { widths_.fill(-1); }
  HPDF_Font font() const { return font_; }
  double Of(const std::string& text, double size) {
    long total = 0;
    for (unsigned char c : text) {
      if (widths_[c] < 0) widths_[c] = static_cast<int>(HPDF_Font_TextWidth(font_, &c, 1).width);
      total += widths_[c];
    }
    return static_cast<double>(total) * size / 1000;
  }

 private:
  HPDF_Font font_;
  std::array<int, 256> widths_;
};

// The points of a polyline that a printer can tell apart from a straight stroke: a point
// whose distance from the chord between its kept neighbours is below `tolerance` is left
// out (Ramer, Douglas and Peucker). A weekly schedule's 2,600 balances lie a fifth of a
// point apart on the page; writing every one took most of the chart page's time.
void KeepBends(const std::vector<ChartPoint>& points, std::size_t first, std::size_t last,
               double tolerance, std::vector<bool>& keep) {
  if (last <= first + 1) return;
  const ChartPoint a = points[first], b = points[last];
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  double farthest = -1;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    const ChartPoint p = points[i];
    double distance = length > 0 ? std::abs(dy * (p.x - a.x) - dx * (p.y - a.y)) / length
                                 : std::hypot(p.x - a.x, p.y - a.y);
    if (distance > farthest) {
      farthest = distance;
      at = i;
    }
  }
  if (farthest < tolerance) return;
  keep[at] = true;
  KeepBends(points, first, at, tolerance, keep);
  KeepBends(points, at, last, tolerance, keep);
}

// A hundredth of a point: well below the dot of any printer (1/1200 inch is 0.06 point).
constexpr double BendTolerance = 0.01;

// Turns the model's top-down units into the page's bottom-up points.
class ChartPainter {
 public:
  ChartPainter(HPDF_Page page, FontWidths& regular, FontWidths& bold, double left, double top)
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
    HPDF_Page_Rectangle(page_, Position(X(bar.x)), Position(Y(bar.y + bar.height)),
                        Position(bar.width), Position(bar.height));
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
    const std::vector<ChartPoint>& points = line.points;
    std::vector<bool> keep(points.size(), false);
    keep.front() = keep.back() = true;
    KeepBends(points, 0, points.size() - 1, BendTolerance, keep);
    HPDF_Page_MoveTo(page_, Position(X(points.front().x)), Position(Y(points.front().y)));
    for (std::size_t i = 1; i < points.size(); ++i)
      if (keep[i]) HPDF_Page_LineTo(page_, Position(X(points[i].x)), Position(Y(points[i].y)));
    HPDF_Page_Stroke(page_);
  }

  static HPDF_UINT16 Units(double length) {
    return static_cast<HPDF_UINT16>(std::max(1.0, std::round(length)));
  }

  void Show(const ChartText& text) {
    FontWidths& font = text.bold ? bold_ : regular_;
    HPDF_Page_SetFontAndSize(page_, font.font(), R(text.size));
    double x = X(text.at.x);
    double width = font.Of(text.text, text.size);
    if (text.anchor == Anchor::Middle) x -= width / 2;
    if (text.anchor == Anchor::End) x -= width;
    InkColour c = ColourOf(Ink::Text);
    HPDF_Page_SetRGBFill(page_, R(c.red), R(c.green), R(c.blue));
    HPDF_Page_BeginText(page_);
    HPDF_Page_TextOut(page_, Position(x), Position(Y(text.at.y)), text.text.c_str());
    HPDF_Page_EndText(page_);
  }

  HPDF_Page page_;
  FontWidths &regular_, &bold_;
  double left_, top_;
};

}  // namespace

bool AddChartPage(HPDF_Doc pdf, PageSize size, const ChartInput& input) {
  FontWidths regular(HPDF_GetFont(pdf, "Helvetica", "WinAnsiEncoding"));
  FontWidths bold(HPDF_GetFont(pdf, "Helvetica-Bold", "WinAnsiEncoding"));
  HPDF_Page page = HPDF_AddPage(pdf);
  if (regular.font() == nullptr || bold.font() == nullptr || page == nullptr) return false;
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
