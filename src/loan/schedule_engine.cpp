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
  ScheduleEntry row = {};
  // The rate and payment in force, and the next rate change to come.
  Real48 annualRate = t.AnnualRate, rate = t.PeriodRate, payment = t.PIPayment;
  std::size_t nextChange = 0;
  int term = t.NumberOfPayments;  // the payments of the loan's length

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
  static constexpr Real48 doubleMark = -1;
  // The same additional payment for every payment, told once for the whole walk.
  const bool fixedAdditional =
      plan.perPayment.empty() && !plan.doublePrincipal && !(s.AdditionalPayment == doubleMark);
  Real48 AdditionalFor(int k, Real48 principal) {
    if (fixedAdditional) return s.AdditionalPayment;
    if (!plan.perPayment.empty()) s.AdditionalPayment = plan.perPayment[k];
    if (plan.doublePrincipal || s.AdditionalPayment == doubleMark) s.AdditionalPayment = principal;
    return s.AdditionalPayment;
  }

  // The rate and the payment in force from payment k on (k >= 2): a rate change at k, and
  // the end of the interest-only start, re-amortize a computed payment over the payments
  // left of the loan's length; each begins a new period.
  void EnterPeriod(int k) {
    const bool rateChange =
        nextChange < plan.rateChanges.size() && plan.rateChanges[nextChange].k == k;
    const bool amortizingStart = plan.interestOnly > 0 && k == plan.interestOnly + 1;
    if (!rateChange && !amortizingStart) return;
    if (rateChange) {
      annualRate = plan.rateChanges[nextChange++].rate;
      rate = PeriodRateOf(annualRate, t.PaymentsPerYear);
    }
    const bool interestOnly = k <= plan.interestOnly;
    if (!interestOnly && !plan.paymentEntered)
      payment = RoundCents(PaymentFactor(rate, CompoundFactorOf(rate, term - k + 1)) * s.Balance);
    StartPeriod(k);
  }

  void StartPeriod(int k) {
    const bool interestOnly = k <= plan.interestOnly;
    s.periods.push_back({k, annualRate, interestOnly ? std::nullopt : std::optional(payment)});
  }

  // Payment k, `last` being the loan's last scheduled payment; false when the schedule
  // ends with it. An interest-only payment pays its interest and its additional payment,
  // which alone lowers the balance. Without what-ifs (WhatIfs false) the checks for rate
  // changes and the interest-only start are left out of the loop.
  template <bool WhatIfs>
  bool Pay(int k, int last) {
    DatePayment(k);
    return PayDated<WhatIfs>(k, last);
  }

  void DatePayment(int k) {
    NextDate(s.dates, t, k);
    row.Month = s.dates.Month();
    row.Day = static_cast<std::uint8_t>(s.dates.ShownDay());
    row.Year = s.dates.Year();
  }

  // Payment k once dated.
  template <bool WhatIfs>
  bool PayDated(int k, int last) {
    constexpr Real48 cent = Real48(1) / Real48(100);  // 0.01, correctly rounded
    if constexpr (WhatIfs) {
      if (k > 1) EnterPeriod(k);
    }
    Real48 interest = RoundCents(s.Balance * rate);
    Real48 principal, additional;
    if (WhatIfs && k <= plan.interestOnly) {
      additional = AdditionalFor(k, principal);
      s.Balance = s.Balance - additional;
    } else {
      principal = payment - interest;
      if (!(principal > 0)) {  // the payment does not cover the interest
        principal = cent;
        interest = payment - cent;
      }
      additional = AdditionalFor(k, principal);
      s.Balance = ((s.Balance - payment) + interest) - additional;
    }
    if (additional > 0) s.ExtraPaymentMade = true;
    s.TotalInterest = s.TotalInterest + interest;
    row.Interest = interest;
    row.Principal = principal;
    row.Additional = additional;
    row.Balance = s.Balance;
    const bool end = k == last;
    const bool balloonDue = WhatIfs && end && plan.balloon > 0;
    // Paid off before the last payment, or by the balloon payment itself.
    const bool paidOff = (!end || balloonDue) && !(s.Balance > 0);
    if (paidOff) {
      if (s.Balance < 0) SettleEarlyPayoff(principal, additional);
      s.NumberOfPayments = k;
    } else if (balloonDue) {
      row.Principal = principal + s.Balance;
      row.Balance = 0;
      s.balloon = s.Balance;
      s.NumberOfPayments = k;
    } else if (end) {
      SettleLastPayment(interest, principal);
    }
    s.rows.push_back(row);
    return !(end || paidOff);
  }

  // The walk without what-ifs and with the same additional payment every time: its
  // ordinary payments by PayOrdinary, the first other payment and those after it the
  // general way.
  void PayPlain(int last) {
    if (last < 1) return;
    Ordinary run{s.Balance, s.TotalInterest, 1};
    PayOrdinary(t, s.dates, rate, payment, s.AdditionalPayment, s.rows, last, run);
    s.Balance = run.balance;
    s.TotalInterest = run.totalInterest;
    if (run.k > 1 && Real48Impl::AboveZero(s.AdditionalPayment)) s.ExtraPaymentMade = true;
    for (int k = run.k; k <= last && Pay<false>(k, last); ++k) {
    }
  }

  struct Ordinary {
    Real48 balance, totalInterest;
    int k;  // the next payment
  };
  // A value above zero and in range, as the positive paths of the operations take it.
  static bool Normal(Real48 x) { return Real48Impl::BothPositive(x, x); }
  // The payments from run.k on before the last that pay more than their interest and leave
  // a balance: PayDated's operations, with the operands' signs checked once where the loop
  // keeps them, on figures kept in registers. Stops at the first other payment, and at any
  // figure the positive paths do not take, before dating it; the general way then makes
  // that payment from the same figures.
  [[gnu::flatten]] static void PayOrdinary(const LoanTermsRecord& t, PaymentDates& dates,
                                           Real48 rate, Real48 payment, Real48 additional,
                                           std::vector<ScheduleEntry>& rows, int last,
                                           Ordinary& run) {
    const bool withAdditional = !additional.IsZero();
    if (!Normal(rate) || !Normal(payment) || (withAdditional && !Normal(additional))) return;
    Real48 balance = run.balance, totalInterest = run.totalInterest;
    int k = run.k;
    for (; k < last && Normal(balance); ++k) {
      const Real48 interest = RoundCents(Real48Impl::ProductOfPositives(balance, rate));
      if (!Normal(interest)) break;
      const Real48 principal = Real48Impl::DifferenceOfPositives(payment, interest);
      const Real48 left = Real48Impl::DifferenceOfPositives(balance, payment);
      if (!Normal(principal) || !Normal(left)) break;
      Real48 next = Real48Impl::SumOfPositives(left, interest);
      if (withAdditional) next = Real48Impl::DifferenceOfPositives(next, additional);
      if (!Real48Impl::AboveZero(next)) break;
      NextDate(dates, t, k);
      rows.push_back({.Month = dates.Month(),
                      .Day = static_cast<std::uint8_t>(dates.ShownDay()),
                      .Year = dates.Year(),
                      .Interest = interest,
                      .Principal = principal,
                      .Additional = additional,
                      .Balance = next});
      balance = next;
      totalInterest = totalInterest + interest;
    }
    run = {balance, totalInterest, k};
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
  out.periods.clear();
  out.balloon.reset();
  StartDates(out.dates, prepared);
  assert(plan.balloon == 0 || (plan.balloon > plan.interestOnly && plan.balloon < n));
  const int last = plan.balloon > 0 ? plan.balloon : n;
  Walk walk{prepared, plan, out};
  walk.StartPeriod(1);
  if (plan.rateChanges.empty() && plan.interestOnly == 0 && plan.balloon == 0) {
    if (walk.fixedAdditional) {
      walk.PayPlain(last);
      return;
    }
    for (int k = 1; k <= last && walk.Pay<false>(k, last); ++k) {
    }
  } else {
    for (int k = 1; k <= last && walk.Pay<true>(k, last); ++k) {
    }
  }
}

Schedule Amortize(const LoanTermsRecord& prepared, const PaymentPlan& plan) {
  Schedule s;
  Amortize(prepared, plan, s);
  return s;
}

}  // namespace orv
