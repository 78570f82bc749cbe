// The compound factor (1 + i)^n of the loan calculations, formed as they require: from 1,
// multiplying by (1 + i) once per period, each product rounded like any Real48 product.
#pragma once

#include <cstdint>

#include "loan/real48.h"

namespace orv {

// (1 + i)^n, n >= 0. A factor beyond the range of Real48 reports IsOverflow().
Real48 CompoundFactorOf(Real48 i, std::int32_t n);

}  // namespace orv
