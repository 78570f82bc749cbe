/*
 * Turns loan terms, title and additional payments into fixed-size text records and back. Reading
 * runs in a fixed order: the terms and date fields are parsed, range-checked together and then
 * narrowed into their small members, after which the payment count and period rate are derived and
 * the additional payments read. Writing goes through PutPaymentRecord, which places a record by
 * its number, so a save can replace single records and leave the other bytes alone. Amounts are
 * multiplied by 100 on the way out and divided by 100 on the way in.
 */
#include "loan/payment_file_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "loan/calendar.h"
#include "loan/entry_checks.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"

namespace orv {

namespace {
const Real48 Hundred = 100;

// The text right-justified in `width`; a longer text stays whole, as the system's
// number-to-text conversion leaves it.
std::string RightJustified(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string IntegerText(int v, std::size_t width) {
  return RightJustified(std::to_string(v), width);
}

// Characters first .. first + count - 1 (from 1) of a record's text, as far as present.
std::string Piece(const std::string& text, std::size_t first, std::size_t count) {
  // substr throws when its start lies past the end, so a short record gives an empty piece here,
  // which ParseInteger reads as 0.
  return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

std::int32_t IntegerPiece(const std::string& text, std::size_t first) {
  return ParseInteger(Piece(text, first, 2));
}

// The whole-cents text of the first two records: no grouping, right-justified in 10.
std::string CentsField(Real48 amount) {
  return RightJustified((amount * Hundred).ToFixed(0), PaymentRecordChars);
}

void DecodeTerms(std::span<const std::uint8_t> bytes, LoanTermsRecord& t) {
  t.LoanAmount = ParseReal(PaymentRecordText(bytes, 0)) / Hundred;
  t.PIPayment = ParseReal(PaymentRecordText(bytes, 1)) / Hundred;
  // Columns of 6, 2 and 2 characters: " 7.50030 0" is a rate of 7.5, 30 years and 0 months.
  const std::string lengthRecord = PaymentRecordText(bytes, 2);
  t.AnnualRate = ParseReal(Piece(lengthRecord, 1, 6));
  // Two characters give -9 to 99, so the narrowing before the range check loses nothing.
  t.LoanYears = static_cast<std::int16_t>(IntegerPiece(lengthRecord, 7));
  t.LoanMonths = static_cast<std::int16_t>(IntegerPiece(lengthRecord, 9));
}

// Record 3 as read, range-checked before anything is stored into the byte-sized terms.
struct DateRecord {
  std::int32_t perYear, month, day, year, resume;
};

DateRecord ReadDateRecord(std::span<const std::uint8_t> bytes) {
  const std::string text = PaymentRecordText(bytes, 3);
  // "12 3159901" reads as 12 payments a year, month 3, day 15, year 99, resume at payment 1.
  return {IntegerPiece(text, 1), IntegerPiece(text, 3), IntegerPiece(text, 5),
          IntegerPiece(text, 7), IntegerPiece(text, 9)};
}

// The message the forms would refuse the terms with, or 0.
int CheckDecodedTerms(const LoanTermsRecord& t, const DateRecord& d) {
  // The whole list is evaluated before the loop looks at it, so an early refusal does not shield
  // later calls from bad values; hence the guard that keeps the month within MonthLengths. The
  // order of the list decides which message wins when several terms are bad.
  int checks[] = {
      CheckLoanAmount(t.LoanAmount),
      CheckAnnualRate(t.AnnualRate),
      CheckPaymentsPerYear(d.perYear),
      CheckLoanYears(t.LoanYears),
      CheckMonthsValue(t.LoanMonths),
      CheckLoanLength(t.LoanYears, t.LoanMonths),
      CheckMonth(d.month),
      d.month >= 1 && d.month <= 12 ? CheckDay(d.day, MonthLengths[d.month]) : 0,
      CheckYearValue(d.year),
      CheckFebruaryDay(d.month, d.day, d.year),
  };
  for (int message : checks)
    if (message != 0) return message;
  return 0;
}

// NumberOfPayments as PrepareLoan counts it: a part period at the end is a payment.
std::int32_t CountPayments(int perYear, int years, int months) {
  // With 2 a year, 3 years and 4 months, m is 8: 6 + 0 whole payments and 1 for the remainder, so
  // 7.
  int m = perYear * months;
  return perYear * years + m / 12 + (m % 12 != 0 ? 1 : 0);
}
}  // namespace

std::string PaymentRecordText(std::span<const std::uint8_t> bytes, int n) {
  const std::size_t start = static_cast<std::size_t>(n) * PaymentRecordSize;
  if (start >= bytes.size()) return {};
  const std::size_t length = std::min<std::size_t>(bytes[start], PaymentRecordChars);
  // At least the length byte exists here, so the subtraction cannot wrap below zero.
  const std::size_t available = std::min(length, bytes.size() - start - 1);
  return std::string(reinterpret_cast<const char*>(bytes.data() + start + 1), available);
}

void PutPaymentRecord(std::vector<std::uint8_t>& bytes, int n, std::string_view text) {
  const std::size_t start = static_cast<std::size_t>(n) * PaymentRecordSize;
  // Records skipped over by the growth are zero bytes, which read back as empty texts.
  if (bytes.size() < start + PaymentRecordSize) bytes.resize(start + PaymentRecordSize, 0);
  const std::size_t length = std::min<std::size_t>(text.size(), PaymentRecordChars);
  bytes[start] = static_cast<std::uint8_t>(length);
  // Blanks first, so nothing of a longer earlier text stays behind; the length byte keeps this
  // padding out of what PaymentRecordText returns.
  std::memset(bytes.data() + start + 1, ' ', PaymentRecordChars);
  std::memcpy(bytes.data() + start + 1, text.data(), length);
}

int DecodePaymentFile(std::span<const std::uint8_t> bytes, PaymentFile& file) {
  LoanTermsRecord& t = file.terms;
  DecodeTerms(bytes, t);
  const DateRecord d = ReadDateRecord(bytes);
  if (int message = CheckDecodedTerms(t, d); message != 0) return message;
  // The checks have to come before these casts, since a byte would wrap a value such as 257 to 1
  // and hide it from them.
  t.PaymentsPerYear = static_cast<std::uint8_t>(d.perYear);
  t.FirstPayMonth = static_cast<std::uint8_t>(d.month);
  t.FirstPayDay = static_cast<std::uint8_t>(d.day);
  t.FirstPayYear = static_cast<std::uint8_t>(YearsSince1900(d.year));
  t.NumberOfPayments = CountPayments(d.perYear, t.LoanYears, t.LoanMonths);
  // The count can be judged only now, as it is derived from accepted terms; a refusal here leaves
  // the date and count stored but PeriodRate as it was.
  if (int message = CheckPaymentsMade(t.NumberOfPayments); message != 0) return message;
  t.PeriodRate = t.AnnualRate / Real48(d.perYear * 100);
  file.FirstPayFullYear = static_cast<std::int16_t>(1900 + t.FirstPayYear);
  // A resume position a saved file cannot hold starts the editor on the first payment.
  file.ResumePayment = d.resume >= 1 && d.resume <= t.NumberOfPayments ? d.resume : 1;

  file.KeptPaymentTitle.clear();
  for (int n = 4; n <= 7; ++n) file.KeptPaymentTitle += PaymentRecordText(bytes, n);
  // Missing or short title records leave fewer than 40 characters, made up with blanks at the end.
  file.KeptPaymentTitle.resize(PaymentTitleLength, ' ');

  // Rounded up so that a record cut short still counts: 100 bytes make 10 records, the last with
  // just its length byte, and its payment becomes 0.
  const int records = static_cast<int>((bytes.size() + PaymentRecordSize - 1) / PaymentRecordSize);
  // The unused entry 0 lets payment k sit at index k.
  file.ExtraPayments.assign(1, Real48());
  for (int k = 1; k <= MaxPayments && FirstPaymentRecord + k - 1 < records; ++k)
    file.ExtraPayments.push_back(ParseReal(PaymentRecordText(bytes, FirstPaymentRecord + k - 1)) /
                                 Hundred);
  return 0;
}

std::vector<std::uint8_t> EncodeNewPaymentFile(const LoanTermsRecord& t) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(FirstPaymentRecord + t.NumberOfPayments) *
                PaymentRecordSize);
  PutPaymentRecord(bytes, 0, CentsField(t.LoanAmount));
  PutPaymentRecord(bytes, 1, CentsField(t.PIPayment));
  PutPaymentRecord(bytes, 2,
                   RightJustified(t.AnnualRate.ToFixed(3), 6) + IntegerText(t.LoanYears, 2) +
                       IntegerText(t.LoanMonths, 2));
  PutPaymentRecord(bytes, 3,
                   IntegerText(t.PaymentsPerYear, 2) + IntegerText(t.FirstPayMonth, 2) +
                       IntegerText(t.FirstPayDay, 2) +
                       IntegerText(TwoDigitYear(t.FirstPayYear), 2) + "01");
  for (int n = 4; n <= 7; ++n) PutPaymentRecord(bytes, n, std::string(PaymentRecordChars, ' '));
  for (int k = 1; k <= t.NumberOfPayments; ++k)
    PutPaymentRecord(bytes, FirstPaymentRecord + k - 1, "0000000000");
  return bytes;
}

void StorePaymentChanges(std::vector<std::uint8_t>& bytes, int payment, std::int32_t payments,
                         std::span<const Real48> extraPayments) {
  std::string record = PaymentRecordText(bytes, 3);
  // Without the padding, replace would throw on a record shorter than 8 characters.
  record.resize(PaymentRecordChars, ' ');
  // Payment 5 is stored as " 5" and payment 123 as "12".
  record.replace(8, 2, IntegerText(payment, 2).substr(0, 2));
  PutPaymentRecord(bytes, 3, record);
  // `extraPayments` needs `payments` + 1 entries, index 0 being skipped; records after the last
  // one written keep their bytes.
  for (int k = 1; k <= payments; ++k)
    PutPaymentRecord(bytes, FirstPaymentRecord + k - 1,
                     PaymentAmountText(extraPayments[static_cast<std::size_t>(k)]));
}

void StorePaymentTitle(std::vector<std::uint8_t>& bytes, std::string_view title) {
  std::string text(title.substr(0, PaymentTitleLength));
  // Exactly 40 characters from here on, so all four pieces are full and a shorter title overwrites
  // the old one completely.
  text.resize(PaymentTitleLength, ' ');
  for (int piece = 0; piece < 4; ++piece)
    PutPaymentRecord(bytes, 4 + piece, std::string_view(text).substr(piece * 10, 10));
}

std::string PaymentAmountText(Real48 amount) {
  const Real48 cents = amount * Hundred;
  std::string text = cents.ToFixed(0);
  // A minus sign takes one of the ten characters, so a negative amount has room for nine digits.
  if (text.size() <= PaymentRecordChars) return text;
  // Beyond ten digits (only a damaged file holds such an amount): the exponent form, which
  // keeps the magnitude where whole cents would be cut.
  char exponent[32];
  std::snprintf(exponent, sizeof exponent, "% .3E", cents.ToDouble());
  return exponent;
}

}  // namespace orv
