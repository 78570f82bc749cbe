// The entries of a comparison form as one table row, put into LoanTerms for the tests of
// the comparison cells and reports.
#pragma once

#include <cstdint>

#include "loan/loan_state.h"
#include "loan/real48.h"
#include "loan/schedule_state.h"
#include "support/real_text.h"

namespace orv::test {

struct ComparisonTerms {
  const char* amount;
  const char* rate;
  int years, months, perYear;
  const char* loanIncrement;
  const char* rateIncrement;
  int decrementYears = 0, decrementMonths = 0;
};

inline void Enter(const ComparisonTerms& e) {
  ResetLoanState();
  auto& t = LoanTerms;
  t.LoanAmount = R(e.amount);
  t.AnnualRate = R(e.rate);
  t.LoanYears = static_cast<std::int16_t>(e.years);
  t.LoanMonths = static_cast<std::int16_t>(e.months);
  t.PaymentsPerYear = static_cast<std::uint8_t>(e.perYear);
  t.LoanIncrement = R(e.loanIncrement);
  t.RateIncrement = R(e.rateIncrement);
  t.DecrementYears = static_cast<std::int16_t>(e.decrementYears);
  t.DecrementMonths = static_cast<std::int16_t>(e.decrementMonths);
}

}  // namespace orv::test
