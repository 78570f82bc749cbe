// The memory record file the commands build schedules on: records come back as written,
// and records past the end, or never written, read as zeros. Whole files put in place.
#include "kit/record_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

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

// Whole files, in a directory of their own: a creation never replaces a file that is
// there, a replacement keeps the old file's permissions, and neither leaves anything
// beside the file.
class WholeFile : public ::testing::Test {
 protected:
  void SetUp() override {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "orv-whole-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    std::filesystem::current_path(dir);
    ThrowOnFatalFileError(true);
  }
  void TearDown() override {
    ThrowOnFatalFileError(false);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("."))
      names.push_back(entry.path().filename().string());
    return names;
  }
  std::filesystem::path previous, dir;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& name) {
  FileLock lock;
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(OpenWholeFile(name, 1000, lock, bytes), WholeFileOpen::Opened);
  return bytes;
}

TEST_F(WholeFile, CreationNeverReplacesAndReplacementKeepsPermissions) {
  const std::vector<std::uint8_t> first = {1, 2, 3}, second = {4, 5};
  CreateWholeFile("A.PMT", first);
  EXPECT_EQ(ReadWholeFile("A.PMT"), first);
  try {
    CreateWholeFile("A.PMT", second);
    ADD_FAILURE() << "created over an existing file";
  } catch (const FatalFileStop& stop) {
    EXPECT_EQ(std::string(stop.what()), "orvantis: A.PMT: create failed: error 17 (File exists)");
  }
  EXPECT_EQ(ReadWholeFile("A.PMT"), first);

  std::filesystem::permissions("A.PMT", std::filesystem::perms::owner_read |
                                            std::filesystem::perms::owner_write |
                                            std::filesystem::perms::group_read);
  ReplaceWholeFile("A.PMT", second);
  EXPECT_EQ(ReadWholeFile("A.PMT"), second);
  EXPECT_EQ(std::filesystem::status("A.PMT").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(Names(), std::vector<std::string>{"A.PMT"});
}

// The lock of an open file moves to each new file that replaces it, so another holder
// never finds it free between saves; it goes with Release, and a file over the limit is
// refused without being kept.
TEST_F(WholeFile, LockFollowsTheFileThroughEverySave) {
  FileLock mine, other;
  std::vector<std::uint8_t> bytes;
  CreateWholeFile("A.PMT", {1, 2, 3}, &mine);
  EXPECT_EQ(OpenWholeFile("A.PMT", 1000, other, bytes), WholeFileOpen::InUse);
  ReplaceWholeFile("A.PMT", {4, 5}, &mine);
  EXPECT_EQ(OpenWholeFile("A.PMT", 1000, other, bytes), WholeFileOpen::InUse);
  EXPECT_TRUE(mine.Holds("A.PMT"));
  mine.Release();
  EXPECT_EQ(OpenWholeFile("A.PMT", 1, other, bytes), WholeFileOpen::TooLarge);
  EXPECT_EQ(OpenWholeFile("A.PMT", 2, other, bytes), WholeFileOpen::Opened);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{4, 5}));
  EXPECT_FALSE(mine.TryLock("A.PMT"));
}

}  // namespace
}  // namespace orv::kit
