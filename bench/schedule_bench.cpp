// The schedule engine at its largest: 2600 weekly payments over 50 years, the whole
// calculation as values, through the program's procedures on the memory store and on a
// file store, the payment calculation alone, and the same loop in plain double for
// comparison with the exact 6-byte arithmetic.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "batch/schedule_output.h"
#include "kit/record_file.h"
#include "largest_loan.h"
#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

void RunBuild(benchmark::State& state) {
  for (auto _ : state) {
    ComputeSchedule();
    benchmark::DoNotOptimize(TotalInterest);
  }
  state.counters["payments"] = LoanTerms.NumberOfPayments;
}

// The value engine alone, its row storage reused as a caller computing many loans would.
void BM_BuildScheduleValues(benchmark::State& state) {
  const LoanTermsRecord terms = LargestLoanTerms();
  TimeAmortize(state, terms, PlanOf(terms));
}
BENCHMARK(BM_BuildScheduleValues)->Unit(benchmark::kMicrosecond);

void BM_BuildScheduleMemoryStore(benchmark::State& state) {
  kit::MemoryRecordFile store(ScheduleRecordSize);
  ScheduleStore = &store;
  LargestLoan();
  RunBuild(state);
  ScheduleStore = nullptr;
}
BENCHMARK(BM_BuildScheduleMemoryStore)->Unit(benchmark::kMicrosecond);

void BM_BuildScheduleFileStore(benchmark::State& state) {
  char dir[] = "/tmp/orv_bench_XXXXXX";
  if (::mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string name = std::string(dir) + "/AMORTMST.FIL";
  {
    kit::DiskRecordFile store(name, ScheduleRecordSize, kit::DiskRecordFile::Mode::Create);
    ScheduleStore = &store;
    LargestLoan();
    RunBuild(state);
    ScheduleStore = nullptr;
  }
  ::unlink(name.c_str());
  ::rmdir(dir);
}
BENCHMARK(BM_BuildScheduleFileStore)->Unit(benchmark::kMicrosecond);

void BM_PrepareLoan(benchmark::State& state) {
  LargestLoan();
  for (auto _ : state) {
    PrepareLoan();
    benchmark::DoNotOptimize(LoanTerms.PIPayment);
  }
}
BENCHMARK(BM_PrepareLoan)->Unit(benchmark::kMicrosecond);

// The engine's loop for the payments that run their course, in double: the same dates,
// cent rounding and balance steps, stored into an array of records.
struct DoubleEntry {
  std::uint8_t month, day, year;
  double interest, principal, additional, balance;
};

double DoubleRoundCents(double x) {
  return std::trunc((x + 0.0051) * 100) / 100;
}

void BM_BuildScheduleInDouble(benchmark::State& state) {
  const LoanTermsRecord terms = LargestLoanTerms();
  const double rate = terms.PeriodRate.ToDouble();
  const double payment = terms.PIPayment.ToDouble();
  const int n = terms.NumberOfPayments;
  std::vector<DoubleEntry> store(static_cast<std::size_t>(n));
  for (auto _ : state) {
    double balance = terms.LoanAmount.ToDouble();
    double total = 0;
    PaymentDates dates;
    StartDates(dates, terms);
    for (int k = 1; k <= n; ++k) {
      NextDate(dates, terms, k);
      double interest = DoubleRoundCents(balance * rate);
      double principal = payment - interest;
      if (principal <= 0) {
        principal = 0.01;
        interest = payment - 0.01;
      }
      balance = (balance - payment) + interest;
      total += interest;
      store[static_cast<std::size_t>(k - 1)] = {
          dates.Month(), static_cast<std::uint8_t>(dates.ShownDay()),
          dates.Year(),  interest,
          principal,     0,
          balance};
    }
    benchmark::DoNotOptimize(total);
    benchmark::DoNotOptimize(store.data());
  }
}
BENCHMARK(BM_BuildScheduleInDouble)->Unit(benchmark::kMicrosecond);

// A stream that counts its bytes and keeps none, so the writing itself is measured.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type ch) override {
    ++bytes;
    return ch;
  }
};

// `orvantis schedule` on the largest loan without the process around it: the schedule
// built, then written as text, CSV or JSON.
void BM_WriteSchedule(benchmark::State& state) {
  const auto format = static_cast<ScheduleFormat>(state.range(0));
  ScheduledLoan loan;
  loan.terms = LargestLoanTerms();
  Amortize(loan.terms, PlanOf(loan.terms), loan.schedule);
  CountingBuffer buffer;
  std::ostream out(&buffer);
  for (auto _ : state) WriteSchedule(out, format, loan);
  state.SetBytesProcessed(static_cast<std::int64_t>(buffer.bytes));
  state.counters["rows"] = loan.schedule.NumberOfPayments;
}
BENCHMARK(BM_WriteSchedule)
    ->ArgName("format")
    ->Arg(static_cast<int>(ScheduleFormat::Text))
    ->Arg(static_cast<int>(ScheduleFormat::Csv))
    ->Arg(static_cast<int>(ScheduleFormat::Json))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
