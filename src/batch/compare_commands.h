// What `orvantis compare amounts|lengths` (the tables of menu letters R and Y) shares with
// `orvantis report amounts|lengths`: the comparison forms' entries.
#pragma once

#include <string>

#include "batch/command_options.h"
#include "batch/entry_text.h"
#include "loan/loan_terms.h"

namespace orv {

// "--NAME is required" for the first required option left out, or "": letter 'R' needs
// the loan increment, 'Y' the decrement length.
std::string MissingComparisonTerm(const ComparisonTerms& terms, char letter);
// Fresh terms with the options entered in the form's order, checked as the fields are.
Refusal EnterComparisonTerms(const ComparisonTerms& options, char letter, LoanTermsRecord& terms);

}  // namespace orv
