// Loan terms from the texts and numbers a test table writes them in, stored as the entry
// forms store them (two-digit years through the century window).
#pragma once

#include <cstdint>

#include "loan/loan_terms.h"
#include "support/real_text.h"

namespace orv::test {

struct TypedLoan {
  const char* amount;
  const char* rate;
  int perYear, years, months;
  int month, day, year;  // the first payment date, the year in two digits
};

inline LoanTermsRecord TypedTerms(const TypedLoan& typed) {
  LoanTermsRecord t;
  t.LoanAmount = R(typed.amount);
  t.AnnualRate = R(typed.rate);
  t.PaymentsPerYear = static_cast<std::uint8_t>(typed.perYear);
  t.LoanYears = static_cast<std::int16_t>(typed.years);
  t.LoanMonths = static_cast<std::int16_t>(typed.months);
  t.FirstPayMonth = static_cast<std::uint8_t>(typed.month);
  t.FirstPayDay = static_cast<std::uint8_t>(typed.day);
  t.FirstPayYear = static_cast<std::uint8_t>(YearsSince1900(typed.year));
  return t;
}

}  // namespace orv::test
