// The numbered field checks: accept and refuse boundaries, targets and redisplay.
#include "forms/validators.h"

#include <functional>

#include "forms/field_targets.h"
#include "loan/calendar.h"
#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// Each row reads: label, check, field length, decimals, typed text, expected message (0 when
// accepted), text shown afterwards, then optionally a setup, a condition on the stored terms, the
// outcome the visit ended with and the validity flag expected. Trailing entries left out fall back
// to the defaults of CheckCase. Shown text is padded to the field length: 100000 in a 13-character
// field with 2 decimals gives three spaces and 100,000.00.
std::vector<CheckCase> Cases() {
  // Limits are mostly tested in pairs, the last value accepted beside the first refused. Loan
  // length is limited by its total, not by each part: 49 years 12 months is 49 * 12 + 12 = 600
  // months and passes, while 50 years 1 month is 601 and is refused, although 1 is a valid month
  // count by itself.
  return {
      {"amount shown again", Check::LoanAmount, 13, 2, "100000", 0, "   100,000.00", [] {},
       [] { return LoanTerms.LoanAmount == 100000; }},
      {"amount smallest", Check::LoanAmount, 13, 2, ".01", 0, "         0.01"},
      {"amount largest", Check::LoanAmount, 13, 2, "99999999.99", 0, "99,999,999.99"},
      {"amount zero", Check::LoanAmount, 13, 2, "0", Msg::AmountRange, ""},
      {"amount too large", Check::LoanAmount, 13, 2, "100000000", Msg::AmountRange, ""},
      {"rate", Check::AnnualRate, 6, 3, "10", 0, "10.000", [] {},
       [] { return LoanTerms.AnnualRate == 10; }},
      {"rate too high", Check::AnnualRate, 6, 3, "100", Msg::RateRange, ""},
      {"rate lowest", Check::AnnualRate, 6, 3, ".001", 0, " 0.001"},
      {"rate empty going back", Check::AnnualRate, 6, 3, "", 0, "", [] {}, [] { return true; },
       Outcome::Previous, 'N'},
      {"rate empty going back keeps its flag and value", Check::AnnualRate, 6, 3, "", 0, "",
       [] {
         // Starting from 'Y' shows that stepping back over an empty rate leaves the flag alone;
         // the row above ends in 'N' and could not tell. The years check differs: its row further
         // down starts at 'Y' and must end at 'N'.
         FieldValidity[1] = 'Y';
         // A nonzero rate is needed here, since storing the empty text as 0 would otherwise go
         // unnoticed.
         LoanTerms.AnnualRate = 7;
       },
       [] { return LoanTerms.AnnualRate == 7; }, Outcome::Previous, 'Y'},
      {"years 50", Check::LoanYears, 2, 0, "50", 0, "50"},
      {"years 51", Check::LoanYears, 2, 0, "51", Msg::YearsRange, ""},
      {"years empty going forward", Check::LoanYears, 2, 0, "", 0, " 0"},
      {"years empty going back", Check::LoanYears, 2, 0, "", 0, "", [] {}, [] { return true; },
       Outcome::Previous, 'N'},
      {"months 13", Check::LoanMonths, 2, 0, "13", Msg::MonthsRange, ""},
      {"49 years 12 months", Check::LoanMonths, 2, 0, "12", 0, "12",
       [] { LoanTerms.LoanYears = 49; }},
      {"50 years 1 month", Check::LoanMonths, 2, 0, "1", Msg::LengthRange, "",
       [] { LoanTerms.LoanYears = 50; }},
      {"0 years 0 months", Check::LoanMonths, 2, 0, "0", Msg::LengthRange, "",
       [] { LoanTerms.LoanYears = 0; }},
      {"5 payments a year", Check::PaymentsPerYear, 2, 0, "5", Msg::PaymentsPerYearChoices, ""},
      {"52 payments a year", Check::PaymentsPerYear, 2, 0, "52", 0, "52"},
      {"month 13", Check::FirstPayMonth, 2, 0, "13", Msg::MonthsRange, ""},
      {"day 31 of April", Check::FirstPayDay, 2, 0, "31", Msg::DayInvalidForMonth, "",
       [] { LoanTerms.FirstPayMonth = 4; }},
      {"day 30 of April", Check::FirstPayDay, 2, 0, "30", 0, "30",
       [] { LoanTerms.FirstPayMonth = 4; }},
      {"29 February before a year", Check::FirstPayDay, 2, 0, "29", 0, "29",
       [] { LoanTerms.FirstPayMonth = 2; }},
      {"29 February 89", Check::FirstPayYear, 2, 0, "89", Msg::February29Invalid, "",
       [] {
         // The year check needs month and day stored first, because the day check accepts 29
         // February while no year is known. Only the year can then refuse it: 1989 is not a leap
         // year.
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       }},
      {"29 February 88", Check::FirstPayYear, 2, 0, "88", 0, "88",
       [] {
         // Same date with a leap year, so the entry passes and is stored as 88.
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 88; }},
      {"29 February 00 is 2000", Check::FirstPayYear, 2, 0, "00", 0, " 0",
       [] {
         // Years are stored counted from 1900, so 00 becomes 100, meaning 2000, which is a leap
         // year. Taken as 1900 it would be refused, as 1900 is not one.
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 100; }},
      {"year 27 is 2027", Check::FirstPayYear, 2, 0, "27", 0, "27", [] {},
       [] { return LoanTerms.FirstPayYear == 127; }},
      {"payment 0 computes", Check::PIPayment, 13, 2, "", 0, "         0.00",
       [] { LoanTerms.LoanAmount = 1000; }},
      {"payment above the loan", Check::PIPayment, 13, 2, "1000.01", Msg::PaymentExceedsLoan, "",
       [] { LoanTerms.LoanAmount = 1000; }, [] { return true; }, Outcome::Next, 'N'},
      {"analysis payment 0", Check::PIPayment, 13, 2, "0", Msg::AmountRange, "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'I';
         // With a loan of 1000 a payment of 0 cannot exceed the amount, so the refusal comes from
         // the zero itself.
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"analysis solving the amount", Check::PIPayment, 13, 2, "5000", 0, "     5,000.00",
       [] {
         MenuLetter = 'M';
         // No loan amount is set up: under this choice 5000 must pass without being held against
         // one.
         AnalysisChoice = 'O';
       }},
      {"analysis payment above the loan", Check::PIPayment, 13, 2, "5000", Msg::PaymentExceedsLoan,
       "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'L';
         // The same 5000 as in the row above is now refused, since this choice compares it with
         // the loan of 1000.
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"double principal by star", Check::AdditionalPayment, 13, 2, "*", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"double principal by D", Check::AdditionalPayment, 13, 2, "D", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"additional above the loan", Check::AdditionalPayment, 13, 2, "2000",
       Msg::AdditionalExceedsLoan, "", [] { LoanTerms.LoanAmount = 1000; }, [] { return true; },
       Outcome::Next, 'N'},
      {"additional amount", Check::AdditionalPayment, 13, 2, "25", 0, "        25.00",
       [] {
         // Large enough for 25 to pass the limit that refuses 2000 in the row above.
         LoanTerms.LoanAmount = 1000;
         // Set beforehand so the condition proves that typing a plain amount clears it.
         LoanTerms.DoublePrincipal = true;
       },
       [] { return !LoanTerms.DoublePrincipal && LoanTerms.AdditionalPayment == 25; }},
      {"loan increment 1,000,000", Check::LoanIncrement, 13, 2, "1,000,000", 0, " 1,000,000.00"},
      {"loan increment 1,000,000.01", Check::LoanIncrement, 13, 2, "1000000.01",
       Msg::LoanIncrementRange, ""},
      {"rate increment 10.001", Check::RateIncrement, 6, 3, "10.001", Msg::RateIncrementRange, ""},
      {"rate increment empty going back keeps its flag", Check::RateIncrement, 6, 3, "", 0, "",
       [] { FieldValidity[1] = 'Y'; }, [] { return true; }, Outcome::Previous, 'Y'},
      {"years empty going back marks the field", Check::LoanYears, 2, 0, "", 0, "",
       [] { FieldValidity[1] = 'Y'; }, [] { return true; }, Outcome::Previous, 'N'},
      {"decrement years 11", Check::DecrementYears, 2, 0, "11", Msg::YearsRange, ""},
      {"decrement 10 years 1 month", Check::DecrementMonths, 2, 0, "1", Msg::LengthRange, "",
       [] { LoanTerms.DecrementYears = 10; }},
      {"payments made 2601", Check::PaymentsMade, 5, 0, "2601", Msg::PaymentsMadeRange, ""},
      {"payments made 2600", Check::PaymentsMade, 5, 0, "2600", 0, "2,600"},
  };
}

TEST_F(FormFixture, EveryCheckAcceptsAndRefusesAtItsBoundaries) {
  // SetUp ran once before this loop, not between rows, as the whole table is a single test.
  for (const CheckCase& c : Cases()) ExpectCheck(c);
}

}  // namespace
}  // namespace orv::test
