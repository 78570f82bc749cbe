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

constexpr FieldSpec LoanAmountField(FieldPlace at) {
  return {.row = at.row,
          .col = at.col,
          .validator = Check::LoanAmount,
          .helpTopic = 1,
          .upField = at.upField,
          .downField = at.downField,
          .length = 13,
          .decimals = 2,
          .kind = FieldKind::Real};
}

constexpr FieldSpec AnnualRateField(FieldPlace at) {
  return {.row = at.row,
          .col = at.col,
          .validator = Check::AnnualRate,
          .helpTopic = 2,
          .upField = at.upField,
          .downField = at.downField,
          .length = 6,
          .decimals = 3,
          .kind = FieldKind::Real};
}

constexpr FieldSpec LoanYearsField(FieldPlace at) {
  return {.row = at.row,
          .col = at.col,
          .validator = Check::LoanYears,
          .helpTopic = 3,
          .upField = at.upField,
          .downField = at.downField,
          .length = 2,
          .kind = FieldKind::Integer};
}

constexpr FieldSpec LoanMonthsField(FieldPlace at) {
  return {.row = at.row,
          .col = at.col,
          .validator = Check::LoanMonths,
          .helpTopic = 3,
          .upField = at.upField,
          .downField = at.downField,
          .length = 2,
          .kind = FieldKind::Integer};
}

constexpr FieldSpec PaymentsPerYearField(FieldPlace at) {
  return {.row = at.row,
          .col = at.col,
          .validator = Check::PaymentsPerYear,
          .helpTopic = 4,
          .upField = at.upField,
          .downField = at.downField,
          .length = 2,
          .kind = FieldKind::Integer};
}

}  // namespace orv
