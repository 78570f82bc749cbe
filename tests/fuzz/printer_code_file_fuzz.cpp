// Any bytes as AMORTPRT.DRV, loaded as at start-up from a memory volume: a file shorter
// than its record is the fatal file error, anything longer is used as it is, and the
// four code strings are the record's groups without their zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "kit/record_file.h"
#include "print/printer_codes.h"
#include "reports/printer_code_file.h"
#include "reports/printer_codes_screen.h"

namespace {

void CheckGroup(const std::string& codes, const std::uint8_t* group) {
  std::string expected;
  for (int i = 0; i < orv::PrinterCodeGroupSize; ++i)
    if (group[i] != 0) expected += static_cast<char>(group[i]);
  if (codes != expected) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  static kit::MemoryVolume volume;
  kit::UseMemoryVolume(&volume);
  kit::ThrowOnFatalFileError(true);
  volume.files.clear();
  volume.files["AMORTPRT.DRV"].assign(data, data + size);
  bool stopped = false;
  try {
    OpenPrinterCodes();
  } catch (const kit::FatalFileStop&) {
    stopped = true;
  }
  if (stopped != (size < PrinterCodeRecordSize)) std::abort();
  if (stopped) return 0;
  for (int i = 1; i <= PrinterCodeRecordSize; ++i)
    if (CodeEdit[i] != data[i - 1]) std::abort();
  CheckGroup(PrinterCodes.TitleStart, data);
  CheckGroup(PrinterCodes.TitleEnd, data + 10);
  CheckGroup(PrinterCodes.CondensedStart, data + 20);
  CheckGroup(PrinterCodes.CondensedEnd, data + 30);
  ClosePrinterCodes();
  if (volume.files.size() != 1 || volume.files["AMORTPRT.DRV"].size() != size) std::abort();
  return 0;
}
