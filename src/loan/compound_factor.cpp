// The rate searches form the compound factor for every trial and every refinement pass,
// up to 2,600 periods each time. The products of a positive factor are computed here on
// the bare significand and exponent, rounded to nearest with ties to even exactly as the
// Real48 product rounds, which is about twice as fast as going through the general
// operator. Anything outside that case (a factor that is not positive, a product leaving
// the range) continues with the general operator, so the result is always the same.
#include "loan/compound_factor.h"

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

Parts Split(Real48 x) {
  const Real48::Bytes b = x.ToBytes();
  std::uint64_t fraction = b[5] & 0x7FU;
  for (int k = 4; k >= 1; --k) fraction = (fraction << 8) | b[k];
  return {kHiddenBit | fraction, b[0]};
}

Real48 Join(Parts p) {
  Real48::Bytes b{};
  b[0] = static_cast<std::uint8_t>(p.exponent);
  std::uint64_t fraction = p.significand & (kHiddenBit - 1);
  for (int k = 1; k <= 5; ++k, fraction >>= 8) b[k] = static_cast<std::uint8_t>(fraction);
  return Real48::FromBytes(b);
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

// The same for a factor in [1, 2) just above 1, as at low rates: with the factor's
// significand 2^39 + excess, the product is w * 2^39 + w * excess, and w * excess fits in
// 64 bits when the excess is below 2^24.
constexpr std::uint64_t kSmallExcess = 1ULL << 24;

bool MultiplyBySmallExcess(std::uint64_t excess, Parts& w) {
  const std::uint64_t part = w.significand * excess;
  const std::uint64_t high = w.significand + (part >> kFractionBits);
  const std::uint64_t low = part & kLowMask;
  if (high >> (kFractionBits + 1)) [[unlikely]] {  // the product reaches the next binade
    int carry = 0;
    const std::uint64_t significand = RoundProduct(high, low, carry);
    return Settle(w, significand, w.exponent + carry);
  }
  const std::uint64_t significand = RoundShortProduct(high, low);
  if (significand >> (kFractionBits + 1)) [[unlikely]]
    return Settle(w, significand, w.exponent);
  w.significand = significand;
  return true;
}

}  // namespace

CompoundWalk::CompoundWalk(Real48 i) : factor_(Real48(1) + i), general_(1) {
  if (factor_ > 0) {
    const Parts f = Split(factor_), one = Split(general_);
    factorSignificand_ = f.significand;
    factorExponent_ = f.exponent;
    excess_ = f.significand - kHiddenBit;
    significand_ = one.significand;
    exponent_ = one.exponent;
    mode_ = f.exponent == 129 && excess_ < kSmallExcess ? Mode::SmallExcess : Mode::Parts;
  }
}

Real48 CompoundWalk::At(std::int32_t n) {
  if (mode_ != Mode::General) {
    Parts p{significand_, exponent_};
    std::int32_t k = k_;
    if (mode_ == Mode::SmallExcess) {
      while (k < n && MultiplyBySmallExcess(excess_, p)) ++k;
    } else {
      const Parts f{factorSignificand_, factorExponent_};
      while (k < n && MultiplyInto(f, p)) ++k;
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
