// Charts on a PDF page, painted from the chart model with the PDF writer's own path and
// text operators (Helvetica, nothing embedded), so the page shows what the SVG and PNG
// painters draw.
#pragma once

#include <hpdf.h>

#include "chart/chart_model.h"
#include "print/pdf_document.h"

namespace orv {

// One page of `size` after the report: the balance chart above the chart of the years.
// False when the library gave no font or page (the error it noted says why).
bool AddChartPage(HPDF_Doc pdf, PageSize size, const ChartInput& input);

}  // namespace orv
