// One payment of the amortization schedule as the schedule store keeps it: a 27-byte
// little-endian record (month, day, year since 1900, then interest, principal,
// additional payment and balance as 6-byte reals). All reads and writes of the store go
// through CurrentEntry.
#pragma once

#include <array>
#include <cstdint>

#include "kit/record_file.h"
#include "loan/real48.h"

namespace orv {

constexpr int ScheduleRecordSize = 27;
// A new store holds this many zeroed records; schedules use at most the first 2600.
constexpr int ScheduleStoreRecords = 2652;

struct ScheduleEntry {
  std::uint8_t Month = 0;  // 1..12
  std::uint8_t Day = 0;    // clamped to the month's length
  std::uint8_t Year = 0;   // years since 1900
  Real48 Interest;
  Real48 Principal;
  Real48 Additional;
  Real48 Balance;
};

using ScheduleRecord = std::array<std::uint8_t, ScheduleRecordSize>;

ScheduleRecord EncodeEntry(const ScheduleEntry& entry);
ScheduleEntry DecodeEntry(const ScheduleRecord& record);

// The record being built or shown.
extern ScheduleEntry CurrentEntry;
// The open store: AMORTMST.FIL in the program, a memory store in the batch commands.
extern kit::RecordFile* ScheduleStore;

// Writes CurrentEntry as payment k (record k - 1).
void WriteEntry(int k);
// Reads payment k (record k - 1) into CurrentEntry.
void ReadEntry(int k);

}  // namespace orv
