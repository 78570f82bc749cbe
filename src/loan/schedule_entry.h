// One payment of the amortization schedule as the schedule store keeps it: a 27-byte
// little-endian record (month, day, year since 1900, then interest, principal,
// additional payment and balance as 6-byte reals), and its codec. The program's store and
// its CurrentEntry are in loan/schedule_state.h.
#pragma once

#include <array>
#include <cstdint>

#include "loan/real48.h"

namespace orv {

constexpr int ScheduleRecordSize = 27;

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

// An entry as the store gives it back: the same, except that a value beyond the range of
// Real48 is stored (and read back) as zero.
// Inline, as the schedule writers read every row through it.
inline ScheduleEntry AsStored(const ScheduleEntry& entry) {
  const auto stored = [](Real48 v) { return v.IsOverflow() ? Real48() : v; };
  return {entry.Month,
          entry.Day,
          entry.Year,
          stored(entry.Interest),
          stored(entry.Principal),
          stored(entry.Additional),
          stored(entry.Balance)};
}

}  // namespace orv
