// The loan fields that the typical schedule form and the additional payment schedule's
// new-file form share, in this order: loan amount, interest rate, years, months, payments
// a year, first payment month, day and year, and the P and I payment.
#pragma once

#include <array>

#include "forms/field_table.h"

namespace orv {

constexpr int LoanFieldCount = 9;

// The fields at the typical form's places moved down by `rowShift` rows. `lastField` is
// the form's last field: Up on the loan amount goes there, and Down on the P and I
// payment goes on to the next field or, when that is the last, round to the loan amount.
std::array<FieldSpec, LoanFieldCount> ScheduleLoanFields(int rowShift, int lastField);

}  // namespace orv
