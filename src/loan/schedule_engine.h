// The amortization schedule as values: loan terms and a payment plan in, a schedule out.
// PrepareLoanOf derives the number of payments, the period rate, the compound factor and
// the payment; Amortize computes every payment's date, interest, principal, additional
// payment and balance, totals the interest and notes how the schedule ended. Neither reads
// or writes anything but its arguments, so schedules of different loans can be computed at
// once, in one thread or in several. The program's own schedule state and the procedures
// the screens call are in loan/schedule_state.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "loan/calendar.h"
#include "loan/loan_terms.h"
#include "loan/real48.h"
#include "loan/schedule_entry.h"
#include "loan/whatif_plan.h"

namespace orv {

constexpr int MaxPayments = 2600;

// How a schedule ended. 5..8 are 1..4 once the summary has shown the note.
namespace Note {
enum : std::uint8_t {
  None = 0,
  FinishedEarly = 1,           // paid off early, no additional payments
  PaymentTooLow = 2,           // a balance remains after the last payment
  LastAdditionalAdjusted = 3,  // paid off early: the last additional payment was reduced
  LastPaymentAdjusted = 4,     // paid off early: the last principal became the balance
  FinishedEarlyShown = 5,
  PaymentTooLowShown = 6,
  LastAdditionalAdjustedShown = 7,
  LastPaymentAdjustedShown = 8,
};
// The step from a note to the same note once shown.
constexpr std::uint8_t ShownStep = FinishedEarlyShown - FinishedEarly;
}  // namespace Note

// The two lines of the note for notes 1..4 (index note - 1), as the summary shows them.
struct ScheduleNoteLines {
  const char* first;
  const char* second;
};
extern const ScheduleNoteLines ScheduleNoteTexts[4];
// The lines of notes 1..4; nullptr for any other value.
const ScheduleNoteLines* NoteLinesOf(std::uint8_t note);

// What preparing a loan derives from its terms.
struct PreparedLoan {
  std::int16_t NumberOfPayments = 0;  // the schedule counts its payments in 16 bits
  Real48 PeriodRate;
  Real48 CompoundFactor;  // (1 + PeriodRate) to the power NumberOfPayments
  Real48 PIPayment;
  std::int16_t FirstPayFullYear = 0;
};

// The number of payments, the period rate, the compound factor, the payment (the entered
// one when above zero, else computed from the loan amount) and the first payment year.
PreparedLoan PrepareLoanOf(const LoanTermsRecord& terms, Real48 enteredPayment);
// The terms with their NumberOfPayments, PeriodRate and PIPayment prepared.
LoanTermsRecord PreparedTerms(const LoanTermsRecord& terms, Real48 enteredPayment);

// How each payment's additional payment is chosen. The running additional payment starts
// at `additional`; with `perPayment` given it becomes perPayment[k] at payment k (k = 1..n,
// index 0 unused); then, when `doublePrincipal` is set or it is -1, it becomes that
// payment's principal (so -1 doubles the principal of one payment).
// The what-ifs are none by default: the annual rate from payment k on (ascending k >= 2),
// payments 1 to `interestOnly` paying interest only (and an additional payment, never a
// doubled principal), and payment `balloon` as the last, taking the balance left. Unless
// the payment was entered, it is re-amortized over the payments left of the loan's length
// at a rate change after the interest-only start and at its end.
struct PaymentPlan {
  Real48 additional;
  bool doublePrincipal = false;
  std::span<const Real48> perPayment;
  std::span<const RateChange> rateChanges = {};
  int interestOnly = 0;
  int balloon = 0;
  bool paymentEntered = false;
};
// The additional payment and double-principal choice of the terms.
PaymentPlan PlanOf(const LoanTermsRecord& terms);

// A computed schedule. Payment k is rows[k - 1].
struct Schedule {
  std::vector<ScheduleEntry> rows;
  std::int32_t NumberOfPayments = 0;  // the payments made: lowered by an early payoff
  Real48 TotalInterest;
  std::uint8_t ScheduleNote = Note::None;
  Real48 Balance;  // the last running balance; the adjustments zero only the row's balance
  bool ExtraPaymentMade = false;  // some payment had an additional payment above zero
  Real48 AdditionalPayment;       // the running additional payment as the last payment left it
  PaymentDates dates;             // the walk after the last payment, with its year bookkeeping
  // The spans of one rate and one payment the schedule reached, from payment 1 on; a span
  // starts at every rate change and where the interest-only start ends.
  std::vector<SchedulePeriod> periods;
  std::optional<Real48> balloon;  // the balance the balloon payment took

  std::uint8_t LastPayMonth() const { return dates.Month(); }
  std::uint8_t LastPayDay() const { return static_cast<std::uint8_t>(dates.ShownDay()); }
  std::int16_t LastPayFullYear() const { return static_cast<std::int16_t>(1900 + dates.Year()); }
};

// Where a schedule starts: a fresh walk, no interest, no note. The program's procedures
// start from its own state.
struct ScheduleStart {
  PaymentDates dates;
  Real48 TotalInterest;
  std::uint8_t ScheduleNote = Note::None;
};

// The schedule of prepared terms (NumberOfPayments at most MaxPayments, PeriodRate and
// PIPayment set, as PreparedTerms gives them) under a plan, into `out`, whose row storage
// is reused.
void Amortize(const LoanTermsRecord& prepared, const PaymentPlan& plan, Schedule& out,
              const ScheduleStart& start = {});
Schedule Amortize(const LoanTermsRecord& prepared, const PaymentPlan& plan);

}  // namespace orv
