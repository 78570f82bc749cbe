// The program's own schedule state: the results of the last schedule as the screens, the
// summary, the viewer and the printed reports read them, the per-payment arrays of the
// additional payment grid, the schedule store with its CurrentEntry, and the procedures
// that fill them from LoanTerms by calling the schedule engine (loan/schedule_engine.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/record_file.h"
#include "loan/real48.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_entry.h"

namespace orv {

extern Real48 CompoundFactor;  // (1 + PeriodRate) to the power NumberOfPayments
extern Real48 Balance;         // running balance; keeps its last computed value
extern Real48 TotalInterest;
extern bool ExtraPaymentMade;  // some payment of this schedule had an additional payment

// How the schedule ended, one of Note:: (0..4; 5..8 once the summary showed the note).
extern std::uint8_t ScheduleNote;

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

// A new store holds this many zeroed records; schedules use at most the first 2600.
constexpr int ScheduleStoreRecords = 2652;

// The record being built or shown.
extern ScheduleEntry CurrentEntry;
// The open store: AMORTMST.FIL in the program, a memory store in tests and benchmarks.
extern kit::RecordFile* ScheduleStore;

// Writes CurrentEntry, or the entry given, as payment k (record k - 1).
void WriteEntry(int k);
void WriteEntry(int k, const ScheduleEntry& entry);
// Reads payment k (record k - 1) into CurrentEntry.
void ReadEntry(int k);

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
// note from zero, PrepareLoan, BuildSchedule and the last payment date. The T and A
// functions compute their schedules through this.
void ComputeSchedule();
// The same for terms already prepared, keeping their payment and number of payments: the
// A function, whose payment file holds the payment.
void ComputePreparedSchedule();

// The steps of ComputeSchedule, for measuring and testing them apart.
// Number of payments, period rate, compound factor, payment and first payment year.
void PrepareLoan();
// Computes and stores every payment, adding to TotalInterest and noting in ScheduleNote.
// While the additional payment schedule runs (MenuLetter "A") each payment's additional
// payment is its ExtraPayments entry.
void BuildSchedule();
// The last payment date from the calendar, as it stands after BuildSchedule.
void CopyLastPaymentDate();

}  // namespace orv
