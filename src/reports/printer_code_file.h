// AMORTPRT.DRV, the printer control-code file: opened (or created with the default
// record) at start-up and kept open until Exit; its record fills PrinterCodes and the
// code values that the S screen edits.
#pragma once

#include "print/printer_codes.h"

namespace orv {

// Opens AMORTPRT.DRV, creating it with the default record when it is missing, then
// loads the codes.
void OpenPrinterCodes();
void LoadPrinterCodes();
// The record as the file holds it now.
PrinterCodeRecord ReadPrinterCodeRecord();
// Writes the record over the file's one record.
void SavePrinterCodes(const PrinterCodeRecord& record);
void ClosePrinterCodes();

}  // namespace orv
