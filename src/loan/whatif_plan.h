// A what-if on top of a loan's payment plan: one-off additional payments for single
// payments, rate changes from a payment on, an interest-only start and a balloon payment.
// Plain values, checked against the loan before they reach the engine.
#pragma once

#include <optional>
#include <vector>

#include "loan/real48.h"

namespace orv {

// The additional payment of payment k alone; -1 doubles that payment's principal.
struct OneOffPayment {
  int k = 0;
  Real48 amount;
  friend bool operator==(const OneOffPayment&, const OneOffPayment&) = default;
};

// The annual rate in percent from payment k on.
struct RateChange {
  int k = 0;
  Real48 rate;
  friend bool operator==(const RateChange&, const RateChange&) = default;
};

// A span of payments with one rate and one payment: from payment `from` on, the annual
// rate `rate` and the P and I payment, none while the payments are interest only.
struct SchedulePeriod {
  int from = 0;
  Real48 rate;
  std::optional<Real48> payment;
  friend bool operator==(const SchedulePeriod&, const SchedulePeriod&) = default;
};

struct WhatIfPlan {
  std::vector<OneOffPayment> oneOffs;   // ascending k, each k once
  std::vector<RateChange> rateChanges;  // ascending k, each k once, k >= 2
  int interestOnly = 0;                 // payments 1 to this pay interest only; 0 none
  int balloon = 0;                      // this payment is the last; 0 none

  // A plan that changes more than the additional payments (the printed report shows one
  // payment for the whole loan, so it cannot show these).
  bool ChangesTerms() const { return !rateChanges.empty() || interestOnly > 0 || balloon > 0; }
  bool Empty() const { return oneOffs.empty() && !ChangesTerms(); }
};

}  // namespace orv
