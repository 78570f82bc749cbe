#include "loan/schedule_engine.h"

#include <cassert>

#include "loan/calendar.h"
#include "loan/compound_factor.h"
#include "loan/loan_terms.h"
#include "loan/number_text.h"
#include "loan/period_math.h"
#include "loan/schedule_entry.h"

namespace orv {

Real48 CompoundFactor;
Real48 Balance;
Real48 TotalInterest;
bool ExtraPaymentMade = false;
std::uint8_t ScheduleNote = 0;
const ScheduleNoteLines ScheduleNoteTexts[4] = {
    {"FINISHED EARLY!", "NOTE CHANGES"},
    {"PAYMENT TOO LOW", "STILL A BALANCE"},
    {"LAST ADDITIONAL", "PAY ADJUSTED!"},
    {"LAST PAYMENT", "ADJUSTED!!"},
};
std::int16_t FirstPayFullYear = 0;
std::uint8_t LastPayMonth = 0;
std::uint8_t LastPayDay = 0;
std::int16_t LastPayFullYear = 0;
std::array<Real48, MaxPayments + 1> ExtraPayments{};
std::array<std::uint8_t, MaxPayments + 1> PaymentMonths{};
std::array<std::uint8_t, MaxPayments + 1> PaymentDays{};
std::array<std::uint8_t, MaxPayments + 1> PaymentYears{};
std::string EnteredPIPaymentText;

namespace {

// The last scheduled payment. A remainder no larger than the interest moves from interest
// to principal so the payment stays the P and I payment; a larger one stays as a balance.
// An overpayment lowers the principal, and without additional payments raises the
// interest by the same amount so the payment again stays the P and I payment.
void SettleLastPayment(Real48 interest, Real48 principal) {
  if (Balance > 0) {
    if (Balance > interest) {
      ScheduleNote = 2;
      return;
    }
    CurrentEntry.Principal = principal + Balance;
    CurrentEntry.Interest = interest - Balance;
    TotalInterest = TotalInterest - Balance;
    CurrentEntry.Balance = 0;
  } else if (Balance < 0) {
    CurrentEntry.Principal = principal + Balance;
    CurrentEntry.Balance = 0;
    if (!ExtraPaymentMade) {
      CurrentEntry.Interest = interest - Balance;
      TotalInterest = TotalInterest - Balance;
    }
  }
}

// A payment before the last one that overpays the balance: the additional payment is
// reduced when that covers the overpayment, otherwise the principal becomes the balance
// before the payment.
void SettleEarlyPayoff(Real48 principal, Real48 additional) {
  Real48 overpayment = -Balance;
  if (ExtraPaymentMade && overpayment < additional) {
    CurrentEntry.Additional = additional + Balance;
    ScheduleNote = 3;
  } else if (ExtraPaymentMade) {
    CurrentEntry.Principal = (principal + Balance) + additional;
    CurrentEntry.Additional = 0;
    ScheduleNote = 4;
  } else {
    CurrentEntry.Principal = principal + Balance;
    ScheduleNote = 1;
  }
  CurrentEntry.Balance = 0;
}

// The additional payment of payment k whose principal is `principal`.
Real48 AdditionalFor(int k, Real48 principal) {
  static const Real48 doubleMark = -1;
  auto& t = LoanTerms;
  if (MenuLetter == 'A') t.AdditionalPayment = ExtraPayments[k];
  if (t.DoublePrincipal || t.AdditionalPayment == doubleMark) t.AdditionalPayment = principal;
  return t.AdditionalPayment;
}

}  // namespace

void ResetLoanState() {
  auto& t = LoanTerms;
  t.LoanAmount = 0;
  t.AnnualRate = 0;
  t.PIPayment = 0;
  t.AdditionalPayment = 0;
  t.PeriodRate = 0;
  Balance = 0;
  t.FirstPayMonth = 0;
  t.FirstPayDay = 0;
  t.FirstPayYear = 0;
  t.LoanYears = 0;
  t.LoanMonths = 0;
  t.PaymentsPerYear = 0;
  t.NumberOfPayments = 0;
  PaymentCalendar.StepMonth = 0;
  PaymentCalendar.StepDay = 0;
  PaymentCalendar.StepYear = 0;
  YearsInSchedule = 0;
  t.DoublePrincipal = false;
  t.LoanIncrement = 0;
  t.RateIncrement = 0;
  t.DecrementYears = 0;
  t.DecrementMonths = 0;
  GridPaging = false;
  EnteredPIPaymentText.clear();
  FebruaryDays = 29;
  YearStartPayment.fill(0);
  ExtraPayments.fill(Real48());
  PaymentMonths.fill(0);
  PaymentDays.fill(0);
  PaymentYears.fill(0);
}

void PrepareLoan() {
  auto& t = LoanTerms;
  // The schedule counts its payments in 16 bits.
  t.NumberOfPayments =
      static_cast<std::int16_t>(PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths));
  t.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  CompoundFactor = CompoundFactorOf(t.PeriodRate, t.NumberOfPayments);
  Real48 entered = ParseReal(EnteredPIPaymentText);
  if (entered > 0)
    t.PIPayment = entered;
  else
    t.PIPayment = RoundCents(PaymentFactor(t.PeriodRate, CompoundFactor) * t.LoanAmount);
  FirstPayFullYear = static_cast<std::int16_t>(1900 + t.FirstPayYear);
}

void BuildSchedule() {
  static const Real48 cent = 0.01_r;
  auto& t = LoanTerms;
  Balance = t.LoanAmount;
  ExtraPaymentMade = false;
  StartPaymentDates();
  const int n = t.NumberOfPayments;
  assert(n >= 0 && n <= MaxPayments && ScheduleStore != nullptr);
  // WriteEntry positions the store at record k - 1 with each write.
  for (int k = 1; k <= n; ++k) {
    NextPaymentDate(k);
    CurrentEntry.Month = PaymentCalendar.StepMonth;
    CurrentEntry.Day = static_cast<std::uint8_t>(ShownDay());
    CurrentEntry.Year = PaymentCalendar.StepYear;
    Real48 interest = RoundCents(Balance * t.PeriodRate);
    Real48 principal = t.PIPayment - interest;
    if (!(principal > 0)) {  // the payment does not cover the interest
      principal = cent;
      interest = t.PIPayment - cent;
    }
    Real48 additional = AdditionalFor(k, principal);
    if (additional > 0) ExtraPaymentMade = true;
    Balance = ((Balance - t.PIPayment) + interest) - additional;
    TotalInterest = TotalInterest + interest;
    CurrentEntry.Interest = interest;
    CurrentEntry.Principal = principal;
    CurrentEntry.Additional = additional;
    CurrentEntry.Balance = Balance;
    bool last = k == n;
    bool paidOff = !last && !(Balance > 0);  // paid off before the term
    if (last) {
      SettleLastPayment(interest, principal);
    } else if (paidOff) {
      if (Balance < 0) SettleEarlyPayoff(principal, additional);
      t.NumberOfPayments = k;
    }
    WriteEntry(k);
    if (last || paidOff) return;
  }
}

void ComputeSchedule() {
  PrepareLoan();
  ComputePreparedSchedule();
}

void ComputePreparedSchedule() {
  TotalInterest = 0;
  ScheduleNote = 0;
  BuildSchedule();
  CopyLastPaymentDate();
}

void CopyLastPaymentDate() {
  LastPayMonth = PaymentCalendar.StepMonth;
  LastPayDay = static_cast<std::uint8_t>(ShownDay());
  LastPayFullYear = static_cast<std::int16_t>(1900 + PaymentCalendar.StepYear);
}

}  // namespace orv
