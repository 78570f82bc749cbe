// Check 19, the printer-or-screen field of the comparison forms.
#include "analysis/rate_comparisons.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

TEST_F(FormFixture, OutputChoiceTakesOnlyPOrS) {
  InstallOutputChoiceCheck();
  const CheckCase cases[] = {
      {"output choice X", 19, 1, 0, "X", 27, ""},
      {"output choice S", 19, 1, 0, "S", 0, "", [] {}, [] { return OutputChoice == 'S'; }},
      {"blank going forward", 19, 1, 0, " ", 27, ""},
      {"blank going back, not checked, the flag as it was", 19, 1, 0, " ", 0, "",
       [] {
         OutputChoice = '-';
         FieldValidity[1] = 'Y';
       },
       [] { return OutputChoice == '-'; }, Outcome::Previous, 'Y'},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

}  // namespace
}  // namespace orv::test
