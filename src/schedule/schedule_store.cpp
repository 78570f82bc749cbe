#include "schedule/schedule_store.h"

#include <memory>
#include <vector>

#include "kit/record_file.h"
#include "loan/schedule_state.h"
#include "shell/messages.h"
#include "shell/popup.h"

namespace orv {

namespace {
const char* const FileName = "AMORTMST.FIL";
std::unique_ptr<kit::RecordFile> storeFile;

void FillWithZeros(kit::RecordFile& file) {
  const std::vector<std::uint8_t> zeros(ScheduleRecordSize, 0);
  for (int i = 0; i < ScheduleStoreRecords; ++i) file.Write(zeros.data());
}
}  // namespace

void OpenScheduleStore() {
  storeFile = kit::OpenOrCreateRecordFile(FileName, ScheduleRecordSize,
                                          {.fill = FillWithZeros,
                                           .begin = [] { ShowFileCreationNotice(FileName); },
                                           .end = [] { RemovePopup(OpenPopup); }});
  ScheduleStore = storeFile.get();
}

void CloseScheduleStore() {
  if (ScheduleStore == storeFile.get()) ScheduleStore = nullptr;
  if (storeFile) storeFile->Close();
  storeFile.reset();
}

}  // namespace orv
