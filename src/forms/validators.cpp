/*
 * Turns the text of the field just left into a stored value and a verdict. RunValidator picks a
 * function by number; it parses the text into LastValue, usually stores the value in LoanTerms
 * before judging it, and hands a message number to Settle or SettleOrMarkMissing. Message 0
 * accepts the entry, while another number shows the message and sets FieldRejected. The functions
 * act on CurrentField, so it must be set before the call.
 */
#include "forms/validators.h"

#include <array>

#include "forms/field_checks.h"
#include "forms/field_table.h"
#include "forms/field_targets.h"
#include "forms/form_loop.h"
#include "kit/screen.h"
#include "loan/calendar_state.h"
#include "loan/entry_checks.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

char AnalysisChoice = ' ';

namespace {
FieldDef& Field() {
  return FieldTable[CurrentField];
}
// Fields count from 1 but the string from 0, so field 1 is character 0; `field` must be at least
// 1.
char& Validity(int field) {
  return FieldValidity[field - 1];
}
}  // namespace

// The reference belongs to the field current at the call; it does not follow a later change of
// CurrentField.
FieldDef& CheckedField() {
  return Field();
}

Real48 ParseFieldReal() {
  return LastValue.real = ParseReal(Field().Text);
}
std::int32_t ParseFieldInteger() {
  return LastValue.integer = ParseInteger(Field().Text);
}

// A zero met while moving to the previous field ends the check without a message, so the user can
// go back through an unfilled field.
bool PassedBackKeepingFlag(bool zero) {
  return zero && FormOutcome == Outcome::Previous;
}

bool PassedBackEmpty(bool zero) {
  if (!PassedBackKeepingFlag(zero)) return false;
  Validity(CurrentField) = 'N';
  return true;
}

void Refuse(int message) {
  ShowMessage(message);
  FieldRejected = true;
}

// A refusal leaves the validity flag as it was, so an earlier 'Y' stays. A null `showAgain`
// accepts without redrawing.
void Settle(int message, void (*showAgain)()) {
  if (message != 0) {
    Refuse(message);
    return;
  }
  Validity(CurrentField) = 'Y';
  if (showAgain != nullptr) showAgain();
}

// Unlike Settle, a refusal here also takes back an earlier 'Y'.
void SettleOrMarkMissing(int message, void (*showAgain)()) {
  if (message == 0) {
    Settle(0, showAgain);
    return;
  }
  Refuse(message);
  Validity(CurrentField) = 'N';
}

// Needs CurrentField to be at least 2. The flag is written before the decrement, because its index
// counts from the old field number.
void MoveBackOneField(char flagOfPrevious) {
  Validity(CurrentField - 1) = flagOfPrevious;
  --CurrentField;
  FieldCursor = 1;
}

// Only the first character counts: "D5" matches, a lower-case "d" or a leading blank does not.
// Empty text is read as a blank.
bool StartsDoublePrincipal() {
  char first = Field().Text.empty() ? ' ' : Field().Text.front();
  return first == '*' || first == 'D';
}

void ShowDoublePrincipal() {
  Field().Text = "DBL PRINCIPAL";
  // Fits the 13 characters to the field: a length of 10 would leave "DBL PRINCI", a longer field
  // is padded with blanks.
  Field().Text.resize(Field().Length, ' ');
  Validity(CurrentField) = 'Y';
}

