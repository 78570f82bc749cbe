#include "schedule/schedule_store.h"

#include <memory>
#include <vector>

#include "kit/record_file.h"
#include "loan/schedule_entry.h"
#include "shell/messages.h"
#include "shell/popup.h"

namespace orv {

namespace {
const char* const FileName = "AMORTMST.FIL";
std::unique_ptr<kit::DiskRecordFile> storeFile;
}  // namespace

void OpenScheduleStore() {
  using Mode = kit::DiskRecordFile::Mode;
  if (kit::FileExists(FileName)) {
    storeFile =
        std::make_unique<kit::DiskRecordFile>(FileName, ScheduleRecordSize, Mode::OpenExisting);
  } else {
    ShowFileCreationNotice(FileName);
    storeFile = std::make_unique<kit::DiskRecordFile>(FileName, ScheduleRecordSize, Mode::Create);
    std::vector<std::uint8_t> zeros(ScheduleRecordSize, 0);
    storeFile->Seek(0);
    for (int i = 0; i < ScheduleStoreRecords; ++i) storeFile->Write(zeros.data());
    storeFile->Flush();
    RemovePopup(OpenPopup);
  }
  storeFile->Seek(0);
  ScheduleStore = storeFile.get();
}

void CloseScheduleStore() {
  if (ScheduleStore == storeFile.get()) ScheduleStore = nullptr;
  if (storeFile) storeFile->Close();
  storeFile.reset();
}

}  // namespace orv
