// The cairo painter read back: the SVG is well-formed XML whose balance path keeps a
// vertex wherever the schedule's line bends and whose years chart has a bar per calendar
// year; the PNG decodes to the asked size with the line's colour where the line starts
// and ends.
#include "chart/chart_cairo.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "chart/chart_inks.h"
#include "loan/year_totals.h"
#include "support/chart_loans.h"
#include "support/pdf_pages.h"

namespace orv {
namespace {

using test::ChartInputOf;

// The path data of every element whose style paints `property` ("stroke" or "fill") in the
// ink's colour, which cairo writes as "stroke:rgb(0%,44.705882%,69.803922%)".
std::vector<std::string> PathsIn(const std::string& svg, const std::string& property, Ink ink) {
  const InkColour c = ColourOf(ink);
  const auto attribute = [](const std::string& element, const std::string& name) {
    std::size_t at = element.find(" " + name + "=\"");
    if (at == std::string::npos) return std::string();
    at += name.size() + 3;
    return element.substr(at, element.find('"', at) - at);
  };
  std::vector<std::string> paths;
  for (std::size_t at = svg.find("<path "); at != std::string::npos;
       at = svg.find("<path ", at + 1)) {
    const std::string element = svg.substr(at, svg.find('>', at) - at);
    const std::string style = attribute(element, "style");
    std::size_t colour = style.find(property + ":rgb(");
    if (colour == std::string::npos) continue;
    double rgb[3];
    if (std::sscanf(style.c_str() + colour + property.size() + 5, "%lf%%,%lf%%,%lf%%", &rgb[0],
                    &rgb[1], &rgb[2]) != 3)
      continue;
    if (std::abs(rgb[0] - 100 * c.red) < 0.01 && std::abs(rgb[1] - 100 * c.green) < 0.01 &&
        std::abs(rgb[2] - 100 * c.blue) < 0.01)
      paths.push_back(attribute(element, "d"));
  }
  return paths;
}

long Vertices(const std::string& d) {
  return std::count(d.begin(), d.end(), 'L') + std::count(d.begin(), d.end(), 'M');
}

bool WellFormedXml(const std::string& svg) {
  std::string file = test::ScratchFile("chart.svg", svg);
  return test::CommandOutput("xmllint --noout '" + file + "' 2>&1 && echo ok") == "ok\n";
}

TEST(ChartCairoTest, BalanceSvgIsXmlWithAVertexWhereverTheLineBends) {
  struct Case {
    const char* name;
    test::ChartLoanTerms loan;
    long vertices;  // cairo merges successive segments of one slope
  } const cases[] = {
      {"30 years monthly", {}, 300},
      {"50 years weekly", {.years = 50, .perYear = 52}, 1500},
  };
  for (const Case& c : cases) {
    std::string svg = PaintChart(BuildChart(ChartInputOf(c.loan), ChartKind::Balance, 900, 540),
                                 ChartFormat::Svg);
    EXPECT_TRUE(WellFormedXml(svg)) << c.name;
    EXPECT_NE(svg.find(R"(width="900px" height="540px")"), std::string::npos) << c.name;
    long most = 0;
    for (const std::string& d : PathsIn(svg, "stroke", Ink::Balance))
      most = std::max(most, Vertices(d));
    EXPECT_GE(most, c.vertices) << c.name;
  }
}

TEST(ChartCairoTest, YearsSvgHasABarForEveryCalendarYear) {
  ChartInput input = ChartInputOf({.years = 50, .perYear = 52, .month = 3});
  std::string svg = PaintChart(BuildChart(input, ChartKind::Years, 900, 540), ChartFormat::Svg);
  EXPECT_TRUE(WellFormedXml(svg));
  // One interest bar a year, and the legend's swatch.
  EXPECT_EQ(PathsIn(svg, "fill", Ink::Interest).size(), YearTotalsOf(input.payments).size() + 1);
}

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The chart font's faces from its files, as the painter reads them (kept for the process).
cairo_font_face_t* FontFace(bool bold) {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  static cairo_font_face_t* faces[2] = {nullptr, nullptr};
  if (faces[bold] == nullptr) {
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library, ChartFontFiles[bold], 0, &face), 0) << ChartFontFiles[bold];
    faces[bold] = cairo_ft_font_face_create_for_ft_face(face, 0);
  }
  return faces[bold];
}

