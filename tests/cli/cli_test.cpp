// The command line of the real binary: help and version without touching the terminal,
// and unknown options refused with one line and status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

struct Output {
  int status;
  std::string text;
};

// Runs the program with arguments; stdin is not a terminal and TERM is unset, so any
// attempt to use the screen would fail the run.
Output RunProgram(const std::string& arguments) {
  std::string command = "env -u TERM " ORV_BINARY " " + arguments + " </dev/null 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string text;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    text.append(buffer.data(), n);
  int status = ::pclose(pipe);
  return {WEXITSTATUS(status), text};
}

TEST(CommandLine, VersionAndHelpWorkWithoutATerminal) {
  Output version = RunProgram("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.text, "ORVANTIS 3.01\n");
  Output help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.text.find("Alt+1 .. Alt+0 act as"), std::string::npos);
  EXPECT_NE(help.text.find("/M"), std::string::npos);
}

TEST(CommandLine, UnknownOptionIsOneLineAndStatusTwo) {
  for (const char* option : {"--bogus", "-x", "schedule --nonsense 1"}) {
    SCOPED_TRACE(option);
    Output out = RunProgram(option);
    EXPECT_EQ(out.status, 2);
    EXPECT_EQ(std::count(out.text.begin(), out.text.end(), '\n'), 1) << out.text;
    EXPECT_EQ(out.text.rfind("orvantis", 0), 0u) << out.text;
  }
}

}  // namespace
