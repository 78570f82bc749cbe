// The print path of the rate comparisons (menu letters R and Y): the report form, then
// the rate or length report of the chosen type, copy after copy.
#pragma once

namespace orv {

// False when the user left the report form, gave up at a printer prompt, stopped a copy
// or the printer failed; the function then returns to the menu.
bool PrintRateComparison();
bool PrintTermComparison();

}  // namespace orv
