// The rows of a stream of loans on any input: the first byte chooses the format as
// --input-format would (0 detect, 1 CSV, 2 JSON Lines), the rest is the input. Every row
// holds one field a column, a given field of a CSV row is UTF-8, and a faulted row gives
// no fields; row numbers are never 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/loan_input.h"
#include "batch/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  if (size < 1) return 0;
  const InputFormat formats[] = {InputFormat::Detect, InputFormat::Csv, InputFormat::JsonLines};
  const InputFormat format = formats[data[0] % 3];
  const std::vector<std::string> names = {"amount", "rate", "years", "months", "per_year"};
  LineReader lines(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  LoanInput input(lines, format, names);
  if (!input.Start().empty()) return 0;
  InputRow row;
  while (input.Next(row)) {
    if (row.fields.size() != names.size() || row.number <= 0) std::abort();
    for (const InputField& f : row.fields) {
      if (f.given && !row.fault.empty()) std::abort();
      if (f.given && !IsUtf8(f.text)) std::abort();
      if (!f.given && !f.text.empty() && input.Format() == InputFormat::Csv) std::abort();
    }
    if (row.fault.empty() && !row.faultColumn.empty()) std::abort();
  }
  if (input.Failed()) std::abort();
  return 0;
}
