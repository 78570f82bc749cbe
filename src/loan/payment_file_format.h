// The bytes of a payment file (.PMT): 11-byte text records, each a length byte and up to
// ten characters. Records 0 to 3 hold the loan terms and where the editor resumes,
// records 4 to 7 the report title, record 8 + k - 1 the additional payment of payment k
// in cents. Screen-free, so the command-line commands read the same files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The payment number on which the additional payment editor starts (from the file).
extern std::int32_t ResumePayment;
// The report title kept in the file, always 40 characters.
extern std::string KeptPaymentTitle;

// The text of record n; a record that is missing or cut short gives what is there, a
// length byte above 10 counts as 10.
std::string PaymentRecordText(std::span<const std::uint8_t> bytes, int n);
// Writes record n, growing the bytes when the file is shorter.
void PutPaymentRecord(std::vector<std::uint8_t>& bytes, int n, std::string_view text);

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
// Records 4 to 7: the title in four pieces of ten characters.
void StorePaymentTitle(std::vector<std::uint8_t>& bytes, std::string_view title);

// An additional payment as saved: the amount in whole cents as a plain signed integer
// ("123456", "-100" for double principal), which reads back exactly; an amount of more
// than ten digits of cents in the exponent form (" 1.235E+12").
std::string PaymentAmountText(Real48 amount);

}  // namespace orv
