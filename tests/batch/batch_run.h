// Runs a command-line command in-process through the program's own parser and gives
// what it printed and its exit status.
#pragma once

#include <CLI/CLI.hpp>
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
  CLI::App app{"orvantis"};
  AddBatchCommands(app);
  std::vector<const char*> argv = {"orvantis"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  app.parse(static_cast<int>(argv.size()), argv.data());
  std::ostringstream out, err;
  int status = RunBatchCommand(app, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace orv
