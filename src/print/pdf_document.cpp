#include "print/pdf_document.h"

#include <hpdf.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "orvantis_version.h"
#include "print/pdf_chart.h"

namespace orv {

namespace {

constexpr double FontSize = 12;     // Courier is 0.6 em wide: 7.2 points, one pica column
constexpr double BaselineDrop = 9;  // from the top of a line: room for the descenders below
constexpr double FormHeight = LinesPerPage * LineHeight;

// The library reports its errors through a callback; the first one is kept and the
// document is given up once the pages are written.
struct PdfErrors {
  HPDF_STATUS first = HPDF_OK;
  HPDF_STATUS detail = 0;
};

void NoteError(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
  auto* errors = static_cast<PdfErrors*>(data);
  if (errors->first != HPDF_OK) return;
  errors->first = error;
  errors->detail = detail;
}

using PdfHandle = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, decltype(&HPDF_Free)>;

// Where the form sits on the paper: reduced only when it does not fit, and centred.
struct Placement {
  double scale, left, bottom;
};

Placement PlaceForm(PageSize paper, Carriage carriage) {
  double width = CarriageWidth(carriage);
  double scale = std::min({1.0, paper.width / width, paper.height / FormHeight});
  return {scale, (paper.width - scale * width) / 2, (paper.height - scale * FormHeight) / 2};
}

// Writes the runs of one page, changing font and scaling only where they change.
class PageWriter {
 public:
  PageWriter(HPDF_Page page, HPDF_Font regular, HPDF_Font bold)
      : page_(page), regular_(regular), bold_(bold) {}

  void Write(const PrintedPage& printed) {
    HPDF_Page_BeginText(page_);
    for (const TextRun& run : printed.runs) {
      Use(run.style);
      double baseline = FormHeight - run.line * LineHeight - BaselineDrop;
      HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(run.x), static_cast<HPDF_REAL>(baseline),
                        run.text.c_str());
    }
    HPDF_Page_EndText(page_);
  }

 private:
  void Use(PrintStyle style) {
    HPDF_Font font = style.bold ? bold_ : regular_;
    if (font != font_) HPDF_Page_SetFontAndSize(page_, font, FontSize);
    font_ = font;
    double scaling = 100 * CharacterWidth(style) / PicaWidth;
    if (scaling != scaling_)
      HPDF_Page_SetHorizontalScalling(page_, static_cast<HPDF_REAL>(scaling));
    scaling_ = scaling;
  }

  HPDF_Page page_;
  HPDF_Font regular_, bold_;
  HPDF_Font font_ = nullptr;
  double scaling_ = 100;
};

// The first error the library noted (0 when it only gave back nothing).
[[noreturn]] void FailInLibrary(const PdfErrors& errors) {
  char text[96];
  std::snprintf(text, sizeof text, "the PDF library failed (error 0x%04lX, detail %lu)",
                static_cast<unsigned long>(errors.first),
                static_cast<unsigned long>(errors.detail));
  throw std::runtime_error(text);
}

// What the library gives back, or the failure it noted (null means it failed).
template <typename T>
T Checked(T result, const PdfErrors& errors) {
  if (result == nullptr || errors.first != HPDF_OK) FailInLibrary(errors);
  return result;
}

std::string SavedDocument(HPDF_Doc pdf, PdfErrors& errors) {
  std::string bytes;
  if (HPDF_SaveToStream(pdf) != HPDF_OK) FailInLibrary(errors);
  bytes.resize(HPDF_GetStreamSize(pdf));
  HPDF_UINT32 size = static_cast<HPDF_UINT32>(bytes.size());
  HPDF_STATUS read = HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
  // The end of the stream is reported as an error of its own once it is all read.
  if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size()) FailInLibrary(errors);
  return bytes;
}

}  // namespace

PageSize PaperSize(Paper paper, Carriage carriage) {
  bool wide = carriage == Carriage::Wide;
  if (paper == Paper::A4) return wide ? PageSize{841.89, 595.28} : PageSize{595.28, 841.89};
  return {wide ? 14.875 * 72 : 8.5 * 72, 11 * 72};
}

PdfTooLong::PdfTooLong()
    : std::runtime_error(
          "more than 32,767 pages, the most one PDF can hold: split it into "
          "smaller files") {}

std::string PdfDocument(const PrintedPages& printed, Paper paper, const ChartInput* charts) {
  if (printed.pages.size() + (charts != nullptr ? 1 : 0) > MaxPdfPages) throw PdfTooLong();
  PdfErrors errors;
  PdfHandle pdf(HPDF_New(NoteError, &errors), HPDF_Free);
  if (!pdf) throw std::runtime_error("cannot start a PDF document (out of memory)");
  HPDF_SetCompressionMode(pdf.get(), HPDF_COMP_ALL);
  const std::string creator = std::string("ORVANTIS ") + VersionNumber;
  HPDF_SetInfoAttr(pdf.get(), HPDF_INFO_CREATOR, creator.c_str());
  HPDF_Font regular = Checked(HPDF_GetFont(pdf.get(), "Courier", "WinAnsiEncoding"), errors);
  HPDF_Font bold = Checked(HPDF_GetFont(pdf.get(), "Courier-Bold", "WinAnsiEncoding"), errors);
  PageSize size = PaperSize(paper, printed.carriage);
  Placement place = PlaceForm(size, printed.carriage);
  for (const PrintedPage& page : printed.pages) {
    if (errors.first != HPDF_OK) break;
    HPDF_Page sheet = Checked(HPDF_AddPage(pdf.get()), errors);
    HPDF_Page_SetWidth(sheet, static_cast<HPDF_REAL>(size.width));
    HPDF_Page_SetHeight(sheet, static_cast<HPDF_REAL>(size.height));
    auto s = static_cast<HPDF_REAL>(place.scale);
    HPDF_Page_Concat(sheet, s, 0, 0, s, static_cast<HPDF_REAL>(place.left),
                     static_cast<HPDF_REAL>(place.bottom));
    PageWriter(sheet, regular, bold).Write(page);
  }
  if (charts != nullptr && errors.first == HPDF_OK && !AddChartPage(pdf.get(), size, *charts))
    FailInLibrary(errors);
  if (errors.first != HPDF_OK) FailInLibrary(errors);
  return SavedDocument(pdf.get(), errors);
}

std::string PdfOfStream(std::string_view stream, Paper paper, const ChartInput* charts) {
  if (CountPages(stream) + (charts != nullptr ? 1 : 0) > MaxPdfPages) throw PdfTooLong();
  return PdfDocument(LayOutPages(stream), paper, charts);
}

}  // namespace orv
