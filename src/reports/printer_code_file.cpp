#include "reports/printer_code_file.h"

#include <cerrno>
#include <memory>

#include "kit/record_file.h"
#include "reports/printer_codes_screen.h"
#include "shell/messages.h"
#include "shell/popup.h"

namespace orv {

namespace {
const char* const FileName = "AMORTPRT.DRV";
std::unique_ptr<kit::RecordFile> codeFile;

void WriteDefaults(kit::RecordFile& file) {
  const auto record = DefaultPrinterCodeRecord();
  file.Write(record.data());
}
}  // namespace

void OpenPrinterCodes() {
  codeFile = kit::OpenOrCreateRecordFile(FileName, PrinterCodeRecordSize,
                                         {.fill = WriteDefaults,
                                          .begin = [] { ShowFileCreationNotice(FileName); },
                                          .end = [] { RemovePopup(OpenPopup); }});
  LoadPrinterCodes();
}

PrinterCodeRecord ReadPrinterCodeRecord() {
  PrinterCodeRecord record{};
  // A file cut short (a full disk when it was written by hand or by an older program)
  // stops the start as any read failure does, with the cure named.
  if (codeFile->RecordCount() < 1)
    kit::FatalFileError(FileName, "read", EIO,
                        "the file is shorter than its 40-byte record; delete it and the "
                        "default printer codes are written again at the next start");
  codeFile->Seek(0);
  codeFile->Read(record.data());
  return record;
}

void SavePrinterCodes(const PrinterCodeRecord& record) {
  codeFile->Seek(0);
  codeFile->Write(record.data());
  codeFile->Flush();
}

void LoadPrinterCodes() {
  PrinterCodeRecord record = ReadPrinterCodeRecord();
  CodeEdit.fill(0);
  for (int i = 1; i <= PrinterCodeRecordSize; ++i) CodeEdit[i] = record[i - 1];
  PrinterCodes = CodesOfRecord(record);
}

void ClosePrinterCodes() {
  if (codeFile) codeFile->Close();
  codeFile.reset();
}

}  // namespace orv
