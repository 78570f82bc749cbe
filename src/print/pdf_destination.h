// A printer destination that makes one PDF of every print job: the job's bytes are kept
// and, when the job ends, laid out as the printer's pages and written under the first
// free name (report.pdf, report-2.pdf, ...), so a job never replaces an earlier one and a
// half-written PDF never appears under its name.
#pragma once

#include <memory>
#include <string>

#include "print/pdf_document.h"
#include "print/printer_channel.h"

namespace orv {

// True for a destination text that names a PDF file: it ends in ".pdf", in any case.
bool NamesPdfFile(const std::string& dest);

// The paper of the PDFs the destination makes (the program's --paper; US forms unless set).
extern Paper PdfPrinterPaper;

// True when the environment's ORVANTIS_CHART is "1": a PDF of an amortization report then
// gets a page of charts after the report.
bool PdfChartsWanted();

std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path);

}  // namespace orv
