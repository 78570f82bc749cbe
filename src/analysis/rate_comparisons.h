// The rate comparisons: payments for rising rates against rising loan amounts (menu
// letter R) or against falling lengths of loan (menu letter Y), shown as a table on the
// screen or printed, from a form that keeps its entries from one table to the next.
#pragma once

namespace orv {

// The printer-or-screen choice of the comparison forms: 'P', 'S' or ' ' (never chosen).
extern char OutputChoice;

// Installs Check::OutputChoice, the check of the printer-or-screen field: once the field
// is visited only P and S are accepted; a blank passed over backwards is not checked.
void InstallOutputChoiceCheck();

void RateAmountComparison();  // R
void RateTermComparison();    // Y

}  // namespace orv
