// A computed schedule written for people or programs: a readable summary and table, CSV
// rows, or one JSON object.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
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

// The prepared terms the loan options entered into the loan state; `prepared`: they came
// from a payment file, whose payment and additional payments stand.
LoanTermsRecord EnteredTerms(bool prepared);
// The schedule of those terms, under a what-if plan when one is given.
ScheduledLoan EnteredSchedule(bool prepared, const WhatIfPlan* whatIf = nullptr);
// The schedule of terms as the entry form leaves them (not prepared) with the text of its
// payment field, into `loan`, whose row storage is reused.
void ScheduleOfEntries(const LoanTermsRecord& entered, std::string_view paymentText,
                       ScheduledLoan& loan);

void WriteSchedule(std::ostream& out, ScheduleFormat format, const ScheduledLoan& loan);

// A number of at least `width` digits, zeros in front.
void AppendDigits(std::string& out, int value, int width);
// Year, month and day as YYYY-MM-DD.
void AppendIsoDate(std::string& out, int fullYear, int month, int day);

}  // namespace orv
