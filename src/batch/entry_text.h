// Option texts entered as an entry form's fields would be: only the characters the field
// lets the user type, converted as the field's check converts them. Shared by the
// command-line commands.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/messages.h"
#include "loan/real48.h"

namespace orv {

constexpr int InvalidEntry = Msg::InvalidEntry;

// The text of a real field; 0, or InvalidEntry for a character the field refuses.
int EnterReal(std::string_view text, Real48& value);
// The text of an integer field; 0, or InvalidEntry for a character the field refuses.
int EnterInteger(std::string_view text, std::int32_t& value);

// The entries the commands share, each read into LoanTerms and checked as its field is;
// 0 or the number of the refusing message.
int EnterLoanAmount(std::string_view text);
int EnterAnnualRate(std::string_view text);
int EnterLoanLength(std::string_view years, std::string_view months);  // and the total
int EnterPaymentsPerYear(std::string_view text);

// One line of a result: the label, then the value right-aligned, as the schedule's
// summary writes its lines.
std::string ResultLine(std::string_view label, std::string_view value);
// A value as a screen field of that width shows it (asterisks when it does not fit),
// without the blanks that align it there.
std::string Shown(Real48 value, int width, int decimals);

}  // namespace orv
