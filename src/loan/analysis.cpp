// The four calculations of the mortgage part analysis, each formula one Real48 operation
// at a time in its fixed order.
#include "loan/analysis.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "loan/compound_factor.h"
#include "loan/number_text.h"
#include "loan/period_math.h"

namespace orv {

std::string_view CalcStateMessage(int state) {
  switch (state) {
    case Calc::PaymentTooSmall:
      return "P & I payment is not large enough to cover the interest!";
    case Calc::RateTooLow:
      return "Interest rate is less than .001% ..... Increase the P&I payment!";
    case Calc::TooLarge:
      return "The result is too large to compute.";
    default:
      return "";
  }
}

bool ShowsAsFullRate(Real48 rate) {
  return rate > 99.999_r;
}

LoanLength LengthOfPayments(std::int32_t payments, int perYear) {
  LoanLength length{payments / perYear, 0};
  const int rest = payments % perYear;
  length.months = (rest * 12 + perYear - 1) / perYear;
  if (length.months == 12) {
    ++length.years;
    length.months = 0;
  }
  return length;
}

namespace {

Real48 Abs(Real48 x) {
  return x.IsNegative() ? -x : x;
}

void UsePaymentCount(LoanTermsRecord& t) {
  t.NumberOfPayments = PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths);
}

// The period rate of the entered annual rate and the compound factor over the loan.
Real48 CompoundOverLoan(LoanTermsRecord& t) {
  UsePaymentCount(t);
  t.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  return CompoundFactorOf(t.PeriodRate, t.NumberOfPayments);
}

// ---- Length of loan --------------------------------------------------------------------

// One period of the count: the interest on the balance, then the payment.
struct Period {
  Real48 before, interest, after;
};

Period RunPeriod(Real48 balance, Real48 i, Real48 payment) {
  const Real48 interest = RoundCents(balance * i);
  return {balance, interest, (balance + interest) - payment};
}

// The powers of two around a positive value, [low, high), and its unit in the last place.
struct Binade {
  Real48 low, high, ulp;
};

Real48 PowerOfTwo(int exponentByte) {
  Real48::Bytes bytes{};
  bytes[0] = static_cast<std::uint8_t>(exponentByte);
  return Real48::FromBytes(bytes);
}

std::optional<Binade> BinadeOf(Real48 x) {
  const int e = x.ToBytes()[0];
  if (e <= 40 || e >= 255) return std::nullopt;
  return Binade{PowerOfTwo(e), PowerOfTwo(e + 1), PowerOfTwo(e - 39)};
}

// The balance count runs for millions of periods on extreme entries. Where the interest
// stays the same and the balance stays within one binade, every period lowers the balance
// by the same exact step (the two roundings of a period then depend only on the lowest
// bit of the balance, and two successive periods with the same step cover both values of
// that bit). Such a run is taken in one jump to its last period, found by bisection, with
// the same result as counting it period by period.
class LengthCount {
 public:
  LengthCount(Real48 i, Real48 payment) : i_(i), payment_(payment) {}

  // Jumps over the periods after `last` that repeat its step exactly; gives how many.
  std::int64_t Skip(const Period& previous, const Period& last) {
    const Real48 step = last.before - last.after;
    if (!(previous.interest == last.interest) || !(previous.before - previous.after == step))
      return 0;
    const std::optional<Binade> binade = BinadeOf(previous.before);
    if (!binade) return 0;
    const Real48 floor = binade->low + binade->ulp;
    if (!(previous.before + last.interest < binade->high) || last.before < floor ||
        last.after < floor || !(last.after < binade->high))
      return 0;
    interest_ = last.interest;
    start_ = last.after;
    step_ = step;
    floor_ = floor;
    // Gallop to a length that fails, then bisect; short runs cost a probe or two.
    const std::int64_t limit = static_cast<std::int64_t>(start_.ToDouble() / step_.ToDouble()) + 2;
    std::int64_t good = 0, bad = 1;
    while (bad < limit && Repeats(bad)) {
      good = bad;
      bad = std::min(2 * bad, limit);
    }
    while (bad - good > 1) {
      const std::int64_t mid = good + (bad - good) / 2;
      (Repeats(mid) ? good : bad) = mid;
    }
    return good;
  }

