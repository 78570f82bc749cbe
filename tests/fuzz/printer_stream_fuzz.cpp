// The printer's pages for any byte stream: every run lies on its form, inside its carriage,
// and holds printable characters with no blank at either end; the PDF of a short stream is
// always made.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "print/pdf_document.h"
#include "print/printed_pages.h"

namespace {

bool Printable(char c) {
  return c >= 0x20 && c <= 0x7E;
}

void CheckRun(const orv::TextRun& run, double carriageWidth) {
  if (run.line < 0 || run.line >= orv::LinesPerPage || run.x < 0) std::abort();
  if (run.text.empty() || run.text.front() == ' ' || run.text.back() == ' ') std::abort();
  for (char c : run.text)
    if (!Printable(c)) std::abort();
  double end = run.x + orv::CharacterWidth(run.style) * static_cast<double>(run.text.size());
  if (end > carriageWidth + 0.1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view stream(reinterpret_cast<const char*>(data), size);
  orv::PrintedPages printed = orv::LayOutPages(stream);
  if (printed.pages.empty()) std::abort();
  double width = orv::CarriageWidth(printed.carriage);
  for (const orv::PrintedPage& page : printed.pages)
    for (const orv::TextRun& run : page.runs) CheckRun(run, width);
  if (size <= 4096 && orv::PdfDocument(printed, orv::Paper::A4).rfind("%PDF-", 0) != 0)
    std::abort();
  return 0;
}
