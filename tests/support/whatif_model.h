// A separate exact model of what-if schedules, for checking the program's figures: monthly
// payments from a first day of 1 to 28, one-off and constant additional payments, rate
// changes with re-amortization, an interest-only start and a balloon, written straight
// from the rules, one 6-byte real operation at a time, sharing nothing with the engine but
// the Real48 arithmetic itself.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "loan/real48.h"

namespace orv::test {

struct ModelLoan {
  Real48 amount = {};
  Real48 rate = {};  // percent a year
  int payments = 0;  // N, the payments of the loan's length
  int firstYear = 1989, firstMonth = 1, firstDay = 1;
  Real48 entered = {};  // the P and I payment entered; 0: computed
  Real48 extra = {};    // every payment's additional payment; -1 doubles the principal
  std::map<int, Real48> oneOffs = {};      // payment -> additional payment (-1 doubles)
  std::map<int, Real48> rateChanges = {};  // payment -> annual rate from that payment on
  int interestOnly = 0;                    // M
  int balloon = 0;                         // B
};

struct ModelRow {
  int k = 0, year = 0, month = 0, day = 0;
  Real48 interest, principal, additional, balance;
};

struct ModelSpan {
  int from = 0;
  Real48 rate;
  std::optional<Real48> payment;  // none while interest only
};

struct ModelYear {
  int year = 0, payments = 0;
  Real48 interest, principal, additional, balance;
};

struct ModelSchedule {
  std::vector<ModelRow> rows;
  Real48 totalInterest;
  int note = 0;
  bool extraMade = false;
  std::vector<ModelSpan> spans;
  std::optional<Real48> balloon;

  std::vector<ModelYear> Years() const {
    std::vector<ModelYear> years;
    for (const ModelRow& r : rows) {
      if (years.empty() || years.back().year != r.year) years.emplace_back().year = r.year;
      ModelYear& y = years.back();
      ++y.payments;
      y.interest = y.interest + r.interest;
      y.principal = y.principal + r.principal;
      y.additional = y.additional + r.additional;
      y.balance = r.balance;
    }
    return years;
  }
};

namespace model {

inline Real48 Cents(Real48 x) {
  static const Real48 carry = Real48::Parse("0.0051").value();
  static const Real48 hundred = 100;
  return Int((x + carry) * hundred) / hundred;
}

// The level payment of `balance` over n periods at period rate i.
inline Real48 Amortized(Real48 i, Real48 balance, int n) {
  const Real48 one = 1;
  Real48 w = one;
  for (int p = 0; p < n; ++p) w = (one + i) * w;
  return Cents((i / (one - one / w)) * balance);
}

inline Real48 PeriodRate(Real48 annual) {
  return annual / Real48(12 * 100);
}

}  // namespace model

inline ModelSchedule RunModel(const ModelLoan& loan) {
  using model::Amortized;
  using model::Cents;
  const Real48 cent = Real48::Parse("0.01").value(), doubleMark = -1;
  const int n = loan.payments, m = loan.interestOnly;
  const int last = loan.balloon > 0 ? loan.balloon : n;
  const bool entered = loan.entered > 0;
  ModelSchedule s;
  Real48 annual = loan.rate, i = model::PeriodRate(annual);
  Real48 payment = entered ? loan.entered : Amortized(i, loan.amount, n);
  Real48 balance = loan.amount;
  int year = loan.firstYear, month = loan.firstMonth;
  for (int k = 1; k <= last; ++k) {
    const auto change = loan.rateChanges.find(k);
    const bool newRate = change != loan.rateChanges.end();
    if (newRate) {
      annual = change->second;
      i = model::PeriodRate(annual);
      if (!entered && k > m) payment = Amortized(i, balance, n - k + 1);
    }
    if (k == m + 1 && m > 0 && !entered) payment = Amortized(i, balance, n - m);
    const bool interestOnly = k <= m;
    if (k == 1 || newRate || k == m + 1)
      s.spans.push_back({k, annual, interestOnly ? std::nullopt : std::optional(payment)});

    ModelRow r;
    r.k = k;
    r.year = year;
    r.month = month;
    r.day = loan.firstDay;
    Real48 interest = Cents(balance * i), principal;
    if (!interestOnly) {
      principal = payment - interest;
      if (!(principal > 0)) {
        principal = cent;
        interest = payment - cent;
      }
    }
    const auto oneOff = loan.oneOffs.find(k);
    Real48 additional = oneOff != loan.oneOffs.end() ? oneOff->second : loan.extra;
    if (additional == doubleMark) additional = principal;
    if (additional > 0) s.extraMade = true;
    balance = interestOnly ? balance - additional : ((balance - payment) + interest) - additional;
    s.totalInterest = s.totalInterest + interest;
    r.interest = interest;
    r.principal = principal;
    r.additional = additional;
    r.balance = balance;

    bool end = false;
    if (k == last && loan.balloon > 0 && balance > 0) {
      r.principal = principal + balance;
      r.balance = 0;
      s.balloon = balance;
      end = true;
    } else if (k == last && loan.balloon == 0) {
      if (balance > 0 && balance > interest) {
        s.note = 2;
      } else if (balance > 0) {
        r.principal = principal + balance;
        r.interest = interest - balance;
        s.totalInterest = s.totalInterest - balance;
        r.balance = 0;
      } else if (balance < 0) {
        r.principal = principal + balance;
        r.balance = 0;
        if (!s.extraMade) {
          r.interest = interest - balance;
          s.totalInterest = s.totalInterest - balance;
        }
      }
      end = true;
    } else if (!(balance > 0)) {  // paid off before the last payment
      if (balance < 0) {
        const Real48 over = -balance;
        if (s.extraMade && over < additional) {
          r.additional = additional + balance;
          s.note = 3;
        } else if (s.extraMade) {
          r.principal = (principal + balance) + additional;
          r.additional = 0;
          s.note = 4;
        } else {
          r.principal = principal + balance;
          s.note = 1;
        }
        r.balance = 0;
      }
      end = true;
    }
    s.rows.push_back(r);
    if (end) break;
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  return s;
}

// The same loan without any additional payment.
inline ModelSchedule RunModelBaseline(ModelLoan loan) {
  loan.extra = 0;
  loan.oneOffs.clear();
  return RunModel(loan);
}

}  // namespace orv::test
