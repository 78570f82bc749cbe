// Where the field checks store the values that do not belong to the loan terms: the
// choice of what the mortgage part analysis solves for. (The report form and the
// printer codes keep their own values in reports/.)
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv {

extern char AnalysisChoice;  // O, I, L or P while the analysis form runs

}  // namespace orv
