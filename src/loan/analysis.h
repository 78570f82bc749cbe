// The mortgage part analysis calculations: of loan amount, interest rate, length of loan
// and P and I payment, the one named is computed from the other three on LoanTerms,
// with the total interest and the number of payments. No screen.
#pragma once

#include <cstdint>
#include <string_view>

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

extern std::uint8_t CalcState;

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

// Each reads LoanTerms and CalcState 0 and leaves its result in LoanTerms.
void SolveLoanAmount();  // O
void SolvePIPayment();   // P
void SolveLoanLength();  // L: CalcState 1 when the payment does not lower the balance
void SolveAnnualRate();  // I: CalcState 2 when the rate would be below 0.001 %
// (number of payments * payment) - loan amount, into TotalInterest.
void ComputeTotalInterest();

// Sets CalcState 0 and computes the item named by its key letter (O, I, L or P); when
// CalcState is still 0, the total interest, and CalcState 3 for a result out of range.
void SolveMortgagePart(char item);

}  // namespace orv
