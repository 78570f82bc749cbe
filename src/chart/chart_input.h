// What a chart is drawn from: the loan's terms for its title and the schedule's
// payments as plain values, with what a what-if schedule adds (the same loan without its
// additional payments, the saving, marks at rate changes and the balloon).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "loan/loan_terms.h"
#include "loan/real48.h"
#include "loan/schedule_entry.h"

namespace orv {

struct ChartLoan {
  Real48 amount;
  Real48 rate;  // percent a year
  int years = 0;
  int months = 0;
  int perYear = 12;
};

// A vertical mark at a payment (counted from 1), with a short label.
struct ChartMark {
  int payment = 0;
  std::string label;
};

// What the additional payments save against the same loan without them.
struct ChartSaving {
  Real48 interest;
  int payments = 0;  // how many payments sooner the loan is paid off
};

struct ChartInput {
  ChartLoan loan;
  std::vector<ScheduleEntry> payments;
  // The same loan without additional payments, drawn dashed; empty for none.
  std::vector<ScheduleEntry> baseline;
  std::optional<ChartSaving> saving;
  std::vector<ChartMark> marks;
  std::string title;  // empty: the loan's own title
};

// The program's number text of `value` with `decimals` decimals, grouped by "," in
// threes, without its padding: "100,000.00".
std::string NumberText(Real48 value, int decimals);

// "100,000.00 at 10.000 %, 30 years, 12 a year".
std::string LoanTitle(const ChartLoan& loan);

// The chart input of prepared terms and their schedule's payments.
ChartInput ChartInputOf(const LoanTermsRecord& terms, std::vector<ScheduleEntry> payments);

// Adds the same loan without additional payments, from the terms its payments were
// computed from (their payment stands), and what the additional payments saved against it:
// `totalInterest` is the interest of the payments.
void AddBaseline(ChartInput& input, const LoanTermsRecord& terms, Real48 totalInterest);

}  // namespace orv
