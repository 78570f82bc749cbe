// The bytes of a payment file (.PMT): 11-byte text records, each a length byte and up to
// ten characters. Records 0 to 3 hold the loan terms and where the editor resumes,
// records 4 to 7 the report title, record 8 + k - 1 the additional payment of payment k
// in cents. Screen-free, so the command-line commands read the same files; the codec works
// on the values given. The program's own loaded file (its ResumePayment and
// KeptPaymentTitle) is in loan/payment_file_state.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "loan/loan_terms.h"
#include "loan/real48.h"

namespace orv {

constexpr int PaymentRecordSize = 11;
constexpr int PaymentRecordChars = 10;
constexpr int FirstPaymentRecord = 8;
constexpr int PaymentTitleLength = 40;
// The largest payment file of any use: its records for 2600 payments. A larger one is
// refused with the words below after reading at most one byte more.
constexpr std::size_t MaxPaymentFileBytes = (FirstPaymentRecord + 2600) * PaymentRecordSize;
constexpr const char* PaymentFileTooLarge = "larger than any payment file (28,688 bytes)";

// The text of record n; a record that is missing or cut short gives what is there, a
// length byte above 10 counts as 10.
std::string PaymentRecordText(std::span<const std::uint8_t> bytes, int n);
// Writes record n, growing the bytes when the file is shorter.
void PutPaymentRecord(std::vector<std::uint8_t>& bytes, int n, std::string_view text);

// What a payment file holds.
struct PaymentFile {
  // The amount, payment, rate and length, and when accepted the payments a year and the
  // first payment date, with NumberOfPayments and PeriodRate derived; other terms stay as
  // the caller set them.
  LoanTermsRecord terms;
  std::int16_t FirstPayFullYear = 0;
  std::int32_t ResumePayment = 1;  // the payment on which the editor starts
  std::string KeptPaymentTitle;    // always 40 characters
  // The additional payments of the records present, indexed from 1 (index 0 unused).
  std::vector<Real48> ExtraPayments;
};

// Reads a file's bytes into `file`. A number that cannot be read gives 0. Gives 0, or the
// catalogue message that refuses the terms read (payments a year, number of payments,
// first payment date), which would leave nothing sound to compute with; the terms then
// hold what was read before the refusal and nothing else is filled.
int DecodePaymentFile(std::span<const std::uint8_t> bytes, PaymentFile& file);

// A new file for prepared loan terms: records 0 to 3, a blank title and NumberOfPayments
// records "0000000000".
std::vector<std::uint8_t> EncodeNewPaymentFile(const LoanTermsRecord& terms);
// The changes of a save: the resume position (first two digits of `payment`) in record 3
// and the additional payments 1 .. `payments` from record 8.
void StorePaymentChanges(std::vector<std::uint8_t>& bytes, int payment, std::int32_t payments,
                         std::span<const Real48> extraPayments);
// Records 4 to 7: the title in four pieces of ten characters.
void StorePaymentTitle(std::vector<std::uint8_t>& bytes, std::string_view title);

// An additional payment as saved: the amount in whole cents as a plain signed integer
// ("123456", "-100" for double principal), which reads back exactly; an amount of more
// than ten digits of cents in the exponent form (" 1.235E+12").
std::string PaymentAmountText(Real48 amount);

}  // namespace orv
