/*
 * Defines an empty function: calling it changes nothing and returns at once.
 */
#include "loan/flows/mortgage_part_analysis.h"

namespace orv {

void MortgagePartAnalysis() {}

}  // namespace orv
