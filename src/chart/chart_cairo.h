// The chart painted with cairo, as an SVG document or a PNG image of the model's size.
#pragma once

#include <string>

#include "chart/chart_model.h"

namespace orv {

enum class ChartFormat { Svg, Png };

// The whole file. Throws std::runtime_error when cairo fails (out of memory).
std::string PaintChart(const ChartModel& model, ChartFormat format);

}  // namespace orv
