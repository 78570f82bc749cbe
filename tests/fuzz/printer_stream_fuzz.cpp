// The printer's pages for any byte stream: every run lies on its form, inside its carriage,
// and holds printable characters with no blank at either end; counting the pages gives as
// many as laying them out; the PDF is made, or refused in words past its page limit.
//
// Large streams are reached from small inputs: an input that starts with 0xFF stands for
// the rest of it repeated as often as its next two bytes say (little-endian), up to 64 KiB (room
// for twice as many form feeds as a PDF has pages).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "print/pdf_document.h"
#include "print/printed_pages.h"

namespace {

constexpr std::size_t MaxStream = 64u << 10;
// The PDF of a large stream takes long to make, so runs stay quick: past this size only
// the refusal beyond the page limit is checked (pages up to it are the unit tests').
constexpr std::size_t MaxPdfStream = 4096;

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

std::string StreamOf(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  if (size < 3 || data[0] != 0xFF) return std::string(input);
  std::size_t times = data[1] | static_cast<std::size_t>(data[2]) << 8;
  std::string_view body = input.substr(3);
  if (!body.empty()) times = std::min(times, MaxStream / body.size());
  std::string stream;
  stream.reserve(times * body.size());
  for (std::size_t i = 0; i < times; ++i) stream += body;
  return stream;
}

void CheckPdf(std::string_view stream, std::size_t pages) {
  if (pages > orv::MaxPdfPages) {
    try {
      orv::PdfOfStream(stream, orv::Paper::A4);
    } catch (const orv::PdfTooLong&) {
      return;
    }
    std::abort();
  }
  if (stream.size() <= MaxPdfStream &&
      orv::PdfOfStream(stream, orv::Paper::A4).rfind("%PDF-", 0) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string stream = StreamOf(data, size);
  std::size_t pages = orv::CountPages(stream);
  if (pages <= orv::MaxPdfPages) {
    orv::PrintedPages printed = orv::LayOutPages(stream);
    if (printed.pages.empty() || printed.pages.size() != pages) std::abort();
    double width = orv::CarriageWidth(printed.carriage);
    for (const orv::PrintedPage& page : printed.pages)
      for (const orv::TextRun& run : page.runs) CheckRun(run, width);
  }
  CheckPdf(stream, pages);
  return 0;
}
