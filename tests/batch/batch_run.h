// Runs a command-line command in-process through the program's own parser and gives
// what it printed and its exit status.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "loan/payment_file_format.h"

namespace orv {

struct BatchOutcome {
  int status;
  std::string out, err;
};

inline BatchOutcome Orvantis(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunBatchCommand(args, out, err);
  return {status, out.str(), err.str()};
}

// The bytes of a file ("" when it cannot be read).
inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A test that runs in a fresh directory of its own, removed afterwards.
class InOwnDirectory : public ::testing::Test {
 protected:
  void SetUp() override {
    home = std::filesystem::current_path();
    const auto* test = ::testing::UnitTest::GetInstance();
    dir = std::filesystem::temp_directory_path() /
          ("orv-batch-" + std::to_string(test->random_seed()) + test->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
  }
  void TearDown() override {
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path home, dir;
};

// Writes a payment file of the given record texts.
inline void WritePaymentRecords(const std::string& name, const std::vector<std::string>& records) {
  std::vector<std::uint8_t> bytes;
  for (std::size_t n = 0; n < records.size(); ++n)
    PutPaymentRecord(bytes, static_cast<int>(n), records[n]);
  std::ofstream(name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Expects `args` refused as bad input: exactly `err` on the error stream, nothing written.
inline void ExpectRefused(const std::vector<std::string>& args, const std::string& err) {
  const BatchOutcome r = Orvantis(args);
  EXPECT_EQ(r.status, 2) << err;
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.out, "");
}

}  // namespace orv
