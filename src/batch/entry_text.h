// Option texts entered as an entry form's fields would be: only the characters the field
// lets the user type, converted as the field's check converts them. Shared by the
// command-line commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/loan_terms.h"
#include "loan/messages.h"
#include "loan/real48.h"

namespace orv {

constexpr int InvalidEntry = Msg::InvalidEntry;

// The text of a real field; 0, or InvalidEntry for a character the field refuses.
int EnterReal(std::string_view text, Real48& value);
// The text of an integer field; 0, or InvalidEntry for a character the field refuses.
int EnterInteger(std::string_view text, std::int32_t& value);

// An entry a command refused: the catalogue message and the option that held the value,
// so the line names what to correct. No message: accepted.
struct Refusal {
  int message = 0;
  const char* option = "";
  explicit operator bool() const { return message != 0; }
};

// The entries the commands share, each read into `terms` and checked as its field is (options
// --amount, --rate, --years and --months, --per-year).
Refusal EnterLoanAmount(std::string_view text, LoanTermsRecord& terms);
Refusal EnterAnnualRate(std::string_view text, LoanTermsRecord& terms);
Refusal EnterLoanLength(std::string_view years, std::string_view months,
                        LoanTermsRecord& terms);  // and the total
Refusal EnterPaymentsPerYear(std::string_view text, LoanTermsRecord& terms);
// The first payment date, MM/DD/YY (the century window) or YYYY-MM-DD from 1950 to 2049.
Refusal EnterFirstPayment(std::string_view text, LoanTermsRecord& terms);

// One line of a result: the label, then the value right-aligned, as the schedule's
// summary writes its lines.
std::string ResultLine(std::string_view label, std::string_view value);
// A value as a screen field of that width shows it (asterisks when it does not fit),
// without the blanks that align it there.
std::string Shown(Real48 value, int width, int decimals);
// A whole number in full, however wide (a field would show asterisks).
std::string Whole(Real48 value);

}  // namespace orv
