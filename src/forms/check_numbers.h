// The numbered field checks by name. A field names the check run when it is left; the
// values are the check numbers the field table stores (0 runs none).
#pragma once

#include <cstdint>

namespace orv {

enum class Check : std::uint8_t {
  None = 0,
  LoanAmount = 1,
  AnnualRate = 2,
  LoanYears = 3,
  LoanMonths = 4,
  PaymentsPerYear = 5,
  FirstPayMonth = 6,
  FirstPayDay = 7,
  FirstPayYear = 8,
  PIPayment = 9,
  SelectedYear = 10,  // the schedule browser's year
  ReportType = 11,
  ReportCopies = 12,
  PrinterCode = 13,
  PaymentFileName = 14,
  AdditionalPayment = 15,  // every payment's, on the typical schedule form
  GridPayment = 16,        // one payment's, in the additional payment grid
  LoanIncrement = 17,
  RateIncrement = 18,
  OutputChoice = 19,  // printer or screen, on the comparison forms
  DecrementYears = 20,
  DecrementMonths = 21,
  PaymentsMade = 22,
};

constexpr int CheckCount = 22;

}  // namespace orv
