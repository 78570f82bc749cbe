// Printer bytes to PDF at the size of the largest report: the wide two-up schedule of 2,600
// payments, about 50 pages of 132-column lines. Laying out the pages and the whole PDF
// document are timed apart. Goal: under 50 ms for the document.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "print/pdf_document.h"
#include "print/printed_pages.h"

namespace orv {
namespace {

// Half a line of the wide schedule for payment k: number, date and four amounts.
std::string HalfLine(int k, int width) {
  char text[96];
  std::snprintf(text, sizeof text, "%*d  J %2d %13.2f %13.2f %13.2f %13.2f", width, k, 1 + k % 28,
                833.33 - k * 0.3, 44.24 + k * 0.3, 0.0, 99955.76 - k * 38.1);
  return text;
}

// Pages of 2 x 26 payments a year, as the wide report lays them out, with their headers.
std::string WideScheduleStream() {
  const int payments = 2600, perBlock = 52, linesPerPage = 52;
  std::string stream;
  for (int first = 1, page = 1; first <= payments; first += 2 * perBlock, ++page) {
    if (page > 1) stream += "\x12\f";
    stream += "\r\n  Dec 22, 2026" + std::string(43, ' ') + "AMORTIZATION  SCHEDULE" +
              std::string(48, ' ') + "PAGE " + std::to_string(page) + "\r\n\r\n";
    stream +=
        "  PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING"
        "    PMT            INTEREST     PRINCIPAL    ADDITIONAL     REMAINING\r\n\r\n";
    for (int i = 0; i < linesPerPage && first + i <= payments; ++i)
      stream += HalfLine(first + i, 5) + HalfLine(first + i + perBlock, 7) + "\r\n";
  }
  return stream + "\x12\f";
}

void LayOutWideSchedule(benchmark::State& state) {
  const std::string stream = WideScheduleStream();
  for (auto _ : state) benchmark::DoNotOptimize(LayOutPages(stream));
  state.counters["pages"] = static_cast<double>(LayOutPages(stream).pages.size());
}
BENCHMARK(LayOutWideSchedule)->Unit(benchmark::kMillisecond);

void PdfOfWideSchedule(benchmark::State& state) {
  const std::string stream = WideScheduleStream();
  std::size_t size = 0;
  for (auto _ : state) size = PdfOfStream(stream, Paper::Letter).size();
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(PdfOfWideSchedule)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orv
