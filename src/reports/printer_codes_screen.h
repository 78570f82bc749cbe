// The S function: two screens of ten code fields each, first the codes that start and
// end report titles, then those of condensed print. Nothing is stored unless the
// second screen ends with F10; then AMORTPRT.DRV and the code strings change together.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

// The code values being edited: entry i mirrors record byte i - 1.
constexpr int CodeEditSize = 40;
extern std::array<std::uint8_t, CodeEditSize + 1> CodeEdit;
// 1 while the REPORT TITLES screen is up, 2 while the CONDENSED screen is up.
extern int CodeScreenMode;

void SetPrinterCodes();
// Writes the texts of the screen of CodeScreenMode into CtrlW.
void DrawCodeScreen();
// Installs the check of the code fields (the S screens install it themselves).
void InstallPrinterCodeCheck();

}  // namespace orv
