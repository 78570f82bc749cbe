// The command line of the real binary, run in a fresh directory: help and version,
// mistyped commands and refused values each as one line naming what was wrong, status
// 2 and no file left behind; output that cannot be written is an error.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/binary_run.h"

namespace {

namespace fs = std::filesystem;
using orv::test::FileText;
using orv::test::Orvantis;
using orv::test::Output;

TEST(CommandLine, VersionAndHelpWorkWithoutATerminal) {
  Output version = Orvantis({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "ORVANTIS 3.01\n");
  Output help = Orvantis({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Alt+1 .. Alt+0 act as"), std::string::npos);
  EXPECT_NE(help.out.find("/M"), std::string::npos);
}

TEST(CommandLine, CommandHelpNamesTheValuesAndGivesAnExample) {
  for (const char* command : {"schedule", "solve", "payoff"}) {
    Output help = Orvantis({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_NE(help.out.find("--amount AMOUNT"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("Example:\n  orvantis " + std::string(command)), std::string::npos)
        << help.out;
    EXPECT_EQ(help.out.find("TEXT"), std::string::npos) << help.out;
  }
}

// Each refusal: status 2, one line on standard error, nothing on standard output and no
// file created (the full-screen program never started).
TEST(CommandLine, RefusalsAreOneLineNamingWhatWasWrong) {
  const std::vector<std::string> loan = {"--amount", "1000", "--years", "1", "--per-year", "12"};
  auto solve = [&](std::vector<std::string> more) {
    std::vector<std::string> args = {"solve", "--find", "payment"};
    args.insert(args.end(), loan.begin(), loan.end());
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    std::string err;
  };
  const Case cases[] = {
      {{"schedul"}, {}, "orvantis: unknown command 'schedul' (did you mean 'schedule'?)"},
      {{"slove"}, {}, "orvantis: unknown command 'slove' (did you mean 'solve'?)"},
      {{"help", "frobnicate"}, {}, "orvantis: unknown command 'frobnicate' (see orvantis --help)"},
      {{"/M", "mono"}, {}, "orvantis: unexpected argument 'mono'"},
      {{"\x1b]2;X\a"}, {}, "orvantis: unknown command '\\x1b]2;X\\x07' (see orvantis --help)"},
      {{"a\nb"}, {}, "orvantis: unknown command 'a\\nb' (see orvantis --help)"},
      {{"--bogus\x1b[31m"},
       {},
       "orvantis: The following argument was not expected: "
       "--bogus\\x1b[31m (see orvantis --help)"},
      {{"-x"}, {}, "orvantis: The following argument was not expected: -x (see orvantis --help)"},
      {{"schedule", "--nonsense", "1"}, {}, "orvantis schedule: unknown arguments: --nonsense 1"},
      {solve({"--rate", "7.5%"}), {}, "orvantis solve: --rate: Invalid entry ..... Try again!"},
      {solve({"--rate", "5", "--months", "13"}),
       {},
       "orvantis solve: --months: Months typically are from 1 to 12."},
      {{"-C", "/no/such/dir", "schedule"},
       {},
       "orvantis: cannot use the data directory '/no/such/dir': No such file or directory"},
      {{"-C", "/dev/null"},
       {},
       "orvantis: cannot use the data directory '/dev/null': Not a directory"},
      {{"schedule"},
       {"ORVANTIS_DIR=/no/such/dir"},
       "orvantis: cannot use the data directory '/no/such/dir' (ORVANTIS_DIR): No such file or "
       "directory"},
      {{}, {}, "orvantis: standard input is not a terminal"},
      {{"/m"}, {"TERM=xterm"}, "orvantis: standard input is not a terminal"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    Output o = Orvantis(c.args, c.env);
    EXPECT_EQ(o.status, 2) << shown;
    EXPECT_EQ(o.err, c.err + "\n") << shown;
    EXPECT_EQ(o.out, "") << shown;
    EXPECT_TRUE(o.filesLeft.empty()) << shown << o.filesLeft.front();
  }
}

// With a terminal on standard input and output (a pseudo-terminal from `script`), a
// terminal entry that cannot address the cursor is refused the same way.
TEST(CommandLine, UnusableTerminalIsRefused) {
  struct Case {
    const char* term;
    const char* err;
  } cases[] = {
      {"", "orvantis: TERM is not set, so the terminal is not known"},
      {"dumb", "orvantis: the terminal \"dumb\" cannot show a full screen"},
      {"no-such-terminal", "orvantis: the terminal type \"no-such-terminal\" is not known here"},
  };
  for (const Case& c : cases) {
    const std::string inner = std::string(c.term[0] ? "TERM=" : "") + c.term + " " ORV_BINARY;
    // The program runs under script, which gives it the pseudo-terminal; ls shows any
    // file it left.
    const std::string command = "d=$(mktemp -d); cd $d && env -u TERM " + inner +
                                " 2>&1; echo \" status=$?\"; ls; rm -rf $d";
    FILE* pipe = ::popen(("script -qec '" + command + "' /dev/null </dev/null").c_str(), "r");
    std::string text;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    EXPECT_EQ(text, std::string(c.err) + "\n status=2\n") << c.term;
  }
}

// An image is never written to a terminal; through a pipe it arrives whole.
TEST(CommandLine, ChartToStandardOutputOnlyThroughAPipe) {
  const std::string chart = ORV_BINARY
      " chart --amount 1000 --rate 5 --years 1 --per-year 12 "
      "--first 01/01/89 --output - --format png";
  FILE* pipe = ::popen(
      ("script -qec 'env -u TERM " + chart + " 2>&1; echo \" status=$?\"' /dev/null </dev/null")
          .c_str(),
      "r");
  std::string text;
  char buffer[512];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  ::pclose(pipe);
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  EXPECT_EQ(text,
            "orvantis chart: --output -: standard output is a terminal; name a FILE or use a "
            "pipe\n status=2\n");
  pipe = ::popen(("env -u TERM " + chart + " | head -c 8 | od -An -c").c_str(), "r");
  text.clear();
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
  ::pclose(pipe);
  EXPECT_NE(text.find("P   N   G  \\r  \\n 032  \\n"), std::string::npos) << text;
}

// -C DIR (each relative to the one before) or ORVANTIS_DIR: relative names are taken from
// the data directory, as if the program were started there; -C wins over ORVANTIS_DIR.
TEST(CommandLine, RelativeNamesAreTakenFromTheDataDirectory) {
  const fs::path data = fs::temp_directory_path() / ("orv-cli-data-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data / "sub");
  // A payment file of the worked example (100,000.00 at 10 % for 30 years, monthly from
  // 01/01/89): eight records of terms, then the additional payments, each a length byte
  // and ten characters.
  std::string loan;
  for (const char* text :
       {"  10000000", "     87757", "10.00030 0", "12 1 189 1", "", "", "", "", "0", "0"})
    loan += static_cast<char>(std::strlen(text)) + (text + std::string(10, ' ')).substr(0, 10);
  for (const fs::path& dir : {data, data / "sub"})
    std::ofstream(dir / "LOAN.PMT", std::ios::binary) << loan;
  const std::vector<std::string> report = {"report", "schedule", "--payment-file", "LOAN.PMT",
                                           "--type", "1",        "--output",       "r.prn"};
  auto with = [](std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  };
  const Output expected = Orvantis(
      {"report", "schedule", "--payment-file", (data / "LOAN.PMT").string(), "--type", "1"});
  ASSERT_EQ(expected.status, 0) << expected.err;
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    fs::path written;
  };
  const Case cases[] = {
      {with({"-C", data.string()}, report), {}, data / "r.prn"},
      {with({"--directory=" + data.string(), "-C", "sub"}, report), {}, data / "sub" / "r.prn"},
      {report, {"ORVANTIS_DIR=" + data.string()}, data / "r.prn"},
      {with({"-C", data.string()}, report), {"ORVANTIS_DIR=/no/such/dir"}, data / "r.prn"},
      {with({"-C", "", "-C", data.string()}, report), {}, data / "r.prn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args) + testing::PrintToString(c.env));
    fs::remove(c.written);
    Output o = Orvantis(c.args, c.env);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(FileText(c.written) == expected.out) << c.written;
    EXPECT_TRUE(o.filesLeft.empty());
  }
  fs::remove_all(data);
}

// A data directory the user cannot create files in serves a command, which only reads
// there, but not the full-screen program, which is refused before it starts.
TEST(CommandLine, ReadOnlyDataDirectoryIsOnlyForCommands) {
  const fs::path data = fs::temp_directory_path() / ("orv-cli-ro-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  // Root may write anywhere: the program then runs as nobody.
  const std::string as =
      ::getuid() == 0 ? "setpriv --reuid 65534 --regid 65534 --clear-groups " : "";
  auto run = [&](const std::string& words) {
    const std::string command = "cd / && " + as + ORV_BINARY " -C " + data.string() + " " + words +
                                " </dev/null 2>&1; echo \" status=$?\"";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
    return text;
  };
  EXPECT_EQ(run("solve --find payment --amount 1000 --rate 5 --years 1 --per-year 12"),
            "P and I payment                  85.61\nTotal Interest                   27.32\n"
            "Number of payments                  12\n status=0\n");
  EXPECT_EQ(run(""), "orvantis: cannot use the data directory '" + data.string() +
                         "': Permission denied\n status=2\n");
  fs::remove_all(data);
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAnError) {
  Output full = Orvantis({"solve", "--find", "payment", "--amount", "1000", "--rate", "5",
                          "--years", "1", "--per-year", "12"},
                         {}, "/dev/full");
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "orvantis: write error: No space left on device\n");
  Output help = Orvantis({"--help"}, {}, "/dev/full");
  EXPECT_EQ(help.status, 1);
}

// Printer bytes piped in come out as a PDF on standard output.
TEST(CommandLine, PdfReadsStandardInput) {
  std::string command = "printf 'page one\\f' | env -u TERM " ORV_BINARY " pdf - | head -c 5";
  FILE* pipe = ::popen(command.c_str(), "r");
  char start[16] = {};
  std::size_t n = std::fread(start, 1, sizeof start, pipe);
  EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 0);
  EXPECT_EQ(std::string(start, n), "%PDF-");
}

// Standard input without end, or more than the memory allows: one line and status 1,
// never an abort, and the memory a refusal takes is bounded.
TEST(CommandLine, EndlessOrUnaffordableInputIsOneLine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not run under a memory limit";
#endif
  struct Case {
    const char* shell;
    const char* line;
  } cases[] = {
      {"head -c 200000000 /dev/zero | (ulimit -v 200000; " ORV_BINARY " pdf - z.pdf)",
       "orvantis pdf: standard input: more than 48 MiB of printer bytes: split it into smaller "
       "files\n"},
      {"head -c 60000000 /dev/zero | (ulimit -v 40000; " ORV_BINARY " pdf - z.pdf)",
       "orvantis pdf: out of memory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shell);
    std::string command = std::string("cd /tmp && ") + c.shell + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char text[256] = {};
    std::size_t n = std::fread(text, 1, sizeof text - 1, pipe);
    EXPECT_EQ(WEXITSTATUS(::pclose(pipe)), 1);
    EXPECT_EQ(std::string(text, n), c.line);
  }
}

}  // namespace
