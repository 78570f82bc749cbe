/*
 * Turns a fixed-size record into control strings by position: group g starts at byte 10 * g.
 */
#include "print/printer_codes.h"

namespace orv {

PrinterCodeSet PrinterCodes;

namespace {
std::string GroupString(const PrinterCodeRecord& record, int group) {
  std::string codes;
  for (int i = 0; i < PrinterCodeGroupSize; ++i) {
    std::uint8_t byte = record[group * PrinterCodeGroupSize + i];
    // Zeros are dropped wherever they stand, so 27, 0, 69 gives two bytes.
    if (byte != 0) codes += static_cast<char>(byte);
  }
  return codes;
}
}  // namespace

PrinterCodeRecord DefaultPrinterCodeRecord() {
  // The braces zero all bytes, so those not set below add nothing to the strings.
  PrinterCodeRecord record{};
  const std::uint8_t groups[4][3] = {{14, 27, 69}, {20, 27, 70}, {15, 0, 0}, {18, 0, 0}};
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 3; ++i) record[g * PrinterCodeGroupSize + i] = groups[g][i];
  return record;
}

PrinterCodeSet CodesOfRecord(const PrinterCodeRecord& record) {
  return {GroupString(record, 0), GroupString(record, 1), GroupString(record, 2),
          GroupString(record, 3)};
}

}  // namespace orv
