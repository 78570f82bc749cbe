// A chart as plain data: every line, bar and text placed in the chart's own units (pixels
// for SVG and PNG, points on a PDF page), y growing downwards, computed from a schedule.
// The painters only turn it into drawing calls, so every painter draws the same chart.
#pragma once

#include <string>
#include <vector>

#include "chart/chart_input.h"

namespace orv {

enum class ChartKind { Balance, Years };

// What a shape is drawn as; the painters give each its colour from one table.
enum class Ink { Text, Axis, Grid, Balance, Baseline, Interest, Principal, Additional, Mark };

struct ChartPoint {
  double x, y;
};

struct ChartLine {
  Ink ink;
  double width;
  bool dashed = false;
  std::vector<ChartPoint> points;  // a polyline
};

struct ChartBar {
  Ink ink;
  double x, y, width, height;  // y: the top edge
  int year = 0;                // the calendar year (four digits) of the payments it sums
};

enum class Anchor { Start, Middle, End };

struct ChartText {
  std::string text;
  ChartPoint at;  // on the baseline, at the anchor
  Anchor anchor = Anchor::Start;
  double size = 12;
  bool bold = false;
};

struct ChartModel {
  double width = 0, height = 0;
  double left = 0, top = 0, right = 0, bottom = 0;  // the plot area
  std::vector<ChartLine> grid;                      // behind the bars
  std::vector<ChartBar> bars;
  std::vector<ChartLine> lines;  // axes, ticks, marks, the series and legend samples, in order
  std::vector<ChartText> texts;
};

// The chart of `kind` for `input` in a width x height area.
ChartModel BuildChart(const ChartInput& input, ChartKind kind, double width, double height);

}  // namespace orv
