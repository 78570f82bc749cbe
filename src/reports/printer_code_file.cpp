#include "reports/printer_code_file.h"

#include <memory>

#include "kit/record_file.h"
#include "reports/printer_codes_screen.h"
#include "shell/messages.h"
#include "shell/popup.h"

namespace orv {

namespace {
const char* const FileName = "AMORTPRT.DRV";
std::unique_ptr<kit::DiskRecordFile> codeFile;
}  // namespace

void OpenPrinterCodes() {
  using Mode = kit::DiskRecordFile::Mode;
  if (kit::FileExists(FileName)) {
    codeFile =
        std::make_unique<kit::DiskRecordFile>(FileName, PrinterCodeRecordSize, Mode::OpenExisting);
  } else {
    ShowFileCreationNotice(FileName);
    codeFile = std::make_unique<kit::DiskRecordFile>(FileName, PrinterCodeRecordSize, Mode::Create);
    auto record = DefaultPrinterCodeRecord();
    codeFile->Seek(0);
    codeFile->Write(record.data());
    codeFile->Flush();
    RemovePopup(OpenPopup);
  }
  LoadPrinterCodes();
}

PrinterCodeRecord ReadPrinterCodeRecord() {
  PrinterCodeRecord record{};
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
