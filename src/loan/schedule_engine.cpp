#include "loan/schedule_engine.h"

#include <cassert>

#include "loan/compound_factor.h"
#include "loan/number_text.h"
#include "loan/period_math.h"

namespace orv {

const ScheduleNoteLines ScheduleNoteTexts[4] = {
    {"FINISHED EARLY!", "NOTE CHANGES"},
    {"PAYMENT TOO LOW", "STILL A BALANCE"},
    {"LAST ADDITIONAL", "PAY ADJUSTED!"},
    {"LAST PAYMENT", "ADJUSTED!!"},
};

const ScheduleNoteLines* NoteLinesOf(std::uint8_t note) {
  if (note < Note::FinishedEarly || note > Note::LastPaymentAdjusted) return nullptr;
  return &ScheduleNoteTexts[note - Note::FinishedEarly];
}

PreparedLoan PrepareLoanOf(const LoanTermsRecord& t, Real48 enteredPayment) {
  PreparedLoan p;
  p.NumberOfPayments =
      static_cast<std::int16_t>(PaymentCount(t.PaymentsPerYear, t.LoanYears, t.LoanMonths));
  p.PeriodRate = PeriodRateOf(t.AnnualRate, t.PaymentsPerYear);
  p.CompoundFactor = CompoundFactorOf(p.PeriodRate, p.NumberOfPayments);
  if (enteredPayment > 0)
    p.PIPayment = enteredPayment;
  else
    p.PIPayment = RoundCents(PaymentFactor(p.PeriodRate, p.CompoundFactor) * t.LoanAmount);
  p.FirstPayFullYear = static_cast<std::int16_t>(1900 + t.FirstPayYear);
  return p;
}

LoanTermsRecord PreparedTerms(const LoanTermsRecord& terms, Real48 enteredPayment) {
  const PreparedLoan p = PrepareLoanOf(terms, enteredPayment);
  LoanTermsRecord t = terms;
  t.NumberOfPayments = p.NumberOfPayments;
  t.PeriodRate = p.PeriodRate;
  t.PIPayment = p.PIPayment;
  return t;
}

PaymentPlan PlanOf(const LoanTermsRecord& terms) {
  PaymentPlan plan;
  plan.additional = terms.AdditionalPayment;
  plan.doublePrincipal = terms.DoublePrincipal;
  return plan;
}

namespace {

// The walk of one schedule: the running figures and the row being built.
struct Walk {
  const LoanTermsRecord& t;
  const PaymentPlan& plan;
  Schedule& s;
  ScheduleEntry row;

  // The last scheduled payment. A remainder no larger than the interest moves from
  // interest to principal so the payment stays the P and I payment; a larger one stays as
  // a balance. An overpayment lowers the principal, and without additional payments
  // raises the interest by the same amount so the payment again stays the P and I payment.
  void SettleLastPayment(Real48 interest, Real48 principal) {
    if (s.Balance > 0) {
      if (s.Balance > interest) {
        s.ScheduleNote = Note::PaymentTooLow;
        return;
      }
      row.Principal = principal + s.Balance;
      row.Interest = interest - s.Balance;
      s.TotalInterest = s.TotalInterest - s.Balance;
      row.Balance = 0;
    } else if (s.Balance < 0) {
      row.Principal = principal + s.Balance;
      row.Balance = 0;
      if (!s.ExtraPaymentMade) {
        row.Interest = interest - s.Balance;
        s.TotalInterest = s.TotalInterest - s.Balance;
      }
    }
  }

  // A payment before the last one that overpays the balance: the additional payment is
  // reduced when that covers the overpayment, otherwise the principal becomes the balance
  // before the payment.
  void SettleEarlyPayoff(Real48 principal, Real48 additional) {
    Real48 overpayment = -s.Balance;
    if (s.ExtraPaymentMade && overpayment < additional) {
      row.Additional = additional + s.Balance;
      s.ScheduleNote = Note::LastAdditionalAdjusted;
    } else if (s.ExtraPaymentMade) {
      row.Principal = (principal + s.Balance) + additional;
      row.Additional = 0;
      s.ScheduleNote = Note::LastPaymentAdjusted;
    } else {
      row.Principal = principal + s.Balance;
      s.ScheduleNote = Note::FinishedEarly;
    }
    row.Balance = 0;
  }

  // The additional payment of payment k whose principal is `principal`.
  Real48 AdditionalFor(int k, Real48 principal) {
    static const Real48 doubleMark = -1;
    if (!plan.perPayment.empty()) s.AdditionalPayment = plan.perPayment[k];
    if (plan.doublePrincipal || s.AdditionalPayment == doubleMark) s.AdditionalPayment = principal;
    return s.AdditionalPayment;
  }

  // Payment k of n; false when the schedule ends with it.
  bool Pay(int k, int n) {
    static const Real48 cent = 0.01_r;
    NextDate(s.dates, t, k);
    row.Month = s.dates.Month();
    row.Day = static_cast<std::uint8_t>(s.dates.ShownDay());
    row.Year = s.dates.Year();
    Real48 interest = RoundCents(s.Balance * t.PeriodRate);
    Real48 principal = t.PIPayment - interest;
    if (!(principal > 0)) {  // the payment does not cover the interest
      principal = cent;
      interest = t.PIPayment - cent;
    }
    Real48 additional = AdditionalFor(k, principal);
    if (additional > 0) s.ExtraPaymentMade = true;
    s.Balance = ((s.Balance - t.PIPayment) + interest) - additional;
    s.TotalInterest = s.TotalInterest + interest;
    row.Interest = interest;
    row.Principal = principal;
    row.Additional = additional;
    row.Balance = s.Balance;
    const bool last = k == n;
    const bool paidOff = !last && !(s.Balance > 0);  // paid off before the term
    if (last) {
      SettleLastPayment(interest, principal);
    } else if (paidOff) {
      if (s.Balance < 0) SettleEarlyPayoff(principal, additional);
      s.NumberOfPayments = k;
    }
    s.rows.push_back(row);
    return !(last || paidOff);
  }
};

}  // namespace

void Amortize(const LoanTermsRecord& prepared, const PaymentPlan& plan, Schedule& out,
              const ScheduleStart& start) {
  const int n = prepared.NumberOfPayments;
  assert(n >= 0 && n <= MaxPayments);
  assert(plan.perPayment.empty() || plan.perPayment.size() > static_cast<std::size_t>(n));
  out.rows.clear();
  out.rows.reserve(static_cast<std::size_t>(n));
  out.NumberOfPayments = n;
  out.TotalInterest = start.TotalInterest;
  out.ScheduleNote = start.ScheduleNote;
  out.Balance = prepared.LoanAmount;
  out.ExtraPaymentMade = false;
  out.AdditionalPayment = plan.additional;
  out.dates = start.dates;
  StartDates(out.dates, prepared);
  Walk walk{prepared, plan, out, {}};
  for (int k = 1; k <= n && walk.Pay(k, n); ++k) {
  }
}

Schedule Amortize(const LoanTermsRecord& prepared, const PaymentPlan& plan) {
  Schedule s;
  Amortize(prepared, plan, s);
  return s;
}

}  // namespace orv
