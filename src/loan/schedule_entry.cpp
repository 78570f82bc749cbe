/*
 * Turns a schedule entry into its fixed 27-byte record and back. Both directions use the same
 * offsets and the same order of month, day and year, so a change to one must be made in the other.
 */
#include "loan/schedule_entry.h"

#include <algorithm>

namespace orv {

namespace {
// Three date bytes come first, then each real takes 6: 3, 9, 15 and 21, ending at 27.
constexpr int InterestOffset = 3;
constexpr int PrincipalOffset = 9;
constexpr int AdditionalOffset = 15;
constexpr int BalanceOffset = 21;

void PutReal(ScheduleRecord& record, int offset, Real48 v) {
  v.StoreBytes(record.data() + offset);
}

Real48 GetReal(const ScheduleRecord& record, int offset) {
  Real48::Bytes bytes;
  // FromBytes takes a whole byte array, so the real's bytes are copied out first.
  std::copy_n(record.begin() + offset, bytes.size(), bytes.begin());
  return Real48::FromBytes(bytes);
}
}  // namespace

ScheduleRecord EncodeEntry(const ScheduleEntry& entry) {
  ScheduleRecord record{};
  record[0] = entry.Month;
  record[1] = entry.Day;
  record[2] = entry.Year;
  PutReal(record, InterestOffset, entry.Interest);
  PutReal(record, PrincipalOffset, entry.Principal);
  PutReal(record, AdditionalOffset, entry.Additional);
  PutReal(record, BalanceOffset, entry.Balance);
  return record;
}

ScheduleEntry DecodeEntry(const ScheduleRecord& record) {
  ScheduleEntry entry;
  entry.Month = record[0];
  entry.Day = record[1];
  entry.Year = record[2];
  entry.Interest = GetReal(record, InterestOffset);
  entry.Principal = GetReal(record, PrincipalOffset);
  entry.Additional = GetReal(record, AdditionalOffset);
  entry.Balance = GetReal(record, BalanceOffset);
  return entry;
}

}  // namespace orv
