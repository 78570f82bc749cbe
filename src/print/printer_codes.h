// The printer control codes: four byte strings kept in AMORTPRT.DRV (one 40-byte
// record of four 10-byte groups), built with zero bytes left out. Screen-free, so the
// report writers and the command-line commands share it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv {

struct PrinterCodeSet {
  std::string TitleStart, TitleEnd, CondensedStart, CondensedEnd;
};
extern PrinterCodeSet PrinterCodes;

constexpr int PrinterCodeRecordSize = 40;
constexpr int PrinterCodeGroupSize = 10;
using PrinterCodeRecord = std::array<std::uint8_t, PrinterCodeRecordSize>;

// The default record: double width and emphasized on and off, condensed on and off.
PrinterCodeRecord DefaultPrinterCodeRecord();

// The four code strings of a record, each group's zero bytes left out.
PrinterCodeSet CodesOfRecord(const PrinterCodeRecord& record);

}  // namespace orv
