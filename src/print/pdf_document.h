// Printed pages as a PDF document: each form becomes one page of paper, its text set in
// the PDF's built-in Courier and Courier-Bold (nothing embedded, so files stay small),
// with the narrower and wider pitches made by horizontal scaling of the same font.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chart/chart_input.h"
#include "print/printed_pages.h"

namespace orv {

// US forms: 8.5 x 11 inches on the narrow carriage, 14.875 x 11 on the wide one. A4 takes
// the same lines, upright for the narrow carriage and turned (and reduced to fit) for the
// wide one.
enum class Paper { Letter, A4 };

struct PageSize {
  double width, height;  // points
};
PageSize PaperSize(Paper paper, Carriage carriage);

// The most pages one PDF document can hold (the PDF library gives no page beyond them).
constexpr std::size_t MaxPdfPages = 32767;

// Thrown for pages beyond MaxPdfPages; its text says so in words a user can act on.
struct PdfTooLong : std::runtime_error {
  PdfTooLong();
};

// The whole PDF file; with `charts`, one more page on the same paper with the balance
// chart and the chart of the years. Throws PdfTooLong for too many pages,
// std::runtime_error if the PDF library fails (out of memory).
std::string PdfDocument(const PrintedPages& printed, Paper paper,
                        const ChartInput* charts = nullptr);
// LayOutPages, then PdfDocument; a stream of too many pages is refused from their count
// before any is laid out.
std::string PdfOfStream(std::string_view stream, Paper paper, const ChartInput* charts = nullptr);

}  // namespace orv
