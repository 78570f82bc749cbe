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

std::vector<CheckCase> Cases() {
  return {
      {"amount shown again", 1, 13, 2, "100000", 0, "   100,000.00", [] {},
       [] { return LoanTerms.LoanAmount == 100000; }},
      {"amount smallest", 1, 13, 2, ".01", 0, "         0.01"},
      {"amount largest", 1, 13, 2, "99999999.99", 0, "99,999,999.99"},
      {"amount zero", 1, 13, 2, "0", 5, ""},
      {"amount too large", 1, 13, 2, "100000000", 5, ""},
      {"rate", 2, 6, 3, "10", 0, "10.000", [] {}, [] { return LoanTerms.AnnualRate == 10; }},
      {"rate too high", 2, 6, 3, "100", 6, ""},
      {"rate lowest", 2, 6, 3, ".001", 0, " 0.001"},
      {"rate empty going back", 2, 6, 3, "", 0, "", [] {}, [] { return true; }, Outcome::Previous,
       'N'},
      {"rate empty going back keeps its flag and value", 2, 6, 3, "", 0, "",
       [] {
         FieldValidity[1] = 'Y';
         LoanTerms.AnnualRate = 7;
       },
       [] { return LoanTerms.AnnualRate == 7; }, Outcome::Previous, 'Y'},
      {"years 50", 3, 2, 0, "50", 0, "50"},
      {"years 51", 3, 2, 0, "51", 7, ""},
      {"years empty going forward", 3, 2, 0, "", 0, " 0"},
      {"years empty going back", 3, 2, 0, "", 0, "", [] {}, [] { return true; }, Outcome::Previous,
       'N'},
      {"months 13", 4, 2, 0, "13", 10, ""},
      {"49 years 12 months", 4, 2, 0, "12", 0, "12", [] { LoanTerms.LoanYears = 49; }},
      {"50 years 1 month", 4, 2, 0, "1", 16, "", [] { LoanTerms.LoanYears = 50; }},
      {"0 years 0 months", 4, 2, 0, "0", 16, "", [] { LoanTerms.LoanYears = 0; }},
      {"5 payments a year", 5, 2, 0, "5", 9, ""},
      {"52 payments a year", 5, 2, 0, "52", 0, "52"},
      {"month 13", 6, 2, 0, "13", 10, ""},
      {"day 31 of April", 7, 2, 0, "31", 18, "", [] { LoanTerms.FirstPayMonth = 4; }},
      {"day 30 of April", 7, 2, 0, "30", 0, "30", [] { LoanTerms.FirstPayMonth = 4; }},
      {"29 February before a year", 7, 2, 0, "29", 0, "29", [] { LoanTerms.FirstPayMonth = 2; }},
      {"29 February 89", 8, 2, 0, "89", 21, "",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       }},
      {"29 February 88", 8, 2, 0, "88", 0, "88",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 88; }},
      {"29 February 00 is 2000", 8, 2, 0, "00", 0, " 0",
       [] {
         LoanTerms.FirstPayMonth = 2;
         LoanTerms.FirstPayDay = 29;
       },
       [] { return LoanTerms.FirstPayYear == 100; }},
      {"year 27 is 2027", 8, 2, 0, "27", 0, "27", [] {},
       [] { return LoanTerms.FirstPayYear == 127; }},
      {"payment 0 computes", 9, 13, 2, "", 0, "         0.00", [] { LoanTerms.LoanAmount = 1000; }},
      {"payment above the loan", 9, 13, 2, "1000.01", 12, "", [] { LoanTerms.LoanAmount = 1000; },
       [] { return true; }, Outcome::Next, 'N'},
      {"analysis payment 0", 9, 13, 2, "0", 5, "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'I';
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"analysis solving the amount", 9, 13, 2, "5000", 0, "     5,000.00",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'O';
       }},
      {"analysis payment above the loan", 9, 13, 2, "5000", 12, "",
       [] {
         MenuLetter = 'M';
         AnalysisChoice = 'L';
         LoanTerms.LoanAmount = 1000;
       },
       [] { return true; }, Outcome::Next, 'N'},
      {"double principal by star", 15, 13, 2, "*", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"double principal by D", 15, 13, 2, "D", 0, "DBL PRINCIPAL", [] {},
       [] { return LoanTerms.DoublePrincipal; }},
      {"additional above the loan", 15, 13, 2, "2000", 13, "", [] { LoanTerms.LoanAmount = 1000; },
       [] { return true; }, Outcome::Next, 'N'},
      {"additional amount", 15, 13, 2, "25", 0, "        25.00",
       [] {
         LoanTerms.LoanAmount = 1000;
         LoanTerms.DoublePrincipal = true;
       },
       [] { return !LoanTerms.DoublePrincipal && LoanTerms.AdditionalPayment == 25; }},
      {"loan increment 1,000,000", 17, 13, 2, "1,000,000", 0, " 1,000,000.00"},
      {"loan increment 1,000,000.01", 17, 13, 2, "1000000.01", 8, ""},
      {"rate increment 10.001", 18, 6, 3, "10.001", 22, ""},
      {"rate increment empty going back keeps its flag", 18, 6, 3, "", 0, "",
       [] { FieldValidity[1] = 'Y'; }, [] { return true; }, Outcome::Previous, 'Y'},
      {"years empty going back marks the field", 3, 2, 0, "", 0, "", [] { FieldValidity[1] = 'Y'; },
       [] { return true; }, Outcome::Previous, 'N'},
      {"decrement years 11", 20, 2, 0, "11", 7, ""},
      {"decrement 10 years 1 month", 21, 2, 0, "1", 16, "", [] { LoanTerms.DecrementYears = 10; }},
      {"payments made 2601", 22, 5, 0, "2601", 28, ""},
      {"payments made 2600", 22, 5, 0, "2600", 0, "2,600"},
  };
}

TEST_F(FormFixture, EveryCheckAcceptsAndRefusesAtItsBoundaries) {
  for (const CheckCase& c : Cases()) ExpectCheck(c);
}

}  // namespace
}  // namespace orv::test
