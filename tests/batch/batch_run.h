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

// Expects `args` refused as bad input: exactly `err` on the error stream, nothing written.
inline void ExpectRefused(const std::vector<std::string>& args, const std::string& err) {
  const BatchOutcome r = Orvantis(args);
  EXPECT_EQ(r.status, 2) << err;
  EXPECT_EQ(r.err, err);
  EXPECT_EQ(r.out, "");
}

}  // namespace orv
