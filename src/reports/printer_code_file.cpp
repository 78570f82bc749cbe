#include "reports/printer_code_file.h"

#include <memory>

#include "forms/field_targets.h"
#include "kit/record_file.h"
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

void LoadPrinterCodes() {
  PrinterCodeRecord record{};
  codeFile->Seek(0);
  codeFile->Read(record.data());
  CodeEdit.fill(0);
  for (int i = 1; i <= PrinterCodeRecordSize; ++i) CodeEdit[i] = record[i - 1];
  PrinterCodes = CodesOfRecord(record);
}

void ClosePrinterCodes() {
  if (codeFile) codeFile->Close();
  codeFile.reset();
}

}  // namespace orv
