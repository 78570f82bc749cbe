#include "schedule/loan_entry_fields.h"

namespace orv {

std::array<FieldSpec, LoanFieldCount> ScheduleLoanFields(int rowShift, int lastField) {
  return {{
      // loan amount
      {.row = 6 + rowShift,
       .col = 52,
       .validator = Check::LoanAmount,
       .helpTopic = 1,
       .upField = lastField,
       .downField = 2,
       .length = 13,
       .decimals = 2,
       .kind = FieldKind::Real},
      // interest rate
      {.row = 8 + rowShift,
       .col = 58,
       .validator = Check::AnnualRate,
       .helpTopic = 2,
       .upField = 1,
       .downField = 4,
       .length = 6,
       .decimals = 3,
       .kind = FieldKind::Real},
      // years
      {.row = 10 + rowShift,
       .col = 50,
       .validator = Check::LoanYears,
       .helpTopic = 3,
       .upField = 2,
       .downField = 5,
       .length = 2,
       .kind = FieldKind::Integer},
      // months
      {.row = 10 + rowShift,
       .col = 63,
       .validator = Check::LoanMonths,
       .helpTopic = 3,
       .upField = 2,
       .downField = 5,
       .length = 2,
       .kind = FieldKind::Integer},
      // payments per year
      {.row = 12 + rowShift,
       .col = 63,
       .validator = Check::PaymentsPerYear,
       .helpTopic = 4,
       .upField = 4,
       .downField = 8,
       .length = 2,
       .kind = FieldKind::Integer},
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
