// The memory record file the commands build schedules on: records come back as written,
// and records past the end, or never written, read as zeros.
#include "kit/record_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace orv::kit {
namespace {

using Record = std::array<std::uint8_t, 5>;

Record ReadAt(MemoryRecordFile& file, long n) {
  Record r;
  r.fill(0xEE);
  file.Seek(n);
  file.Read(r.data());
  return r;
}

TEST(MemoryRecordFile, ReadsBackWhatWasWrittenAndZerosElsewhere) {
  MemoryRecordFile file(5);
  const Record first = {1, 2, 3, 4, 5}, third = {9, 8, 7, 6, 5};
  file.Seek(0);
  file.Write(first.data());
  file.Seek(2);
  file.Write(third.data());
  EXPECT_EQ(file.RecordCount(), 3);
  EXPECT_EQ(ReadAt(file, 0), first);
  EXPECT_EQ(ReadAt(file, 1), Record{});  // the gap left by the seek
  EXPECT_EQ(ReadAt(file, 2), third);
  EXPECT_EQ(ReadAt(file, 3), Record{});  // past the end
  file.Seek(0);
  Record a, b;
  file.Read(a.data());
  file.Read(b.data());  // reads move on by one record
  EXPECT_EQ(a, first);
  EXPECT_EQ(b, Record{});
}

}  // namespace
}  // namespace orv::kit
