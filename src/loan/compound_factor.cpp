// The rate searches form the compound factor for every trial and every refinement pass,
// up to 2,600 periods each time. The products of a positive factor are computed here on
// the bare significand and exponent, rounded to nearest with ties to even exactly as the
// Real48 product rounds, which is about twice as fast as going through the general
// operator; for a factor in [1, 2), every rate below 100 % a period, the products that
// stay in their binade are a multiplication and a rounding each, several times faster
// again. Anything outside that case (a factor that is not positive, a product leaving
// the range) continues with the general operator, so the result is always the same.
#include "loan/compound_factor.h"

#include <algorithm>

namespace orv {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr int kFractionBits = 39;
constexpr std::uint64_t kHiddenBit = 1ULL << kFractionBits;
constexpr int kOffset = 129 + kFractionBits;  // value = significand * 2^(exponent - kOffset)

struct Parts {
  std::uint64_t significand;  // with the hidden bit
  int exponent;               // the stored exponent byte
};

// A positive value's parts, and back (in range, as the products here are kept).
Parts Split(Real48 x) {
  return {Real48Impl::MantOf(x), Real48Impl::ExpOf(x) + Real48Impl::kExponentBias};
}

Real48 Join(Parts p) {
  return Real48Impl::Make(false, p.significand, p.exponent - Real48Impl::kExponentBias);
}

// The product's significand, cut at bit 39 (and once more when the 80th bit is set),
// rounded to nearest with ties to even. `high` is the product above bit 39, `low` its
// lowest 39 bits; gives the significand and the extra cut (0 or 1).
std::uint64_t RoundProduct(std::uint64_t high, std::uint64_t low, int& carry) {
  carry = static_cast<int>(high >> (kFractionBits + 1));
  low |= (high & static_cast<std::uint64_t>(carry)) << kFractionBits;
  high >>= carry;
  const std::uint64_t half = 1ULL << (kFractionBits - 1 + carry);
  return high + (low > half || (low == half && (high & 1) != 0));
}

// The significand of a product that stays below the 80th bit, rounded.
std::uint64_t RoundShortProduct(std::uint64_t high, std::uint64_t low) {
  constexpr std::uint64_t half = 1ULL << (kFractionBits - 1);
  return high + (low > half || (low == half && (high & 1) != 0));
}

// w = factor * w; false when it leaves the stored range.
bool Settle(Parts& w, std::uint64_t significand, int exponent) {
  if (significand >> (kFractionBits + 1)) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent;
  }
  if (exponent < 1 || exponent > 255) return false;
  w = {significand, exponent};
  return true;
}

constexpr std::uint64_t kLowMask = (1ULL << kFractionBits) - 1;

bool MultiplyInto(Parts factor, Parts& w) {
  const U128 product = static_cast<U128>(factor.significand) * w.significand;
  const auto high = static_cast<std::uint64_t>(product >> kFractionBits);
  const std::uint64_t low = static_cast<std::uint64_t>(product) & kLowMask;
  const int exponent = factor.exponent + w.exponent - kOffset + kFractionBits;
  if (high >> (kFractionBits + 1)) [[unlikely]] {
    int carry = 0;
    const std::uint64_t significand = RoundProduct(high, low, carry);
    return Settle(w, significand, exponent + carry);
  }
  return Settle(w, RoundShortProduct(high, low), exponent);
}

// The common case, a factor in [1, 2) (a rate from 0 up to 100 % a period) and a product
// that stays in its binade. With the factor's significand F in [2^39, 2^40) the exact
// product w * F lies in [2^78, 2^80); below 2^79 - 2^38 it rounds at bit 39 to a
// significand below 2^40 at the same exponent, so such a step needs no exponent
// bookkeeping and no range check. That holds for every w below Growth::limit.
//
// The significand only grows (F >= 2^39), and while below the limit by at most
// Growth::step a step, so from w the next (limit - 1 - w) / step + 1 steps all stay in the
// binade: they run unchecked. Every other step (at or above the limit, or with a factor
// outside [1, 2)) is MultiplyInto's, which also moves the exponent and checks the range.
constexpr std::uint64_t kTopHalf = 1ULL << 63;

CompoundWalk::Growth GrowthOf(std::uint64_t factor) {
  const U128 bound = (static_cast<U128>(1) << 79) - (static_cast<U128>(1) << 38);
  const auto limit = static_cast<std::uint64_t>((bound + factor - 1) / factor);
  // A rounded product is at most w + w * excess / 2^39 + 1/2, which below the limit is
  // less than w + floor(limit * excess / 2^39) + 3/2.
  const U128 spread = static_cast<U128>(limit) * (factor - kHiddenBit);
  return {limit, static_cast<std::uint64_t>(spread >> kFractionBits) + 1};
}

// Out of line, so that the rare tie stays a branch and the common step is not made a
// conditional move.
[[gnu::noinline, gnu::cold]] std::uint64_t TieToEven(std::uint64_t high) {
  return high + (high & 1);
}

