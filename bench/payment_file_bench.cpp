// Payment files at their largest (2,600 payments): loading and saving through the
// whole-file layer on disk (without the flush to stable storage, which the disk sets),
// and the A schedule with 100 scattered additional payments beside T's schedule of the
// same loan.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/record_file.h"
#include "largest_loan.h"
#include "loan/loan_state.h"
#include "loan/payment_file_state.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"

namespace orv {
namespace {

// Every 26th payment gets 25.00 more: 100 additional payments over the term.
void ScatterPayments() {
  for (int k = 1; k <= 100; ++k) ExtraPayments[k * 26] = 25;
}

void BM_PaymentFileLoadAndSave(benchmark::State& state) {
  char dir[] = "/tmp/orv_bench_XXXXXX";
  if (::mkdtemp(dir) == nullptr) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string name = std::string(dir) + "/LARGEST.PMT";
  LargestLoan();
  kit::CreateWholeFile(name, EncodeNewPaymentFile());
  kit::SyncWholeFiles = false;
  for (auto _ : state) {
    kit::FileLock lock;
    std::vector<std::uint8_t> bytes;
    kit::OpenWholeFile(name, MaxPaymentFileBytes, lock, bytes);
    DecodePaymentFile(bytes);
    ScatterPayments();
    StorePaymentChanges(bytes, 1300);
    kit::ReplaceWholeFile(name, bytes, &lock);
  }
  kit::SyncWholeFiles = true;
  state.counters["payments"] = LoanTerms.NumberOfPayments;
  ::unlink(name.c_str());
  ::rmdir(dir);
}
BENCHMARK(BM_PaymentFileLoadAndSave)->Unit(benchmark::kMicrosecond);

// The schedule as A computes it (the file's payment kept) and as T computes the same loan.
void RunSchedule(benchmark::State& state, bool additional) {
  const LoanTermsRecord terms = LargestLoanTerms();
  std::vector<Real48> extras(MaxPayments + 1);
  for (int k = 1; k <= 100; ++k) extras[static_cast<std::size_t>(k * 26)] = 25;
  PaymentPlan plan = PlanOf(terms);
  if (additional) plan.perPayment = extras;
  Schedule schedule;
  for (auto _ : state) {
    if (additional)
      Amortize(terms, plan, schedule);
    else
      Amortize(PreparedTerms(terms, Real48()), plan, schedule);
    benchmark::DoNotOptimize(schedule.TotalInterest);
  }
  state.counters["payments"] = schedule.NumberOfPayments;
}

void BM_AdditionalPaymentSchedule(benchmark::State& state) {
  RunSchedule(state, true);
}
BENCHMARK(BM_AdditionalPaymentSchedule)->Unit(benchmark::kMicrosecond);

void BM_TypicalScheduleSameLoan(benchmark::State& state) {
  RunSchedule(state, false);
}
BENCHMARK(BM_TypicalScheduleSameLoan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orv
