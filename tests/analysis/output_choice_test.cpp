// Check::OutputChoice, the printer-or-screen field of the comparison forms.
#include "analysis/rate_comparisons.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// The check is installed first, since the cases reach it by its Check number. Going forward, a
// blank is refused with the same message as a wrong letter.
TEST_F(FormFixture, OutputChoiceTakesOnlyPOrS) {
  InstallOutputChoiceCheck();
  const CheckCase cases[] = {
      {"output choice X", Check::OutputChoice, 1, 0, "X", Msg::PrinterOrScreen, ""},
      {"output choice S", Check::OutputChoice, 1, 0, "S", 0, "", [] {},
       [] { return OutputChoice == 'S'; }},
      {"blank going forward", Check::OutputChoice, 1, 0, " ", Msg::PrinterOrScreen, ""},
      {"blank going back, not checked, the flag as it was", Check::OutputChoice, 1, 0, " ", 0, "",
       [] {
         // Preset to values the check would not leave by chance, so the case shows that going back
         // changes neither.
         OutputChoice = '-';
         FieldValidity[1] = 'Y';
       },
       [] { return OutputChoice == '-'; }, Outcome::Previous, 'Y'},
  };
  for (const CheckCase& c : cases) ExpectCheck(c);
}

}  // namespace
}  // namespace orv::test
