// The command-line command of the rate comparisons: `orvantis compare amounts` (the
// table of menu letter R) and `orvantis compare lengths` (menu letter Y).
#pragma once

#include <string>

#include "batch/batch_command.h"
#include "batch/entry_text.h"

namespace orv {

const BatchCommand& CompareCommand();

// The comparison forms' entries as options, shared with `orvantis report rates|lengths`:
// letter 'R' adds the loan increment, 'Y' the decrement length.
void DefineComparisonTerms(CLI::App& command, char letter);
// "--NAME is required" for the first required option left out, or "".
std::string MissingComparisonTerm(const CLI::App& command, char letter);
// A fresh loan state with the options entered in the form's order, checked as the
// fields are.
Refusal EnterComparisonTerms(const CLI::App& command, char letter);

}  // namespace orv
