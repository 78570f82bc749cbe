// A computed schedule written for people or programs: a readable summary and table, CSV
// rows, or one JSON object.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"

namespace orv {

enum class ScheduleFormat { Text, Csv, Json };

// A schedule with the prepared terms it was computed from.
struct ScheduledLoan {
  LoanTermsRecord terms;
  Schedule schedule;
};

// The schedule of the terms the loan options entered into the loan state; `prepared`: they
// came from a payment file, whose payment and additional payments stand.
ScheduledLoan EnteredSchedule(bool prepared);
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
