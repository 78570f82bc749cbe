// The numbered field checks (1 to 22) that the form loop runs when a field is left.
// The forms layer holds the checks of the loan entries; a function that owns other
// targets installs its checks (field_checks.h) before it runs its form. A check draws
// only at its own field: the accepted value shown again, or "DBL PRINCIPAL".
#pragma once

#include "forms/check_numbers.h"

namespace orv {

// Runs a check on the current field; None or a check not installed runs none.
void RunValidator(Check check);

}  // namespace orv
