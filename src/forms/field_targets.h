// Where the field checks store the values that do not belong to the loan terms: the
// report settings, a printer code, and the choice of what the mortgage part analysis
// solves for.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace orv {

extern std::int32_t ReportType;    // 1 .. 3 (validator 11)
extern std::int32_t ReportCopies;  // 1 .. 9 (validator 12)
extern char AnalysisChoice;        // O, I, L or P while the analysis form runs

// The printer code values being edited, entry i mirroring record byte i - 1, and which
// of the two code screens is up (1 titles, 2 condensed print).
constexpr int CodeEditSize = 40;
extern std::array<std::uint8_t, CodeEditSize + 1> CodeEdit;
extern int CodeScreenMode;

}  // namespace orv
