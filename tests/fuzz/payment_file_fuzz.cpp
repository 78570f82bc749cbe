// Any bytes as a payment file: loading never goes outside its arrays, a file it accepts
// has terms a schedule can be built on, and what a save writes loads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/payment_file_state.h"
#include "loan/schedule_state.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  std::vector<std::uint8_t> bytes(data, data + size);
  ResetLoanState();
  if (DecodePaymentFile(bytes) != 0) return 0;
  const int n = LoanTerms.NumberOfPayments;
  if (n < 1 || n > MaxPayments || ResumePayment < 1 || ResumePayment > n) std::abort();
  if (KeptPaymentTitle.size() != PaymentTitleLength) std::abort();
  // The payment dates of every payment stay inside the calendar's year table.
  StartPaymentDates();
  for (int k = 1; k <= n; ++k) NextPaymentDate(k);
  if (YearsInSchedule < 1 || YearsInSchedule > MaxScheduleYears) std::abort();

  std::vector<Real48> loaded(ExtraPayments.begin() + 1, ExtraPayments.begin() + n + 1);
  StorePaymentChanges(bytes, ResumePayment);
  ResetLoanState();
  if (DecodePaymentFile(bytes) != 0) std::abort();
  // Whole cents come back to the cent; a larger amount keeps its first four digits.
  for (int k = 1; k <= n; ++k) {
    const std::string before = PaymentAmountText(loaded[k - 1]);
    if (before.size() <= PaymentRecordChars && PaymentAmountText(ExtraPayments[k]) != before)
      std::abort();
  }
  return 0;
}
