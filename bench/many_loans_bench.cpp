// Many 30-year monthly loans through `orvantis schedule --input ... --csv`, in-process: the
// rows read from a file, checked, computed and written as summary CSV, on one thread and
// on every processor (the default of --jobs). The counter is loans a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch/batch.h"

namespace orv {
namespace {

constexpr int Loans = 20000;

// A file of loans of 1,000 to 1,000,000 at 2 to 15 %, 30 years monthly, made once.
const std::string& LoansFile() {
  static const std::string path = [] {
    std::string name = "/tmp/orv-bench-loans-" + std::to_string(::getpid()) + ".csv";
    std::ofstream file(name);
    std::mt19937 random(1);
    std::uniform_real_distribution<double> amount(1000, 1000000), rate(2, 15);
    std::uniform_int_distribution<int> month(1, 12), day(1, 28), year(0, 99);
    file << "amount,rate,years,per_year,first\n";
    char row[96];
    for (int i = 0; i < Loans; ++i) {
      std::snprintf(row, sizeof row, "%.2f,%.3f,30,12,%02d/%02d/%02d\n", amount(random),
                    rate(random), month(random), day(random), year(random));
      file << row;
    }
    std::atexit([] { std::remove(LoansFile().c_str()); });
    return name;
  }();
  return path;
}

class Discard : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void RunLoans(benchmark::State& state, std::vector<std::string> jobs) {
  Discard discard;
  std::ostream out(&discard);
  std::ostringstream err;
  std::vector<std::string> args = {"schedule", "--input", LoansFile(), "--csv"};
  args.insert(args.end(), jobs.begin(), jobs.end());
  for (auto _ : state) {
    if (RunBatchCommand(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.counters["loans/s"] =
      benchmark::Counter(Loans, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ManyLoansOneThread(benchmark::State& state) {
  RunLoans(state, {"--jobs", "1"});
}
BENCHMARK(BM_ManyLoansOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ManyLoansEveryProcessor(benchmark::State& state) {
  RunLoans(state, {});
}
BENCHMARK(BM_ManyLoansEveryProcessor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orv
