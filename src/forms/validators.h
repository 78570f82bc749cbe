// The numbered field checks (1 to 22) that the form loop runs when a field is left.
#pragma once

namespace orv {

// Runs check n on the current field; 0 runs none.
void RunValidator(int n);

}  // namespace orv
