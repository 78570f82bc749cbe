// The program's payment file as loaded: the payment on which the additional payment editor
// starts and the kept report title, and the codec of loan/payment_file_format.h on the
// loan state (LoanTerms, ExtraPayments, FirstPayFullYear).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "loan/payment_file_format.h"

namespace orv {

// The payment number on which the additional payment editor starts (from the file).
extern std::int32_t ResumePayment;
// The report title kept in the file, always 40 characters.
extern std::string KeptPaymentTitle;

// Fills the loan terms, ExtraPayments, ResumePayment and KeptPaymentTitle from a file's
// bytes, and derives NumberOfPayments, PeriodRate and FirstPayFullYear. A number that
// cannot be read gives 0. Gives 0, or the catalogue message that refuses the terms
// read (payments a year, number of payments, first payment date), which would leave
// nothing sound to compute with.
int DecodePaymentFile(std::span<const std::uint8_t> bytes);

// A new file for the prepared loan terms: records 0 to 3, a blank title and
// NumberOfPayments records "0000000000".
std::vector<std::uint8_t> EncodeNewPaymentFile();
// The changes of a save: the resume position (first two digits of `payment`) in record 3
// and ExtraPayments[1 .. NumberOfPayments] from record 8.
void StorePaymentChanges(std::vector<std::uint8_t>& bytes, int payment);

}  // namespace orv
