/*
 * Gives the shared loan state its storage and starting values.
 */
#include "loan/loan_state.h"

namespace orv {

LoanTermsRecord LoanTerms;
char MenuLetter = ' ';
bool GridPaging = false;

}  // namespace orv
