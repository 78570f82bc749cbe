#include "schedule/loan_entry_fields.h"

namespace orv {

std::array<FieldSpec, LoanFieldCount> ScheduleLoanFields(int rowShift, int lastField) {
  return {{
      // loan amount
      {.row = 6 + rowShift,
       .col = 52,
       .validator = 1,
       .helpTopic = 1,
       .upField = lastField,
       .downField = 2,
       .length = 13,
       .decimals = 2,
       .kind = 'R'},
      // interest rate
      {.row = 8 + rowShift,
       .col = 58,
       .validator = 2,
       .helpTopic = 2,
       .upField = 1,
       .downField = 4,
       .length = 6,
       .decimals = 3,
       .kind = 'R'},
      // years
      {.row = 10 + rowShift,
       .col = 50,
       .validator = 3,
       .helpTopic = 3,
       .upField = 2,
       .downField = 5,
       .length = 2,
       .kind = 'I'},
      // months
      {.row = 10 + rowShift,
       .col = 63,
       .validator = 4,
       .helpTopic = 3,
       .upField = 2,
       .downField = 5,
       .length = 2,
       .kind = 'I'},
      // payments per year
      {.row = 12 + rowShift,
       .col = 63,
       .validator = 5,
       .helpTopic = 4,
       .upField = 4,
       .downField = 8,
       .length = 2,
       .kind = 'I'},
      // first payment month
      {.row = 14 + rowShift,
       .col = 57,
       .validator = 6,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = 'I'},
      // first payment day
      {.row = 14 + rowShift,
       .col = 60,
       .validator = 7,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = 'I'},
      // first payment year
      {.row = 14 + rowShift,
       .col = 63,
       .validator = 8,
       .helpTopic = 5,
       .upField = 5,
       .downField = 9,
       .length = 2,
       .kind = 'I'},
      // P and I payment
      {.row = 17 + rowShift,
       .col = 52,
       .validator = 9,
       .helpTopic = 6,
       .upField = 8,
       .downField = lastField > LoanFieldCount ? LoanFieldCount + 1 : 1,
       .length = 13,
       .decimals = 2,
       .kind = 'R'},
  }};
}

}  // namespace orv