// `count` steps of w that stay in the binade. The operands are pre-shifted, 2w and
// F * 2^24, so that their 128-bit product is w * F * 2^25: the high word is w * F cut at
// bit 39, the low word the bits below the cut from its top bit down. Rounding to nearest
// adds the low word's top bit; at an exact tie (low word 2^63) it adds it only to an odd
// high word, to round to even.
void RunInBinade(std::uint64_t factor24, std::uint64_t& w, std::uint64_t count) {
  std::uint64_t m = w;
#pragma GCC unroll 4
  for (std::uint64_t k = 0; k < count; ++k) {
    const U128 product = static_cast<U128>(m << 1) * factor24;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    m = low == kTopHalf ? TieToEven(high) : high + (low >> 63);
  }
  w = m;
}

// RunInBinade's steps for four significands at once, each with its own factor.
void RunInBinadeTogether(const std::uint64_t* factor24, std::uint64_t* w, std::uint64_t count) {
  std::uint64_t m[4] = {w[0], w[1], w[2], w[3]};
  for (std::uint64_t k = 0; k < count; ++k) {
#pragma GCC unroll 4
    for (int j = 0; j < 4; ++j) {
      const U128 product = static_cast<U128>(m[j] << 1) * factor24[j];
      const auto high = static_cast<std::uint64_t>(product >> 64);
      const auto low = static_cast<std::uint64_t>(product);
      m[j] = low == kTopHalf ? TieToEven(high) : high + (low >> 63);
    }
  }
  for (int j = 0; j < 4; ++j) w[j] = m[j];
}

}  // namespace

void CompoundWalk::RunTogether(std::span<CompoundWalk, kTogether> walks, std::int32_t n) {
  static_assert(kTogether == 4);
  for (;;) {
    // A walk at its binade's limit takes its next product alone, as At takes it.
    bool alone = false;
    for (CompoundWalk& w : walks) {
      if (w.k_ >= n || w.mode_ != Mode::InBinade) return;
      if (w.significand_ >= w.growth_.limit) {
        w.At(w.k_ + 1);
        alone = true;
      }
    }
    if (alone) continue;
    std::uint64_t count = ~std::uint64_t{0};
    std::uint64_t factor24[kTogether], m[kTogether];
    for (std::size_t j = 0; j < kTogether; ++j) {
      const CompoundWalk& w = walks[j];
      const std::uint64_t safe = (w.growth_.limit - 1 - w.significand_) / w.growth_.step + 1;
      count = std::min({count, safe, static_cast<std::uint64_t>(n - w.k_)});
      factor24[j] = w.factorSignificand_ << 24;
      m[j] = w.significand_;
    }
    RunInBinadeTogether(factor24, m, count);
    for (std::size_t j = 0; j < kTogether; ++j) {
      walks[j].significand_ = m[j];
      walks[j].k_ += static_cast<std::int32_t>(count);
    }
  }
}

void CompoundWalk::AtEach(std::span<CompoundWalk> walks, std::int32_t n, std::span<Real48> out) {
  for (std::size_t first = 0; first < walks.size(); first += kTogether) {
    const std::size_t count = std::min(kTogether, walks.size() - first);
    if (count == kTogether) RunTogether(walks.subspan(first).first<kTogether>(), n);
    for (std::size_t j = first; j < first + count; ++j) out[j] = walks[j].At(n);
  }
}

CompoundWalk::CompoundWalk(Real48 i) : factor_(Real48(1) + i), general_(1) {
  if (factor_ > 0) {
    const Parts f = Split(factor_), one = Split(general_);
    factorSignificand_ = f.significand;
    factorExponent_ = f.exponent;
    significand_ = one.significand;
    exponent_ = one.exponent;
    if (f.exponent == 129) {
      mode_ = Mode::InBinade;
      growth_ = GrowthOf(f.significand);
    } else {
      mode_ = Mode::Parts;
    }
  }
}

Real48 CompoundWalk::At(std::int32_t n) {
  if (mode_ != Mode::General) {
    Parts p{significand_, exponent_};
    const Parts f{factorSignificand_, factorExponent_};
    std::int32_t k = k_;
    while (k < n) {
      if (mode_ == Mode::InBinade && p.significand < growth_.limit) {
        const std::uint64_t safe = (growth_.limit - 1 - p.significand) / growth_.step + 1;
        const std::uint64_t count = std::min<std::uint64_t>(safe, n - k);
        RunInBinade(f.significand << 24, p.significand, count);
        k += static_cast<std::int32_t>(count);
        continue;
      }
      if (!MultiplyInto(f, p)) break;
      ++k;
    }
    significand_ = p.significand;
    exponent_ = p.exponent;
    k_ = k;
    if (k >= n) return Join(p);
    // The next product leaves the fast case: on with the general operator.
    general_ = Join(p);
    mode_ = Mode::General;
  }
  for (; k_ < n && !general_.IsOverflow(); ++k_) general_ = factor_ * general_;
  return general_;
}

Real48 CompoundFactorOf(Real48 i, std::int32_t n) {
  return CompoundWalk(i).At(n);
}

}  // namespace orv
