#include "schedule/schedule_store.h"

#include <cerrno>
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
kit::FileLock storeLock;

void FillWithZeros(kit::RecordFile& file) {
  const std::vector<std::uint8_t> zeros(ScheduleRecordSize, 0);
  for (int i = 0; i < ScheduleStoreRecords; ++i) file.Write(zeros.data());
}
}  // namespace

namespace {
// False only when another process holds the store; a store that cannot be opened at all
// is reported by the open that follows, as before.
bool LockUnlessHeldElsewhere() {
  return storeLock.TryLock(FileName) || errno != EWOULDBLOCK;
}
}  // namespace

bool LockScheduleStore() {
  storeLock.Release();  // a run before this one in the same process (the tests)
  if (kit::UsesMemoryVolume() || !kit::FileExists(FileName)) return true;
  return LockUnlessHeldElsewhere();
}

void OpenScheduleStore() {
  storeFile = kit::OpenOrCreateRecordFile(FileName, ScheduleRecordSize,
                                          {.fill = FillWithZeros,
                                           .begin = [] { ShowFileCreationNotice(FileName); },
                                           .end = [] { RemovePopup(OpenPopup); }});
  ScheduleStore = storeFile.get();
  // A store created just now, or by another program started at the same moment.
  if (!kit::UsesMemoryVolume() && !storeLock.Holds(FileName) && !LockUnlessHeldElsewhere())
    kit::FatalFileError(FileName, "lock", EWOULDBLOCK, AlreadyRunningText);
}

void CloseScheduleStore() {
  if (ScheduleStore == storeFile.get()) ScheduleStore = nullptr;
  if (storeFile) storeFile->Close();
  storeFile.reset();
  storeLock.Release();
}

}  // namespace orv