// The ink box of a text as cairo sets it in the chart's font.
struct Box {
  double left, top, right, bottom;
};
Box InkBox(cairo_t* cr, const ChartText& t) {
  cairo_set_font_face(cr, FontFace(t.bold));
  cairo_set_font_size(cr, t.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, t.text.c_str(), &e);
  double x = t.at.x - (t.anchor == Anchor::Middle ? e.x_advance / 2
                       : t.anchor == Anchor::End  ? e.x_advance
                                                  : 0);
  return {x + e.x_bearing, t.at.y + e.y_bearing, x + e.x_bearing + e.width,
          t.at.y + e.y_bearing + e.height};
}

// Every text inside the chart and apart from every other, measured in the real font, for
// loans of the widest figures and the shortest length at the smallest, the default and
// the largest sizes.
TEST(ChartCairoTest, TextsStayInsideAndApartAtEveryAllowedSize) {
  test::ChartLoanTerms additional{.years = 20};
  for (int k = 1; k <= 240; k += 5) additional.extras[k] = "1000";
  const test::ChartLoanTerms loans[] = {
      {},
      {.amount = "99999999.99", .rate = "99.999", .years = 50, .perYear = 52},
      {.amount = "0.01", .rate = "0.001", .years = 0, .perYear = 12, .months = 1},
      additional,
  };
  const std::pair<double, double> sizes[] = {
      {200, 150}, {900, 540}, {8000, 8000}, {8000, 150}, {200, 8000}};
  Image scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(scratch.get()), cairo_destroy);
  for (const test::ChartLoanTerms& loan : loans) {
    ChartInput input = ChartInputOf(loan);
    if (!loan.extras.empty()) {
      input.baseline = ChartInputOf({.years = 20}).payments;
      input.saving = ChartSaving{test::R("99999.99"), 123};
    }
    for (auto [w, h] : sizes)
      for (ChartKind kind : {ChartKind::Balance, ChartKind::Years}) {
        ChartModel m = BuildChart(input, kind, w, h);
        const std::string where = std::string(loan.amount) + " at " + std::to_string(int(w)) + "x" +
                                  std::to_string(int(h)) + ": ";
        std::vector<Box> boxes;
        for (const ChartText& t : m.texts) {
          Box b = InkBox(cr.get(), t);
          EXPECT_TRUE(b.left >= 0 && b.right <= w && b.top >= 0 && b.bottom <= h)
              << where << t.text;
          for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& o = boxes[i];
            EXPECT_FALSE(b.left < o.right && o.left < b.right && b.top < o.bottom &&
                         o.top < b.bottom)
                << where << t.text << " on " << m.texts[i].text;
          }
          boxes.push_back(b);
        }
      }
  }
}

Image DecodePng(const std::string& png) {
  struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
  } reader{png};
  auto read = [](void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(r->bytes.data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
  };
  return Image(cairo_image_surface_create_from_png_stream(read, &reader), cairo_surface_destroy);
}

// Near enough to the ink's colour: antialiasing only touches a line's edges.
bool HasColour(cairo_surface_t* image, ChartPoint p, Ink ink) {
  const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
  const unsigned char* row =
      cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  std::uint32_t pixel;
  std::memcpy(&pixel, row + 4 * x, 4);
  InkColour c = ColourOf(ink);
  const double got[] = {((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0,
                        (pixel & 0xFF) / 255.0};
  return std::abs(got[0] - c.red) < 0.1 && std::abs(got[1] - c.green) < 0.1 &&
         std::abs(got[2] - c.blue) < 0.1;
}

TEST(ChartCairoTest, PngDecodesToTheAskedSizeWithTheLineWhereItStartsAndEnds) {
  ChartInput input = ChartInputOf({});
  for (auto [w, h] : {std::pair{900, 540}, std::pair{200, 150}, std::pair{1234, 777}}) {
    ChartModel m = BuildChart(input, ChartKind::Balance, w, h);
    Image image = DecodePng(PaintChart(m, ChartFormat::Png));
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image.get()), w);
    EXPECT_EQ(cairo_image_surface_get_height(image.get()), h);
    const ChartLine* line = nullptr;
    for (const ChartLine& l : m.lines)
      if (l.ink == Ink::Balance && l.points.size() > 2) line = &l;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(HasColour(image.get(), line->points.front(), Ink::Balance)) << w << "x" << h;
    EXPECT_TRUE(HasColour(image.get(), line->points.back(), Ink::Balance)) << w << "x" << h;
    EXPECT_TRUE(HasColour(image.get(), line->points[180], Ink::Balance)) << w << "x" << h;
  }
}

}  // namespace
}  // namespace orv
