// The largest loan the engine takes, shared by the benchmarks: 100,000.00 at 10 % for
// 50 years of weekly payments from 12/31/99, 2,600 payments, prepared.
#pragma once

#include <benchmark/benchmark.h>

#include "loan/loan_state.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_state.h"

namespace orv {

// The loan's terms as entered.
inline LoanTermsRecord LargestLoanEntered() {
  LoanTermsRecord t;
  t.LoanAmount = 100000;
  t.AnnualRate = 10;
  t.PaymentsPerYear = 52;
  t.LoanYears = 50;
  t.FirstPayMonth = 12;
  t.FirstPayDay = 31;
  t.FirstPayYear = 99;
  return t;
}

// The loan as a value, prepared.
inline LoanTermsRecord LargestLoanTerms() {
  return PreparedTerms(LargestLoanEntered(), Real48());
}

// The loan in the program's state, prepared, with `menuLetter` running.
inline void LargestLoan(char menuLetter = 'T') {
  ResetLoanState();
  MenuLetter = menuLetter;
  LoanTerms = LargestLoanEntered();
  PrepareLoan();
}

// Times the value engine on `terms` and `plan`, its row storage reused as a caller
// computing many loans would, and counts the payments.
inline void TimeAmortize(benchmark::State& state, const LoanTermsRecord& terms,
                         const PaymentPlan& plan) {
  Schedule schedule;
  for (auto _ : state) {
    Amortize(terms, plan, schedule);
    benchmark::DoNotOptimize(schedule.TotalInterest);
  }
  state.counters["payments"] = schedule.NumberOfPayments;
}

}  // namespace orv