  Real48 After(std::int64_t periods) const { return start_ - Real48::FromInt(periods) * step_; }

 private:
  // Whether the `periods` periods after start_ all repeat the step and leave a balance
  // above the payment.
  bool Repeats(std::int64_t periods) const {
    const Real48 end = After(periods);
    if (end < floor_ || !(end > payment_)) return false;
    const Real48 lastBefore = After(periods - 1);
    return RoundCents(lastBefore * i_) == interest_;
  }

  Real48 i_, payment_;
  Real48 interest_, start_, step_, floor_;
};

}  // namespace

void SolveLoanAmountOf(LoanTermsRecord& t) {
  const Real48 w = CompoundOverLoan(t);
  t.LoanAmount = RoundCents(t.PIPayment / PaymentFactor(t.PeriodRate, w));
}

void SolvePIPaymentOf(LoanTermsRecord& t) {
  const Real48 w = CompoundOverLoan(t);
  t.PIPayment = RoundCents(PaymentFactor(t.PeriodRate, w) * t.LoanAmount);
}

// Counts periods until the balance is no more than one payment. A period that does not
// lower the balance means the loan is never paid off (at the first period that is the
// balance reaching the loan amount): PaymentTooSmall. Otherwise one more, smaller
// payment clears the rest.
std::uint8_t SolveLoanLengthOf(LoanTermsRecord& t) {
  t.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  LengthCount count(t.PeriodRate, t.PIPayment);
  Period previous{}, last{};
  bool havePrevious = false;
  Real48 balance = t.LoanAmount;
  std::int64_t k = 0;
  for (;;) {
    const Period period = RunPeriod(balance, t.PeriodRate, t.PIPayment);
    ++k;
    if (period.after >= t.LoanAmount || !(period.after < balance)) return Calc::PaymentTooSmall;
    balance = period.after;
    if (balance <= t.PIPayment) break;
    previous = last;
    last = period;
    if (havePrevious) {
      if (std::int64_t skipped = count.Skip(previous, last); skipped > 0) {
        balance = count.After(skipped);
        k += skipped;
        havePrevious = false;
        continue;
      }
    }
    havePrevious = true;
  }
  ++k;
  constexpr std::int64_t most = std::numeric_limits<std::int32_t>::max();
  t.NumberOfPayments = static_cast<std::int32_t>(std::min(k, most));
  const LoanLength length = LengthOfPayments(t.NumberOfPayments, t.PaymentsPerYear);
  constexpr std::int32_t mostYears = std::numeric_limits<std::int16_t>::max();
  t.LoanYears = static_cast<std::int16_t>(std::min(length.years, mostYears));
  t.LoanMonths = static_cast<std::int16_t>(length.months);
  return Calc::Done;
}

