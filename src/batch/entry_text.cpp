/*
 * Turns the texts of loan options into checked numbers. A text passes a filter on its characters,
 * then a parser, then the checks on its value, and the first step that refuses gives the message
 * number, 0 meaning accepted. The functions that fill the loan record pair that number with the
 * option it belongs to. Length, payments per year and date are held in local variables and stored
 * once accepted, while amount and rate are parsed straight into the record. The last functions
 * format values for display.
 */
#include "batch/entry_text.h"

#include <algorithm>

#include "loan/calendar.h"
#include "loan/entry_checks.h"
#include "loan/number_text.h"

namespace orv {

namespace {
// The characters the form's real and integer fields let the user type.
constexpr std::string_view RealCharacters = " ,.0123456789";
constexpr std::string_view IntegerCharacters = " 0123456789";

// An empty text has no character to refuse, so it passes and goes on to the parser.
bool TypedAs(std::string_view text, std::string_view accepted) {
  return text.find_first_not_of(accepted) == std::string_view::npos;
}
}  // namespace

int EnterReal(std::string_view text, Real48& value) {
  // A refused text leaves `value` as it was.
  if (!TypedAs(text, RealCharacters)) return InvalidEntry;
  value = ParseReal(text);
  return 0;
}

int EnterInteger(std::string_view text, std::int32_t& value) {
  if (!TypedAs(text, IntegerCharacters)) return InvalidEntry;
  value = ParseInteger(text);
  return 0;
}

Refusal EnterLoanAmount(std::string_view text, LoanTermsRecord& terms) {
  int m = EnterReal(text, terms.LoanAmount);
  // The parsed amount is already in `terms` when its check refuses it, so the record is usable
  // only after a Refusal without a message.
  return {m != 0 ? m : CheckLoanAmount(terms.LoanAmount), "--amount"};
}

Refusal EnterAnnualRate(std::string_view text, LoanTermsRecord& terms) {
  int m = EnterReal(text, terms.AnnualRate);
  return {m != 0 ? m : CheckAnnualRate(terms.AnnualRate), "--rate"};
}

Refusal EnterLoanLength(std::string_view yearsText, std::string_view monthsText,
                        LoanTermsRecord& terms) {
  std::int32_t years = 0, months = 0;
  if (int m = EnterInteger(yearsText, years); m != 0) return {m, "--years"};
  if (int m = CheckLoanYears(years); m != 0) return {m, "--years"};
  if (int m = EnterInteger(monthsText, months); m != 0) return {m, "--months"};
  if (int m = CheckMonthsValue(months); m != 0) return {m, "--months"};
  // The total needs both parts, so it is checked last; its refusal is put under --years.
  if (int m = CheckLoanLength(years, months); m != 0) return {m, "--years"};
  terms.LoanYears = static_cast<std::int16_t>(years);
  terms.LoanMonths = static_cast<std::int16_t>(months);
  return {};
}

Refusal EnterPaymentsPerYear(std::string_view text, LoanTermsRecord& terms) {
  std::int32_t perYear = 0;
  int m = EnterInteger(text, perYear);
  if (m == 0) m = CheckPaymentsPerYear(perYear);
  if (m == 0) terms.PaymentsPerYear = static_cast<std::uint8_t>(perYear);
  return {m, "--per-year"};
}

namespace {
struct DateParts {
  std::string_view month, day, year;
};

// The three parts of MM/DD/YY, or of YYYY-MM-DD (iso set); false for any other shape.
bool SplitDate(std::string_view text, DateParts& parts, bool& iso) {
  iso = text.find('-') != std::string_view::npos;
  const char separator = iso ? '-' : '/';
  std::size_t first = text.find(separator);
  std::size_t second = first == text.npos ? first : text.find(separator, first + 1);
  // Exactly two separators are accepted. 2031-04-09 is cut at positions 4 and 7, and its parts are
  // then reordered to month 04, day 09, year 2031.
  if (second == text.npos || text.find(separator, second + 1) != text.npos) return false;
  std::string_view a = text.substr(0, first), b = text.substr(first + 1, second - first - 1),
                   c = text.substr(second + 1);
  if (iso && a.size() != 4) return false;
  parts = iso ? DateParts{b, c, a} : DateParts{a, b, c};
  return true;
}

// A four-digit year inside the century window as its two digits; else refused as a year.
int TwoDigitYear(std::int32_t& year) {
  if (year < 1950 || year > 2049) return Msg::YearsNotNegative;
  // 1950 to 1999 give 50 to 99 and 2000 to 2049 give 0 to 49, so no two years of the window share
  // a result.
  year %= 100;
  return 0;
}

int EnterDate(std::string_view text, LoanTermsRecord& terms) {
  DateParts parts;
  bool iso = false;
  if (!SplitDate(text, parts, iso)) return InvalidEntry;
  std::int32_t month = 0, day = 0, year = 0;
  if (int m = EnterInteger(parts.month, month); m != 0) return m;
  if (int m = CheckMonth(month); m != 0) return m;
  if (int m = EnterInteger(parts.day, day); m != 0) return m;
  // The month indexes the table of lengths, so CheckMonth has to come before this.
  if (int m = CheckDay(day, MonthLengths[month]); m != 0)
    return m;  // February 29 needs a leap year, below
  if (int m = EnterInteger(parts.year, year); m != 0) return m;
  if (int m = iso ? TwoDigitYear(year) : CheckYearValue(year); m != 0) return m;
  if (int m = CheckFebruaryDay(month, day, year); m != 0) return m;
  terms.FirstPayMonth = static_cast<std::uint8_t>(month);
  terms.FirstPayDay = static_cast<std::uint8_t>(day);
  terms.FirstPayYear = static_cast<std::uint8_t>(YearsSince1900(year));
  return 0;
}
}  // namespace

Refusal EnterFirstPayment(std::string_view text, LoanTermsRecord& terms) {
  return {EnterDate(text, terms), "--first"};
}

std::string ResultLine(std::string_view label, std::string_view value) {
  constexpr std::size_t labelWidth = 22, valueWidth = 16;
  std::string line(label);
  // Neither text is ever cut: a label of 5 characters is padded to 22 and a value of 8 gets 8
  // blanks before it, 38 in all, while longer texts widen the line.
  line.resize(std::max(labelWidth, line.size()), ' ');
  if (value.size() < valueWidth) line.append(valueWidth - value.size(), ' ');
  return line.append(value);
}

std::string Shown(Real48 value, int width, int decimals) {
  const std::string text = FormatReal(value, width, decimals, ' ');
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string Whole(Real48 value) {
  return value.ToFixed(0);
}

}  // namespace orv
