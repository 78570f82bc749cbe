// The numbered catalogue of the program's short messages (1 to 28), shared by the
// screens and the command-line commands.
#pragma once

#include <string_view>

namespace orv {

constexpr int MessageCount = 28;

// The catalogue's messages by name; the numbers are the catalogue's order.
namespace Msg {
enum : int {
  InvalidEntry = 1,
  CheckPrinter = 2,
  ReportInProgress = 3,
  PrinterError = 4,
  AmountRange = 5,
  RateRange = 6,
  YearsRange = 7,
  LoanIncrementRange = 8,
  PaymentsPerYearChoices = 9,
  MonthsRange = 10,
  YearsNotNegative = 11,
  PaymentExceedsLoan = 12,
  AdditionalExceedsLoan = 13,
  RequiredFieldsMissing = 14,
  CalculatingAmortization = 15,
  LengthRange = 16,
  YearBeyondSchedule = 17,
  DayInvalidForMonth = 18,
  ReportTypeInvalid = 19,
  CopiesRange = 20,
  February29Invalid = 21,
  RateIncrementRange = 22,
  NoFileName = 23,
  PrinterCodeTooLarge = 24,
  LoadingFile = 25,
  EstablishingDates = 26,
  PrinterOrScreen = 27,
  PaymentsMadeRange = 28,
};
}  // namespace Msg

// Message n, 1 to 28.
std::string_view MessageText(int n);

}  // namespace orv
