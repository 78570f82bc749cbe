// The printer control codes: four byte strings kept in AMORTPRT.DRV (one 40-byte
// record of four 10-byte groups), built at start-up with zero bytes left out.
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

// The default record: double width and emphasized on and off, condensed on and off.
std::array<std::uint8_t, PrinterCodeRecordSize> DefaultPrinterCodeRecord();

// Opens AMORTPRT.DRV, creating it with the default record when it is missing, then
// loads the codes.
void OpenPrinterCodes();
void LoadPrinterCodes();
void ClosePrinterCodes();

}  // namespace orv
