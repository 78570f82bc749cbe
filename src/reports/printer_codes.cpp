/*
 * Moves the one printer code record between its file and memory. Opening creates the file if it is
 * missing and ends with a load; a load copies the record into CodeEdit and builds the four
 * PrinterCodes strings from there, so it overwrites edits not yet saved. LoadPrinterCodes uses
 * codeFile without testing it, so OpenPrinterCodes must run first.
 */
#include "reports/printer_codes.h"

#include <memory>

#include "forms/field_targets.h"
#include "kit/record_file.h"
#include "shell/frame.h"
#include "shell/messages.h"

namespace orv {

PrinterCodeSet PrinterCodes;

namespace {
const char* const FileName = "AMORTPRT.DRV";
std::unique_ptr<kit::DiskRecordFile> codeFile;

// Group 0 takes entries 1 to 10 and group 3 takes 31 to 40; entry 0 is not used. A zero is skipped
// wherever it stands, so 27, 0, 69 gives the two bytes 27, 69.
std::string GroupString(const std::array<std::uint8_t, CodeEditSize + 1>& edit, int group) {
  std::string codes;
  for (int i = 1; i <= 10; ++i) {
    std::uint8_t byte = edit[group * 10 + i];
    if (byte != 0) codes += static_cast<char>(byte);
  }
  return codes;
}
}  // namespace

std::array<std::uint8_t, PrinterCodeRecordSize> DefaultPrinterCodeRecord() {
  std::array<std::uint8_t, PrinterCodeRecordSize> record{};
  const std::uint8_t groups[4][3] = {{14, 27, 69}, {20, 27, 70}, {15, 0, 0}, {18, 0, 0}};
  for (int g = 0; g < 4; ++g)
    for (int i = 0; i < 3; ++i) record[g * 10 + i] = groups[g][i];
  return record;
}

void OpenPrinterCodes() {
  using Mode = kit::DiskRecordFile::Mode;
  if (kit::FileExists(FileName)) {
    codeFile = std::make_unique<kit::DiskRecordFile>(FileName, PrinterCodeRecordSize, Mode::OpenExisting);
  } else {
    ShowFileCreationNotice(FileName);
    codeFile = std::make_unique<kit::DiskRecordFile>(FileName, PrinterCodeRecordSize, Mode::Create);
    auto record = DefaultPrinterCodeRecord();
    codeFile->Seek(0);
    codeFile->Write(record.data());
    codeFile->Flush();
    RemoveWindow();
    RemoveWindow();
  }
  LoadPrinterCodes();
}

void LoadPrinterCodes() {
  std::array<std::uint8_t, PrinterCodeRecordSize> record{};
  codeFile->Seek(0);
  codeFile->Read(record.data());
  CodeEdit.fill(0);
  for (int i = 1; i <= PrinterCodeRecordSize; ++i) CodeEdit[i] = record[i - 1];
  PrinterCodes = {GroupString(CodeEdit, 0), GroupString(CodeEdit, 1), GroupString(CodeEdit, 2),
                  GroupString(CodeEdit, 3)};
}

void ClosePrinterCodes() {
  if (codeFile) codeFile->Close();
  codeFile.reset();
}

}  // namespace orv
