/*
 * Builds the field table entries that two forms share, with rowShift moving all rows and lastField
 * closing the Up and Down chain.
 */
#include "schedule/loan_entry_fields.h"

#include "forms/loan_fields.h"

namespace orv {

std::array<FieldSpec, LoanFieldCount> ScheduleLoanFields(int rowShift, int lastField) {
  return {{
      LoanAmountField({.row = 6 + rowShift, .col = 52, .upField = lastField, .downField = 2}),
      AnnualRateField({.row = 8 + rowShift, .col = 58, .upField = 1, .downField = 4}),
      LoanYearsField({.row = 10 + rowShift, .col = 50, .upField = 2, .downField = 5}),
      LoanMonthsField({.row = 10 + rowShift, .col = 63, .upField = 2, .downField = 5}),
      PaymentsPerYearField({.row = 12 + rowShift, .col = 63, .upField = 4, .downField = 8}),
      // first payment month
      {.row = 14 + rowShift,
       .col = 57,
       .validator = Check::FirstPayMonth,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = FieldKind::Integer},
      // first payment day
      {.row = 14 + rowShift,
       .col = 60,
       .validator = Check::FirstPayDay,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = FieldKind::Integer},
      // first payment year
      {.row = 14 + rowShift,
       .col = 63,
       .validator = Check::FirstPayYear,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = FieldKind::Integer},
      // P and I payment
      {.row = 17 + rowShift,
       .col = 52,
       .validator = Check::PIPayment,
       .helpTopic = 6,
       .upField = 8,
       .downField = lastField > LoanFieldCount ? LoanFieldCount + 1 : 1,
       .length = 13,
       .decimals = 2,
       .kind = FieldKind::Real},
  }};
}

}  // namespace orv
