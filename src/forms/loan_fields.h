// The loan's entry fields as the forms of T, A, M, C, R and Y define them: the loan
// amount, the interest rate, the length in years and months, and the payments per year.
// A field's check, help topic, length, decimals and kind are the same on every form; the
// form gives only where the field stands and where Up and Down go from it.
#pragma once

#include "forms/field_table.h"

namespace orv {

// A field's place on its form and its neighbours above and below.
struct FieldPlace {
  int row = 0, col = 0;
  int upField = 0, downField = 0;
};

// A field as every form has it, put at its place on one form.
constexpr FieldSpec AtPlace(FieldSpec field, FieldPlace at) {
  field.row = at.row;
  field.col = at.col;
  field.upField = at.upField;
  field.downField = at.downField;
  return field;
}

constexpr FieldSpec LoanAmountField(FieldPlace at) {
  return AtPlace({.validator = Check::LoanAmount,
                  .helpTopic = 1,
                  .length = 13,
                  .decimals = 2,
                  .kind = FieldKind::Real},
                 at);
}
constexpr FieldSpec AnnualRateField(FieldPlace at) {
  return AtPlace({.validator = Check::AnnualRate,
                  .helpTopic = 2,
                  .length = 6,
                  .decimals = 3,
                  .kind = FieldKind::Real},
                 at);
}
constexpr FieldSpec LoanYearsField(FieldPlace at) {
  return AtPlace(
      {.validator = Check::LoanYears, .helpTopic = 3, .length = 2, .kind = FieldKind::Integer}, at);
}
constexpr FieldSpec LoanMonthsField(FieldPlace at) {
  return AtPlace(
      {.validator = Check::LoanMonths, .helpTopic = 3, .length = 2, .kind = FieldKind::Integer},
      at);
}
constexpr FieldSpec PaymentsPerYearField(FieldPlace at) {
  return AtPlace({.validator = Check::PaymentsPerYear,
                  .helpTopic = 4,
                  .length = 2,
                  .kind = FieldKind::Integer},
                 at);
}

}  // namespace orv
