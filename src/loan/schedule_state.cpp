/*
 * Holds the program-wide results of the last schedule and carries data between the loan terms, the
 * engine and the store. A full run prepares the terms, zeroes the interest total and the note,
 * amortizes, writes each row to the store, then publishes the results to the globals and copies
 * the last payment date. ScheduleStore must point to an open store before a schedule is built.
 */
#include "loan/schedule_state.h"

#include <cassert>

#include "loan/calendar_state.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"

namespace orv {

Real48 CompoundFactor;
Real48 Balance;
Real48 TotalInterest;
bool ExtraPaymentMade = false;
std::uint8_t ScheduleNote = Note::None;
std::int16_t FirstPayFullYear = 0;
std::uint8_t LastPayMonth = 0;
std::uint8_t LastPayDay = 0;
std::int16_t LastPayFullYear = 0;
std::array<Real48, MaxPayments + 1> ExtraPayments{};
std::array<std::uint8_t, MaxPayments + 1> PaymentMonths{};
std::array<std::uint8_t, MaxPayments + 1> PaymentDays{};
std::array<std::uint8_t, MaxPayments + 1> PaymentYears{};
std::string EnteredPIPaymentText;
ScheduleEntry CurrentEntry;
kit::RecordFile* ScheduleStore = nullptr;

void WriteEntry(int k) {
  WriteEntry(k, CurrentEntry);
}

void WriteEntry(int k, const ScheduleEntry& entry) {
  assert(ScheduleStore != nullptr && ScheduleStore->RecordSize() == ScheduleRecordSize);
  const ScheduleRecord record = EncodeEntry(entry);
  // Payments count from 1 and records from 0, so payment 1 goes to record 0.
  ScheduleStore->Seek(k - 1);
  ScheduleStore->Write(record.data());
}

void ReadEntry(int k) {
  assert(ScheduleStore != nullptr && ScheduleStore->RecordSize() == ScheduleRecordSize);
  ScheduleRecord record;
  ScheduleStore->Seek(k - 1);
  ScheduleStore->Read(record.data());
  CurrentEntry = DecodeEntry(record);
}

void ResetLoanState() {
  auto& t = LoanTerms;
  t.LoanAmount = 0;
  t.AnnualRate = 0;
  t.PIPayment = 0;
  t.AdditionalPayment = 0;
  t.PeriodRate = 0;
  Balance = 0;
  t.FirstPayMonth = 0;
  t.FirstPayDay = 0;
  t.FirstPayYear = 0;
  t.LoanYears = 0;
  t.LoanMonths = 0;
  t.PaymentsPerYear = 0;
  t.NumberOfPayments = 0;
  PaymentCalendar.StepMonth = 0;
  PaymentCalendar.StepDay = 0;
  PaymentCalendar.StepYear = 0;
  YearsInSchedule = 0;
  t.DoublePrincipal = false;
  t.LoanIncrement = 0;
  t.RateIncrement = 0;
  t.DecrementYears = 0;
  t.DecrementMonths = 0;
  GridPaging = false;
  EnteredPIPaymentText.clear();
  FebruaryDays = 29;
  YearStartPayment.fill(0);
  ExtraPayments.fill(Real48());
  PaymentMonths.fill(0);
  PaymentDays.fill(0);
  PaymentYears.fill(0);
}

void PrepareLoan() {
  const PreparedLoan p = PrepareLoanOf(LoanTerms, ParseReal(EnteredPIPaymentText));
  auto& t = LoanTerms;
  t.NumberOfPayments = p.NumberOfPayments;
  t.PeriodRate = p.PeriodRate;
  CompoundFactor = p.CompoundFactor;
  t.PIPayment = p.PIPayment;
  FirstPayFullYear = p.FirstPayFullYear;
}

namespace {

// The program's schedule, kept so its row storage is reserved once for the run.
Schedule& ProgramSchedule() {
  // One object shared by every run: the next BuildSchedule overwrites its rows.
  static Schedule schedule;
  return schedule;
}

// The results of a schedule into the program's state, as the screens read them.
void Publish(const Schedule& s) {
  // An early payoff lowers the count in the terms themselves, so PrepareLoan must run again before
  // a schedule of the full length.
  LoanTerms.NumberOfPayments = s.NumberOfPayments;
  LoanTerms.AdditionalPayment = s.AdditionalPayment;
  Balance = s.Balance;
  TotalInterest = s.TotalInterest;
  ScheduleNote = s.ScheduleNote;
  ExtraPaymentMade = s.ExtraPaymentMade;
  ProgramDates = s.dates;
  // With no rows CurrentEntry keeps its earlier value, as back() needs at least one element.
  if (!s.rows.empty()) CurrentEntry = s.rows.back();
}

}  // namespace

void BuildSchedule() {
  assert(ScheduleStore != nullptr);
  PaymentPlan plan = PlanOf(LoanTerms);
  // The plan only views the array, whose index is already the payment number, so no shift is
  // needed.
  if (MenuLetter == 'A') plan.perPayment = ExtraPayments;
  Schedule& s = ProgramSchedule();
  // The total and the note passed here are starting values: a second call without zeroing them
  // first would add to the earlier total.
  Amortize(LoanTerms, plan, s,
           {.dates = ProgramDates, .TotalInterest = TotalInterest, .ScheduleNote = ScheduleNote});
  // WriteEntry positions the store at record k - 1 with each write; CurrentEntry is left
  // holding the last one.
  int k = 0;
  // Records past the last row keep what a longer schedule left there.
  for (const ScheduleEntry& row : s.rows) WriteEntry(++k, row);
  Publish(s);
}

void ComputeSchedule() {
  PrepareLoan();
  ComputePreparedSchedule();
}

void ComputePreparedSchedule() {
  TotalInterest = 0;
  ScheduleNote = Note::None;
  BuildSchedule();
  CopyLastPaymentDate();
}

void CopyLastPaymentDate() {
  LastPayMonth = PaymentCalendar.StepMonth;
  LastPayDay = static_cast<std::uint8_t>(ShownDay());
  // The calendar counts years from 1900, so 124 becomes 2024.
  LastPayFullYear = static_cast<std::int16_t>(1900 + PaymentCalendar.StepYear);
}

}  // namespace orv