namespace {

// ---- Interest rate ---------------------------------------------------------------------

// Whether the payment lies below the payment at 0.001 % a year, paid monthly, over n
// periods (the monthly figures serve every frequency).
bool BelowLowestRate(const LoanTermsRecord& t, std::int32_t n) {
  static const Real48 monthlyRate = 0.000000833_r;  // 1 + it is exactly 1.000000833
  const Real48 lowest = PaymentFactor(monthlyRate, CompoundFactorOf(monthlyRate, n)) * t.LoanAmount;
  return lowest > t.PIPayment;
}

// Zero where a trial annual rate (a fraction) gives exactly the payment, positive where
// the trial is too high.
Real48 RateError(const LoanTermsRecord& t, Real48 trial, std::int32_t n) {
  static const Real48 one = 1;
  const Real48 perYear = t.PaymentsPerYear;
  const Real48 w = CompoundFactorOf(trial / perYear, n);
  const Real48 a = one / w;
  const Real48 b = perYear * t.PIPayment;
  const Real48 c = t.LoanAmount * trial;
  return ((c / b) - one) + a;
}

// Bisection on the annual rate as a fraction; nullopt when it reaches 100 %. A trial is
// also accepted when it no longer changes the interval (low and high have met), so the
// search always ends.
std::optional<Real48> BisectRate(const LoanTermsRecord& t, std::int32_t n) {
  static const Real48 centre = 0.00000000001_r, tolerance = 0.00000000005_r;
  static const Real48 full = 0.999999999999_r, two = 2;
  Real48 low = 0, high = 1, trial = 0.5_r;
  for (;;) {
    const Real48 f = RateError(t, trial, n);
    if (Abs(Abs(f) - centre) < tolerance) return trial;
    Real48& bound = f > 0 ? high : low;
    if (bound == trial) return trial;
    bound = trial;
    trial = (low + high) / two;
    if (trial >= full) return std::nullopt;
  }
}

// Adjusts the rate until its cent-rounded payment is the entered one, at most 101 passes.
Real48 RefineRate(LoanTermsRecord& t, Real48 rate, std::int32_t n) {
  for (int pass = 1; pass <= 101; ++pass) {
    const Real48 i = PeriodRateOf(rate, t.PaymentsPerYear);
    const Real48 w = CompoundFactorOf(i, n);
    const Real48 p = RoundCents(PaymentFactor(i, w) * t.LoanAmount);
    rate = (t.PIPayment * rate) / p;
    t.PeriodRate = i;
    if (p == t.PIPayment || rate.IsOverflow()) break;
  }
  return rate;
}

}  // namespace

std::uint8_t SolveAnnualRateOf(LoanTermsRecord& t) {
  static const Real48 lowest = 0.001_r, nudge = 0.0000051_r, scale = 100000, thousand = 1000;
  UsePaymentCount(t);
  const std::int32_t n = t.NumberOfPayments;
  if (BelowLowestRate(t, n)) {
    t.AnnualRate = lowest;
    return Calc::RateTooLow;
  }
  const std::optional<Real48> trial = BisectRate(t, n);
  if (!trial) {
    t.AnnualRate = 100;
    return Calc::Done;
  }
  const Real48 rate = Int((*trial + nudge) * scale) / thousand;
  if (rate.IsZero()) {  // the refinement would divide by zero
    t.AnnualRate = lowest;
    return Calc::RateTooLow;
  }
  t.AnnualRate = RefineRate(t, rate, n);
  return Calc::Done;
}

Real48 TotalInterestOf(const LoanTermsRecord& t) {
  return (Real48::FromInt(t.NumberOfPayments) * t.PIPayment) - t.LoanAmount;
}

MortgagePart MortgagePartOf(const LoanTermsRecord& terms, char item) {
  MortgagePart part;
  part.terms = terms;
  LoanTermsRecord& t = part.terms;
  switch (item) {
    case 'O':
      SolveLoanAmountOf(t);
      break;
    case 'I':
      part.CalcState = SolveAnnualRateOf(t);
      break;
    case 'L':
      part.CalcState = SolveLoanLengthOf(t);
      break;
    case 'P':
      SolvePIPaymentOf(t);
      break;
    default:
      return part;
  }
  if (part.CalcState != Calc::Done) return part;
  part.interestComputed = true;
  part.TotalInterest = TotalInterestOf(t);
  const bool outOfRange = t.LoanAmount.IsOverflow() || t.PIPayment.IsOverflow() ||
                          t.AnnualRate.IsOverflow() || part.TotalInterest.IsOverflow();
  if (outOfRange) part.CalcState = Calc::TooLarge;
  return part;
}

}  // namespace orv