namespace {
void LoanAmountCheck() {
  LoanTerms.LoanAmount = ParseFieldReal();
  Settle(CheckLoanAmount(LastValue.real), ShowAcceptedReal);
}

void AnnualRateCheck() {
  Real48 v = ParseFieldReal();
  // Tested before the store, so going back over a zero keeps the rate already in LoanTerms as well
  // as the flag.
  if (PassedBackKeepingFlag(v.IsZero())) return;
  LoanTerms.AnnualRate = v;
  Settle(CheckAnnualRate(v), ShowAcceptedReal);
}

void LoanYearsCheck() {
  if (StoreInteger(LoanTerms.LoanYears))
    Settle(CheckLoanYears(LastValue.integer), ShowAcceptedInteger);
}

// Months of a length (loan or decrement): range first, then the total length.
void LengthMonthsCheck(std::int16_t& months, std::int32_t years,
                       int (*lengthCheck)(std::int32_t, std::int32_t)) {
  if (!StoreInteger(months)) return;
  std::int32_t v = LastValue.integer;
  if (int message = CheckMonthsValue(v); message != 0) {
    Refuse(message);
    return;
  }
  // The months are valid alone but not together with the years, so the user is sent to the field
  // before this one, which must therefore be the years field. Its flag stays 'Y'.
  if (lengthCheck(years, v) != 0) {
    Refuse(Msg::LengthRange);
    MoveBackOneField('Y');
    return;
  }
  Settle(0, ShowAcceptedInteger);
}

void LoanMonthsCheck() {
  LengthMonthsCheck(LoanTerms.LoanMonths, LoanTerms.LoanYears, CheckLoanLength);
}

void PaymentsPerYearCheck() {
  if (StoreInteger(LoanTerms.PaymentsPerYear))
    Settle(CheckPaymentsPerYear(LastValue.integer), ShowAcceptedInteger);
}

void FirstMonthCheck() {
  if (StoreInteger(LoanTerms.FirstPayMonth))
    Settle(CheckMonth(LastValue.integer), ShowAcceptedInteger);
}

void FirstDayCheck() {
  if (!StoreInteger(LoanTerms.FirstPayDay)) return;
  int month = LoanTerms.FirstPayMonth;
  // A month outside 1 .. 12 must not index the table, so the day is then held only to 31.
  int length = month >= 1 && month <= 12 ? DaysInMonth[month] : 31;
  Settle(CheckDay(LastValue.integer, length), ShowAcceptedInteger);
}

void FirstYearCheck() {
  std::int32_t v = ParseFieldInteger();
  if (PassedBackEmpty(v == 0)) return;
  // A negative year is stored as if it were 0. The range check below judges `v` itself, not this
  // one-byte value.
  LoanTerms.FirstPayYear = static_cast<std::uint8_t>(YearsSince1900(v < 0 ? 0 : v));
  if (int message = CheckYearValue(v); message != 0) {
    Refuse(message);
    return;
  }
  // Day and month can be judged against February only once the year is known. On failure the
  // preceding field becomes current and is marked 'N'.
  if (CheckFebruaryDay(LoanTerms.FirstPayMonth, LoanTerms.FirstPayDay, v) != 0) {
    Refuse(Msg::February29Invalid);
    MoveBackOneField('N');
    return;
  }
  Settle(0, ShowAcceptedInteger);
}

void PIPaymentCheck() {
  LoanTerms.PIPayment = ParseFieldReal();
  bool solvingLoanAmount = MenuLetter == 'M' && AnalysisChoice == 'O';
  int message =
      CheckPIPayment(LastValue.real, LoanTerms.LoanAmount, MenuLetter == 'M', solvingLoanAmount);
  SettleOrMarkMissing(message, ShowAcceptedReal);
}

// The entry is either the double principal mark or an amount, and each clears the other: the mark
// zeroes the amount, an amount switches DoublePrincipal off. The mark is never parsed, so
// LastValue keeps its earlier content.
void AdditionalPaymentCheck() {
  if (StartsDoublePrincipal()) {
    LoanTerms.DoublePrincipal = true;
    ShowDoublePrincipal();
    kit::WriteAt(Field().Row, Field().Column, Field().Text, ColText);
    LoanTerms.AdditionalPayment = Real48();
    return;
  }
  LoanTerms.DoublePrincipal = false;
  LoanTerms.AdditionalPayment = ParseFieldReal();
  int message = CheckAdditionalPayment(LastValue.real, LoanTerms.LoanAmount);
  SettleOrMarkMissing(message, ShowAcceptedReal);
}

void LoanIncrementCheck() {
  LoanTerms.LoanIncrement = ParseFieldReal();
  Settle(CheckLoanIncrement(LastValue.real), ShowAcceptedReal);
}

void RateIncrementCheck() {
  Real48 v = ParseFieldReal();
  if (PassedBackKeepingFlag(v.IsZero())) return;
  LoanTerms.RateIncrement = v;
  Settle(CheckRateIncrement(v), ShowAcceptedReal);
}

void DecrementYearsCheck() {
  if (StoreInteger(LoanTerms.DecrementYears))
    Settle(CheckDecrementYears(LastValue.integer), ShowAcceptedInteger);
}

void DecrementMonthsCheck() {
  LengthMonthsCheck(LoanTerms.DecrementMonths, LoanTerms.DecrementYears, CheckDecrementLength);
}

void PaymentsMadeCheck() {
  if (StoreInteger(LoanTerms.NumberOfPayments))
    Settle(CheckPaymentsMade(LastValue.integer), ShowAcceptedInteger);
}

// The position is the check number, with slot 0 for None, so an entry added or removed in the
// middle would shift all later checks.
std::array<FieldCheck, CheckCount + 1> Checks = {
    nullptr,
    LoanAmountCheck,
    AnnualRateCheck,
    LoanYearsCheck,
    LoanMonthsCheck,
    PaymentsPerYearCheck,
    FirstMonthCheck,
    FirstDayCheck,
    FirstYearCheck,
    PIPaymentCheck,
    nullptr,  // 10: the schedule browser's year, installed by the browser
    nullptr,  // 11 report type, 12 copies, 13 printer code: installed by the report forms
    nullptr,
    nullptr,
    nullptr,  // 14: the payment file name, installed by the additional payment schedule
    AdditionalPaymentCheck,
    nullptr,  // 16: a row of the additional payment editor, installed by its editor
    LoanIncrementCheck,
    RateIncrementCheck,
    nullptr,  // 19: the output choice, installed by the comparison forms
    DecrementYearsCheck,
    DecrementMonthsCheck,
    PaymentsMadeCheck,
};
}  // namespace

// Replaces whatever the slot held. The number indexes the table directly and must lie in 0 ..
// CheckCount.
void InstallCheck(Check n, FieldCheck check) {
  Checks[static_cast<int>(n)] = check;
}

void RunValidator(Check check) {
  const int n = static_cast<int>(check);
  if (n > 0 && n <= CheckCount && Checks[n] != nullptr) Checks[n]();
}

}  // namespace orv
