/*
 * Sets default loan terms, a blank letter and paging off.
 */
#include "loan/loan_terms.h"

namespace orv {

LoanTermsRecord LoanTerms;
char MenuLetter = ' ';
bool GridPaging = false;

}  // namespace orv
