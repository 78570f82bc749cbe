// The memory each command takes at its peak on the largest inputs it accepts and on
// inputs it refuses: no refusal may take more than 64 MiB, however large or endless the
// input. The figures are printed (and kept as test properties) for every case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// This is 65536 in KiB, the unit in which Linux reports ru_maxrss, so the two compare directly.
constexpr long RefusalLimitKiB = 64 * 1024;
// A file of exactly this many bytes must be converted and one byte more must be refused, so this
// has to stay equal to the limit the program applies.
constexpr std::size_t PdfInputLimit = 48u << 20;
const std::string LargestPaymentFile =
    std::string(ORV_SOURCE_DIR) + "/tests/fuzz/corpus/payment_file/weekly_fifty_years";

// The starting status of -1 is what a failed pipe leaves behind. No case expects it, so such a run
// fails its check instead of passing with a peak of 0.
struct Peak {
  int status = -1;
  long kib = 0;  // the largest resident set of the run
};

// Runs the program with `args` in `dir`, its standard input fed from `feed` through a pipe
// (or /dev/null), its output thrown away.
Peak Measure(const fs::path& dir, const std::vector<std::string>& args,
             const std::function<void(int)>& feed = nullptr) {
  int input[2];
  if (::pipe(input) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    // Status 127 marks a child that never became the program. It differs from every status the
    // cases expect, so a failed start cannot look like a refusal.
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    ::dup2(feed ? input[0] : ::open("/dev/null", O_RDONLY), 0);
    ::close(input[0]);
    ::close(input[1]);
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<std::string> words = {ORV_BINARY};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of `words`, so that list must be complete before the
    // first one is taken; a later insert could move the strings.
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ::execv(ORV_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(input[0]);
  // The parent has closed its own reading end by now, so once the child exits a write fails
  // instead of blocking on a full pipe. Closing the writing end afterwards is what gives the child
  // its end of input.
  if (feed) feed(input[1]);
  ::close(input[1]);
  int status = 0;
  struct rusage usage {};
  ::wait4(pid, &status, 0, &usage);
  // wait4 reports the usage of this one child, so an earlier, larger run does not raise the
  // figure. A death by signal becomes 128 plus its number, for example 137 for signal 9.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), usage.ru_maxrss};
}

// Writes `total` bytes of `pattern` into the pipe until done or the reader has gone.
std::function<void(int)> Endless(std::string pattern, std::size_t total) {
  return [pattern, total](int fd) {
    std::string block;
    while (block.size() < (1u << 16)) block += pattern;
    // Whole blocks are counted, so the last may pass `total`: "x\r\n" makes blocks of 65538 bytes.
    // The bound lets the feed end even if the program reads everything.
    for (std::size_t sent = 0; sent < total; sent += block.size())
      if (::write(fd, block.data(), block.size()) <= 0) return;
  };
}

// Makes a file of exactly `size` bytes; the last copy of the pattern may be cut short. The pattern
// must not be empty, or the loop would never end.
void WriteRepeated(const fs::path& path, const std::string& pattern, std::size_t size) {
  std::string bytes;
  bytes.reserve(size);
  while (bytes.size() < size) bytes += pattern;
  bytes.resize(size);
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string FileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PeakMemory, LargestInputsOfEachCommandAndEveryRefusalUnder64MiB) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's own memory would be measured";
#endif
  // Without this, writing to a program that has already refused its input would kill the test
  // itself; now the write fails and the feed returns.
  std::signal(SIGPIPE, SIG_IGN);
  const fs::path dir = fs::temp_directory_path() / ("orv-peak-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The widest report of the largest payment file, and the most printer bytes pdf takes.
  const std::vector<std::string> report = {
      "report",   "schedule", "--payment-file", LargestPaymentFile, "--type", "2",
      "--copies", "9",        "--output",       "report.prn"};
  // Everything below is built from this report, so the test stops here if it cannot be made.
  ASSERT_EQ(Measure(dir, report).status, 0);
  const std::string reportBytes = FileText(dir / "report.prn");
  WriteRepeated(dir / "most.prn", reportBytes, PdfInputLimit);
  WriteRepeated(dir / "over.prn", reportBytes, PdfInputLimit + 1);
  // The size is just within the byte limit, so a refusal of this file has to come from its number
  // of pages.
  WriteRepeated(dir / "pages.prn", "\f", PdfInputLimit);
  WriteRepeated(dir / "OVER.PMT", FileText(LargestPaymentFile) + " ", 28689);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::function<void(int)> feed;
    int status;
    // Only refused runs are held to the memory limit; for accepted ones the peak is just printed
    // and recorded.
    bool refused;
  };
  const std::vector<Case> cases = {
      {"schedule of the largest payment file",
       {"schedule", "--payment-file", LargestPaymentFile, "--json"},
       nullptr,
       0,
       false},
      {"report of it, wide, nine copies", report, nullptr, 0, false},
      {"compare lengths, 25 x 13, 50 years weekly",
       {"compare", "lengths", "--amount", "100000", "--rate", "6", "--years", "50", "--per-year",
        "52", "--rate-increment", ".25", "--decrement-years", "1", "--rows", "25", "--columns",
        "13", "--json"},
       nullptr,
       0,
       false},
      {"pdf of that report", {"pdf", "report.prn", "report.pdf"}, nullptr, 0, false},
      {"pdf of 48 MiB of reports", {"pdf", "most.prn", "most.pdf"}, nullptr, 0, false},
      {"pdf of a file one byte over 48 MiB", {"pdf", "over.prn", "x.pdf"}, nullptr, 1, true},
      {"pdf of endless standard input",
       {"pdf", "-", "x.pdf"},
       Endless("x\r\n", 200u << 20),
       1,
       true},
      {"pdf of 48 MiB of form feeds (too many pages)",
       {"pdf", "pages.prn", "x.pdf"},
       nullptr,
       1,
       true},
      {"pdf of /dev/zero", {"pdf", "/dev/zero", "x.pdf"}, nullptr, 1, true},
      {"schedule of a payment file one byte too large",
       {"schedule", "--payment-file", "OVER.PMT"},
       nullptr,
       2,
       true},
      {"schedule of /dev/zero as a payment file",
       {"schedule", "--payment-file", "/dev/zero"},
       nullptr,
       2,
       true},
  };
  std::printf("%-50s %8s %s\n", "peak memory of", "KiB", "status");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Peak peak = Measure(dir, c.args, c.feed);
    std::printf("%-50s %8ld %d\n", c.name, peak.kib, peak.status);
    testing::Test::RecordProperty(c.name, std::to_string(peak.kib) + " KiB");
    EXPECT_EQ(peak.status, c.status);
    if (c.refused) {
      EXPECT_LE(peak.kib, RefusalLimitKiB);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
