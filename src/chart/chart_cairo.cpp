#include "chart/chart_cairo.h"

#include <cairo-ft.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include <png.h>
#include FT_FREETYPE_H

#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "chart/chart_inks.h"

namespace orv {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

void Use(cairo_t* cr, Ink ink) {
  InkColour c = ColourOf(ink);
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
}

void Stroke(cairo_t* cr, const ChartLine& line) {
  if (line.points.empty()) return;
  Use(cr, line.ink);
  cairo_set_line_width(cr, line.width);
  if (line.dashed) {
    const double dashes[] = {DashOn * line.width, DashOff * line.width};
    cairo_set_dash(cr, dashes, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  cairo_move_to(cr, line.points.front().x, line.points.front().y);
  for (std::size_t i = 1; i < line.points.size(); ++i)
    cairo_line_to(cr, line.points[i].x, line.points[i].y);
  cairo_stroke(cr);
}

// The chart font's two faces, made once for the process. They are read straight from the
// font package's files: asking fontconfig for the family parses its whole configuration
// first, half of the instructions of a chart. Without the files, fontconfig finds the
// family (or its nearest sans-serif).
struct ChartFaces {
  cairo_font_face_t* regular;
  cairo_font_face_t* bold;
};

cairo_font_face_t* FaceOf(FT_Library library, const char* file, cairo_font_weight_t weight) {
  FT_Face face = nullptr;
  if (library != nullptr && FT_New_Face(library, file, 0, &face) == 0)
    return cairo_ft_font_face_create_for_ft_face(face, 0);  // kept for the process
  return cairo_toy_font_face_create(ChartFontFamily, CAIRO_FONT_SLANT_NORMAL, weight);
}

const ChartFaces& Faces() {
  static const ChartFaces faces = [] {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    return ChartFaces{FaceOf(library, ChartFontFiles[0], CAIRO_FONT_WEIGHT_NORMAL),
                      FaceOf(library, ChartFontFiles[1], CAIRO_FONT_WEIGHT_BOLD)};
  }();
  return faces;
}

void Show(cairo_t* cr, const ChartText& text) {
  cairo_set_font_face(cr, text.bold ? Faces().bold : Faces().regular);
  cairo_set_font_size(cr, text.size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.text.c_str(), &extents);
  double x = text.at.x;
  if (text.anchor == Anchor::Middle) x -= extents.x_advance / 2;
  if (text.anchor == Anchor::End) x -= extents.x_advance;
  Use(cr, Ink::Text);
  cairo_move_to(cr, x, text.at.y);
  cairo_show_text(cr, text.text.c_str());
}

void Paint(cairo_t* cr, const ChartModel& model) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (const ChartLine& line : model.grid) Stroke(cr, line);
  for (const ChartBar& bar : model.bars) {
    Use(cr, bar.ink);
    cairo_rectangle(cr, bar.x, bar.y, bar.width, bar.height);
    cairo_fill(cr);
  }
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (const ChartLine& line : model.lines) Stroke(cr, line);
  for (const ChartText& text : model.texts) Show(cr, text);
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("cannot draw the chart: ") +
                             cairo_status_to_string(status));
}

// Paints on `surface` and finishes it, so a stream surface has written all of its bytes.
void PaintOn(cairo_surface_t* surface, const ChartModel& model) {
  Check(cairo_surface_status(surface));
  Context cr(cairo_create(surface), cairo_destroy);
  Paint(cr.get(), model);
  Check(cairo_status(cr.get()));
}

void AppendPng(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}
void FlushPng(png_structp) {}

// The rows of cairo's 32-bit xRGB pixels as 8-bit RGB; false when libpng failed. Nothing
// here needs destroying when libpng jumps back to its error point.
bool WriteRows(png_structp png, png_infop info, cairo_surface_t* image, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + y * stride);
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

// The image as PNG. cairo's own writer tries every row filter at zlib's default level,
// which took 17 of the 22 ms of a chart; the "up" filter at level 1 takes 3 ms for a file
// about a tenth larger (charts are mostly flat colour).
std::string EncodePng(cairo_surface_t* image) {
  cairo_surface_flush(image);
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(3 * static_cast<std::size_t>(cairo_image_surface_get_width(image)));
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &bytes, AppendPng, FlushPng);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    written = WriteRows(png, info, image, row.data());
  }
  png_destroy_write_struct(&png, &info);
  if (!written) throw std::runtime_error("cannot write the PNG image (out of memory)");
  return bytes;
}

}  // namespace

std::string PaintChart(const ChartModel& model, ChartFormat format) {
  std::string bytes;
  if (format == ChartFormat::Svg) {
    Surface surface(cairo_svg_surface_create_for_stream(Append, &bytes, model.width, model.height),
                    cairo_surface_destroy);
    cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_PX);
    PaintOn(surface.get(), model);
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
    return bytes;
  }
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(std::lround(model.width)),
                                 static_cast<int>(std::lround(model.height))),
      cairo_surface_destroy);
  PaintOn(surface.get(), model);
  return EncodePng(surface.get());
}

}  // namespace orv
