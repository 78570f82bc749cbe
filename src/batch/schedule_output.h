// A computed schedule written for people or programs: a readable summary and table, CSV
// rows, or one JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"
#include "loan/whatif_plan.h"

namespace orv {

enum class ScheduleFormat { Text, Csv, Json };

// The same loan with the same what-ifs but no additional payment at all.
struct Baseline {
  Real48 totalInterest;
  std::int32_t payments = 0;
  std::vector<ScheduleEntry> rows;
};

// A schedule with the prepared terms it was computed from. With a what-if the outputs
// carry its parts: the periods, the balloon, the baseline and the saving where some
// payment had an additional payment, and the year totals when asked for.
struct ScheduledLoan {
  LoanTermsRecord terms;
  Schedule schedule;
  bool whatIf = false;
  bool changesTerms = false;  // rate changes, an interest-only start or a balloon
  bool yearly = false;
  int balloonPayment = 0;
  std::optional<Baseline> baseline = {};
};

// A loan as entered: its prepared terms, whether its payment was entered (a computed one
// is re-amortized by rate changes and after an interest-only start), and a payment file's
// additional payments, indexed from 1 (empty for terms typed as options).
struct EnteredLoan {
  LoanTermsRecord terms;
  bool paymentEntered = false;
  std::span<const Real48> filePayments = {};
};

// Its schedule, under a what-if plan when one is given, into `loan`, whose row storage is
// reused. Reads nothing else, so loans can be scheduled in several threads at once.
void ScheduleWhatIf(const EnteredLoan& entered, const WhatIfPlan* whatIf, ScheduledLoan& loan);

// The loan of `orvantis schedule` as its options or its payment file give it. A payment
// file's payment and additional payments stand; its kept title goes to the report.
struct ScheduleLoanEntry {
  LoanTermsRecord terms;  // prepared
  bool paymentEntered = false;
  bool fromFile = false;
  std::vector<Real48> filePayments = {};  // a payment file's, indexed 1..MaxPayments
  std::string keptTitle = {};             // a payment file's, 40 characters
  EnteredLoan Entered() const { return {terms, paymentEntered, filePayments}; }
};

// Its schedule, under a what-if plan when one is given.
ScheduledLoan EnteredSchedule(const EnteredLoan& entered, const WhatIfPlan* whatIf = nullptr);

void WriteSchedule(std::ostream& out, ScheduleFormat format, const ScheduledLoan& loan);

// The P and I payment of the schedule: the first amortizing period's with a what-if, none
// when the loan ends within its interest-only start.
std::optional<Real48> FirstPayment(const ScheduledLoan& loan);

// Year, month and day (each 0 or more) as YYYY-MM-DD.
void AppendIsoDate(std::string& out, int fullYear, int month, int day);

}  // namespace orv
