// The program's own loan state: the one set of loan parameters of the run, filled by the
// entry forms and read by the screens' calculations, with the letter of the running
// function and the grid's paging state.
#pragma once

#include "loan/loan_terms.h"

namespace orv {

extern LoanTermsRecord LoanTerms;

// The upper-cased letter of the function now running.
extern char MenuLetter;

// The additional payment grid is in its paging state (its paging keys reach the form).
extern bool GridPaging;

}  // namespace orv
