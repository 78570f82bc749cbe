// The colour of every ink, one table for all painters. The series colours come from a
// palette made for colour-blind readers (blue, orange, yellow, vermilion), and the
// stacked parts of a year bar differ clearly in lightness too (about 34 %, 64 % and 84 %
// grey), so they stay apart when printed in grey; the two balance lines differ by their
// dashes as well.
#pragma once

#include "chart/chart_model.h"

namespace orv {

struct InkColour {
  double red, green, blue;  // 0 .. 1
};

InkColour ColourOf(Ink ink);

// The dash of a dashed line, in multiples of its width (at least one unit long).
constexpr double DashOn = 3.5;
constexpr double DashOff = 2.5;

// The font the painters set every text in, and its regular and bold files as the Debian
// package fonts-dejavu-core installs them.
constexpr const char* ChartFontFamily = "DejaVu Sans";
constexpr const char* ChartFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                           "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

}  // namespace orv
