#include "batch/entry_text.h"

#include <algorithm>

#include "loan/entry_checks.h"
#include "loan/loan_terms.h"
#include "loan/number_text.h"

namespace orv {

namespace {
// The characters the form's real and integer fields let the user type.
constexpr std::string_view RealCharacters = " ,.0123456789";
constexpr std::string_view IntegerCharacters = " 0123456789";

bool TypedAs(std::string_view text, std::string_view accepted) {
  return text.find_first_not_of(accepted) == std::string_view::npos;
}
}  // namespace

int EnterReal(std::string_view text, Real48& value) {
  if (!TypedAs(text, RealCharacters)) return InvalidEntry;
  value = ParseReal(text);
  return 0;
}

int EnterInteger(std::string_view text, std::int32_t& value) {
  if (!TypedAs(text, IntegerCharacters)) return InvalidEntry;
  value = ParseInteger(text);
  return 0;
}

int EnterLoanAmount(std::string_view text) {
  if (int m = EnterReal(text, LoanTerms.LoanAmount); m != 0) return m;
  return CheckLoanAmount(LoanTerms.LoanAmount);
}

int EnterAnnualRate(std::string_view text) {
  if (int m = EnterReal(text, LoanTerms.AnnualRate); m != 0) return m;
  return CheckAnnualRate(LoanTerms.AnnualRate);
}

int EnterLoanLength(std::string_view yearsText, std::string_view monthsText) {
  std::int32_t years = 0, months = 0;
  if (int m = EnterInteger(yearsText, years); m != 0) return m;
  if (int m = CheckLoanYears(years); m != 0) return m;
  if (int m = EnterInteger(monthsText, months); m != 0) return m;
  if (int m = CheckMonthsValue(months); m != 0) return m;
  if (int m = CheckLoanLength(years, months); m != 0) return m;
  LoanTerms.LoanYears = static_cast<std::int16_t>(years);
  LoanTerms.LoanMonths = static_cast<std::int16_t>(months);
  return 0;
}

int EnterPaymentsPerYear(std::string_view text) {
  std::int32_t perYear = 0;
  if (int m = EnterInteger(text, perYear); m != 0) return m;
  if (int m = CheckPaymentsPerYear(perYear); m != 0) return m;
  LoanTerms.PaymentsPerYear = static_cast<std::uint8_t>(perYear);
  return 0;
}

std::string ResultLine(std::string_view label, std::string_view value) {
  constexpr std::size_t labelWidth = 22, valueWidth = 16;
  std::string line(label);
  line.resize(std::max(labelWidth, line.size()), ' ');
  if (value.size() < valueWidth) line.append(valueWidth - value.size(), ' ');
  return line.append(value);
}

std::string Shown(Real48 value, int width, int decimals) {
  const std::string text = FormatReal(value, width, decimals, ' ');
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace orv
