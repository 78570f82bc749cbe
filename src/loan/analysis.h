// The mortgage part analysis calculations as values: of loan amount, interest rate,
// length of loan and P and I payment, the one named is computed from the other three of
// the terms given, with the total interest and the number of payments. The program's
// CalcState and the procedures on LoanTerms are in loan/analysis_state.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "loan/loan_terms.h"
#include "loan/period_math.h"  // the period arithmetic every calculation shares
#include "loan/real48.h"

namespace orv {

// The outcome of a calculation function.
namespace Calc {
constexpr std::uint8_t Done = 0;
constexpr std::uint8_t PaymentTooSmall = 1;  // the payment does not cover the interest (length)
constexpr std::uint8_t RateTooLow = 2;       // the rate would be below 0.001 % (rate)
constexpr std::uint8_t TooLarge = 3;         // a result beyond the range of Real48
}  // namespace Calc

// The line that reports an outcome other than Done.
std::string_view CalcStateMessage(int state);

// Whether a solved rate is shown as "100+" instead of its figure: above 99.999.
bool ShowsAsFullRate(Real48 rate);
// A number of payments as years and months: the payments left over after whole years
// become months, a part month counting as a month, and 12 months carry into a year.
struct LoanLength {
  std::int32_t years = 0;
  int months = 0;
};
LoanLength LengthOfPayments(std::int32_t payments, int perYear);

// Each works on the terms given, in place, as the named calculation changes them; the
// length and the rate give their outcome (Calc::Done or the reason there is no result).
void SolveLoanAmountOf(LoanTermsRecord& terms);          // O
void SolvePIPaymentOf(LoanTermsRecord& terms);           // P
std::uint8_t SolveLoanLengthOf(LoanTermsRecord& terms);  // L: PaymentTooSmall
std::uint8_t SolveAnnualRateOf(LoanTermsRecord& terms);  // I: RateTooLow
// (number of payments * payment) - loan amount.
Real48 TotalInterestOf(const LoanTermsRecord& terms);

// The item named by its key letter (O, I, L or P) computed from the other three.
struct MortgagePart {
  LoanTermsRecord terms;  // with the item, NumberOfPayments and PeriodRate computed
  std::uint8_t CalcState = Calc::Done;
  bool interestComputed = false;  // TotalInterest holds the total interest
  Real48 TotalInterest;
};
// When the item is solved, the total interest, and Calc::TooLarge for a result out of
// range. Another letter computes nothing.
MortgagePart MortgagePartOf(const LoanTermsRecord& terms, char item);

}  // namespace orv
