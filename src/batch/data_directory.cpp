/*
 * Moves the process's working directory step by step through the given names, or to the
 * environment's one when none is given, and stops at the first failure with its reason.
 */
#include "batch/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace orv {

namespace {

std::string Unusable(const std::string& dir, const char* source) {
  return "cannot use the data directory '" + dir + "'" + source + ": " + std::strerror(errno);
}

}  // namespace

std::string EnterDataDirectory(const std::vector<std::string>& given, DataUse use) {
  std::vector<std::string> dirs = given;
  const char* source = "";
  if (given.empty()) {
    const char* named = std::getenv(DataDirectoryVariable);
    if (named != nullptr) dirs = {named};
    source = " (ORVANTIS_DIR)";
  }
  std::string entered;
  for (const std::string& dir : dirs) {
    if (dir.empty()) continue;
    if (::chdir(dir.c_str()) != 0) return Unusable(dir, source);
    entered = dir;
  }
  // Tests "." because chdir has already moved there; skipped when no name was entered.
  if (!entered.empty() && use == DataUse::Write && ::access(".", W_OK) != 0)
    return Unusable(entered, source);
  return "";
}

}  // namespace orv
