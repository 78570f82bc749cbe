// The amortization schedule engine: clears the loan state, derives the number of
// payments, the period rate and the payment, and builds the schedule payment by payment
// into the schedule store, totalling the interest and noting how the schedule ended.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "loan/real48.h"

namespace orv {

constexpr int MaxPayments = 2600;

extern Real48 CompoundFactor;  // (1 + PeriodRate) to the power NumberOfPayments
extern Real48 Balance;         // running balance; keeps its last computed value
extern Real48 TotalInterest;
extern bool ExtraPaymentMade;  // some payment of this schedule had an additional payment

// How the schedule ended: 0 normal, 1 finished early, 2 payment too low, 3 last additional
// payment reduced, 4 last payment adjusted; 5..8 are 1..4 once the summary showed them.
extern std::uint8_t ScheduleNote;
// The two lines of the note for ScheduleNote 1..4, as the summary shows them.
struct ScheduleNoteLines {
  const char* first;
  const char* second;
};
extern const ScheduleNoteLines ScheduleNoteTexts[4];

extern std::int16_t FirstPayFullYear;
extern std::uint8_t LastPayMonth;
extern std::uint8_t LastPayDay;
extern std::int16_t LastPayFullYear;

// Indexed 1..2600. An ExtraPayments entry of -1 doubles the principal of that payment.
extern std::array<Real48, MaxPayments + 1> ExtraPayments;
extern std::array<std::uint8_t, MaxPayments + 1> PaymentMonths;
extern std::array<std::uint8_t, MaxPayments + 1> PaymentDays;
extern std::array<std::uint8_t, MaxPayments + 1> PaymentYears;  // years since 1900

// The text of the form's P and I payment field; blank or zero lets PrepareLoan compute
// the payment. The flows copy it from their field before PrepareLoan.
extern std::string EnteredPIPaymentText;

// Back to a clean loan: every loan term with the increments and decrements of the
// comparison forms (a field left untouched must not take a value from an earlier run),
// the period rate, the running balance, the calendar with its year bookkeeping, the
// additional payments and payment dates, the double-principal choice, the grid's paging
// state and the entered payment text. What survives is what no calculation reads before
// it writes it: TotalInterest and ScheduleNote (zeroed by the schedule sequence below, set
// by the calculation functions), CompoundFactor, ExtraPaymentMade, FirstPayFullYear and
// the last payment date (written by every schedule), and the outcomes of the calculation
// functions.
void ResetLoanState();

// The schedule of the loan terms as entered, into the schedule store: the totals and the
// note from zero, PrepareLoan, BuildSchedule and the last payment date. Every schedule is
// computed through this (the T and A functions, the schedule command, tests, benchmarks).
void ComputeSchedule();
// The same for terms already prepared, keeping their payment and number of payments: the
// A function and the payment-file commands, whose file holds the payment.
void ComputePreparedSchedule();

// The steps of ComputeSchedule, for measuring and testing them apart.
// Number of payments, period rate, compound factor, payment and first payment year.
void PrepareLoan();
// Computes and stores every payment, adding to TotalInterest and noting in ScheduleNote.
void BuildSchedule();
// The last payment date from the calendar, as it stands after BuildSchedule.
void CopyLastPaymentDate();

}  // namespace orv
