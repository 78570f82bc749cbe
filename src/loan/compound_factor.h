// The compound factor (1 + i)^n of the loan calculations, formed as they require: from 1,
// multiplying by (1 + i) once per period, each product rounded like any Real48 product.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "loan/real48.h"

namespace orv {

// (1 + i)^n, n >= 0. A factor beyond the range of Real48 reports IsOverflow().
Real48 CompoundFactorOf(Real48 i, std::int32_t n);

// The same products read off at rising powers: At(n) is (1 + i)^n to the bit, for n no
// smaller than the last asked, and costs only the multiplications since then. The
// factors of several lengths at one rate are one loop this way.
class CompoundWalk {
 public:
  explicit CompoundWalk(Real48 i);
  Real48 At(std::int32_t n);
  // At(n) of each walk into out[k]: the same products, with the multiplications of four
  // walks at a time in one loop, so that their chains of products overlap.
  static void AtEach(std::span<CompoundWalk> walks, std::int32_t n, std::span<Real48> out);

  // Where the products of a factor in [1, 2) stay in their binade: below the significand
  // limit, growing by at most `step` a product.
  struct Growth {
    std::uint64_t limit = 0, step = 1;
  };

 private:
  enum class Mode { InBinade, Parts, General };

  static constexpr std::size_t kTogether = 4;
  // Takes the four walks toward n together while each is in binade; leaves the rest to At.
  static void RunTogether(std::span<CompoundWalk, kTogether> walks, std::int32_t n);

  Real48 factor_;
  Mode mode_ = Mode::General;
  // The product on the bare significand and exponent while it is positive and in range
  // (Mode InBinade and Parts), with the factor's own parts.
  std::uint64_t significand_ = 0, factorSignificand_ = 0;
  int exponent_ = 0, factorExponent_ = 0;
  Growth growth_;   // Mode InBinade
  Real48 general_;  // the product in Mode General
  std::int32_t k_ = 0;
};

}  // namespace orv
