// Real48: the 6-byte real that holds every money amount and rate, in memory and in
// files. Arithmetic is exact emulation: each +, -, *, / gives the exact result rounded
// to the nearest value with a 40-bit significand (hidden 1 + 39 fraction bits), ties to
// even. Underflow gives zero. A result beyond the range (about 1.7e38), and a division
// by zero, gives an "overflowed" value that propagates through later arithmetic and is
// reported by IsOverflow(), so callers can detect it instead of showing garbage.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "loan/digit_text.h"

namespace orv {

class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;  // zero
  // Integers convert exactly (any value below 2^40 in magnitude).
  constexpr Real48(int value);  // NOLINT(google-explicit-constructor): formulas mix integers freely
  static constexpr Real48 FromInt(std::int64_t value);
  // A double would bring binary noise into decimal constants; use the _r literal.
  Real48(double) = delete;

  // Decimal text: optional sign, digits, optional "." and digits, optional exponent
  // (E or e, optional sign, digits). At least one digit before or after the point.
  // Correctly rounded. nullopt when the text is not such a number.
  static std::optional<Real48> Parse(std::string_view text);

  // The stored layout: byte 0 exponent (bias 129, 0 = zero), bytes 1-5 the 39-bit
  // fraction little-endian, sign in bit 7 of byte 5. Any bytes with exponent 0 read as 0.
  static Real48 FromBytes(const Bytes& bytes);
  Bytes ToBytes() const;  // an overflowed value has no stored form; it writes as zero
  // The same six bytes written straight into a record, for the hot paths that store
  // every payment.
  void StoreBytes(std::uint8_t* out) const {
    if (IsZero() || Over()) {
      for (int i = 0; i < 6; ++i) out[i] = 0;
      return;
    }
    out[0] = static_cast<std::uint8_t>(word_ >> kExpShift);
    std::uint64_t fraction = word_ & ((1ULL << 39) - 1);
    for (int i = 1; i <= 5; ++i, fraction >>= 8) out[i] = static_cast<std::uint8_t>(fraction);
    if (Neg()) out[5] |= 0x80U;
  }

  constexpr bool IsZero() const { return word_ == 0; }
  constexpr bool IsNegative() const { return Neg(); }
  constexpr bool IsOverflow() const { return Over(); }

  // The exact value written with `decimals` digits after the point (none when 0),
  // rounded half away from zero, with a leading "-" when negative; no grouping.
  // A value that rounds to zero is written without the sign; an overflowed value is
  // written as "overflow".
  std::string ToFixed(int decimals) const;
  // The same text appended to `out`: no temporary for values the integer path takes.
  void AppendFixed(std::string& out, int decimals) const;
  // The same text written at `out`, which has room for FixedRoom characters (some after
  // the text may be overwritten), for decimals of at most MaxFixedDecimals; returns the
  // end. Rows are written this way.
  static constexpr int MaxFixedDecimals = 19;
  static constexpr int FixedRoom = 64;  // a sign, 39 integer digits, the point, 19 decimals
  char* WriteFixed(char* out, int decimals) const;
  // The integer path of the fixed texts: |value| * 10^decimals rounded half away from
  // zero, from one 128-bit product (one 64-bit product for money, inline). NoFixedUnits
  // for an overflowed value, for decimals outside 0 to MaxFixedDecimals, and when the
  // count would reach 2^63.
  static constexpr std::uint64_t NoFixedUnits = ~std::uint64_t{0};
  std::uint64_t FixedUnits(int decimals) const;
  // Its inline case alone, money's: NoFixedUnits where that does not apply, so that a
  // writer can keep the rest out of its short path.
  std::uint64_t NarrowFixedUnits(int decimals) const;
  // The general conversion behind ToFixed: the exact decimal expansion, rounded by its
  // digits. ToFixed gives the same text from FixedUnits whenever it has a count.
  std::string ToFixedExact(int decimals) const;
  double ToDouble() const;  // for diagnostics and benchmarks only

  friend constexpr Real48 operator+(Real48 a, Real48 b);
  friend constexpr Real48 operator-(Real48 a, Real48 b);
  friend constexpr Real48 operator*(Real48 a, Real48 b);
  friend constexpr Real48 operator/(Real48 a, Real48 b);
  constexpr Real48 operator-() const;
  constexpr Real48& operator+=(Real48 b) { return *this = *this + b; }
  constexpr Real48& operator-=(Real48 b) { return *this = *this - b; }
  constexpr Real48& operator*=(Real48 b) { return *this = *this * b; }
  constexpr Real48& operator/=(Real48 b) { return *this = *this / b; }

  // Exact comparisons. Overflowed values compare equal to each other and above all others.
  friend constexpr bool operator==(Real48 a, Real48 b);
  friend constexpr std::partial_ordering operator<=>(Real48 a, Real48 b);

 private:
  friend struct Real48Impl;     // the inline arithmetic below
  friend struct Real48Convert;  // the text and integer conversions of real48.cpp

  // One machine word, so that values travel in registers: bits 0-39 the significand with
  // its hidden bit (bit 39), bits 40-47 the exponent e with the stored bias, bit 48 the
  // sign, bit 49 the overflowed state. The value is significand * 2^(e - 129 - 39). Zero is
  // the all-zero word and an overflowed value is bit 49 alone, so equal values have equal
  // words.
  static constexpr int kExpShift = 40;
  static constexpr int kSignShift = 48;
  static constexpr std::uint64_t kMantMask = (1ULL << kExpShift) - 1;
  static constexpr std::uint64_t kSignBit = 1ULL << kSignShift;
  static constexpr std::uint64_t kOverBit = 1ULL << 49;

  constexpr std::uint64_t Mant() const { return word_ & kMantMask; }
  constexpr int Exp() const { return static_cast<int>((word_ >> kExpShift) & 0xFF) - 129; }
  constexpr bool Neg() const { return (word_ >> kSignShift) & 1; }
  constexpr bool Over() const { return (word_ & kOverBit) != 0; }

  std::uint64_t WideFixedUnits(int decimals) const;
  char* WriteWideFixed(char* out, int decimals) const;

  std::uint64_t word_ = 0;
};

// Int drops the fraction (toward zero) and stays a Real48; Trunc gives the integer
// (saturated at the limits of 64 bits; an overflowed value gives the maximum).
constexpr Real48 Int(Real48 x);
std::int64_t Trunc(Real48 x);

// Decimal constants written in source: 0.0051_r, 365.25_r. Correctly rounded. Each use
// parses its text, so hoist constants used in loops into `static const` locals.
Real48 operator""_r(const char* literal);

// The arithmetic is inline so that formula chains compile to straight-line integer code.
// Each operation forms its exact result, or enough of it with a sticky bit for the lost
// part, in 64-bit integers and rounds once.
struct Real48Impl {
  __extension__ typedef unsigned __int128 U128;

  static constexpr int kSignificandBits = 40;  // hidden bit + 39 fraction bits
  static constexpr int kExponentBias = 129;
  static constexpr int kMinExponent = 1 - kExponentBias;    // stored exponent byte 1
  static constexpr int kMaxExponent = 255 - kExponentBias;  // stored exponent byte 255
  // Beyond this exponent difference the smaller addend is below a quarter of the larger
  // one's spacing and cannot change the rounded sum.
  static constexpr int kAddReach = 41;

  // The parts of a value, for the specialised paths of hot formulas that work on the bare
  // significand (with its hidden bit) and exponent; the word orders the values that are
  // not negative, and has the sign and overflowed bits above the exponent.
  static constexpr std::uint64_t WordOf(Real48 x) { return x.word_; }
  static constexpr std::uint64_t MantOf(Real48 x) { return x.Mant(); }
  static constexpr int ExpOf(Real48 x) { return x.Exp(); }
  static constexpr std::uint64_t WordAtExponent(int exp) {
    return static_cast<std::uint64_t>(exp + kExponentBias) << Real48::kExpShift;
  }

  // A normal value from its parts: mant in [2^39, 2^40), exp in the stored range.
  static constexpr Real48 Make(bool neg, std::uint64_t mant, int exp) {
    Real48 r;
    r.word_ = mant | static_cast<std::uint64_t>(exp + kExponentBias) << Real48::kExpShift |
              static_cast<std::uint64_t>(neg) << Real48::kSignShift;
    return r;
  }

  static constexpr Real48 OfWord(std::uint64_t word) {
    Real48 r;
    r.word_ = word;
    return r;
  }

  static constexpr Real48 Overflowed() {
    Real48 r;
    r.word_ = Real48::kOverBit;
    return r;
  }

  static constexpr Real48 Finish(bool neg, std::uint64_t mant, int exp2) {
    const int exp = exp2 + (kSignificandBits - 1);
    if (static_cast<unsigned>(exp - kMinExponent) > kMaxExponent - kMinExponent) [[unlikely]] {
      return exp > kMaxExponent ? Overflowed() : Real48();
    }
    return Make(neg, mant, exp);
  }

  // A significand with its top bit at bit 63 cut to 40 bits, rounded to nearest with ties
  // to even; 2^40 when it rounds up to the next power of two.
  static constexpr int kCut = 64 - kSignificandBits;
  static constexpr std::uint64_t RoundTop(std::uint64_t sig) {
    constexpr std::uint64_t kHalf = 1ULL << (kCut - 1);
    const std::uint64_t mant = sig >> kCut;
    return mant + ((sig & ((kHalf << 1) - 1)) + (mant & 1) > kHalf);  // above half, or half and odd
  }

  // A significand that rounded up to 2^40 is 2^39 one exponent higher.
  static constexpr void CarryOver(std::uint64_t& mant, int& exp) {
    if (mant >> kSignificandBits) {
      mant >>= 1;
      ++exp;
    }
  }

  // The value sig * 2^exp2 (sig > 0) rounded to 40 significant bits, ties to even, then
  // checked against the range of the stored exponent. The significand is first shifted up
  // to bit 63 (exactly), so the cut is always the same 24 bits below a 40-bit significand.
  static constexpr Real48 Round(bool neg, std::uint64_t sig, int exp2) {
    const int lead = __builtin_clzll(sig);
    std::uint64_t mant = RoundTop(sig << lead);
    exp2 += kCut - lead;
    CarryOver(mant, exp2);
    return Finish(neg, mant, exp2);
  }

  // Two magnitudes (exponent byte above the significand, no sign), the larger first, as
  // the addition lines them up: the larger's exponent byte, and both significands with 23
  // guard bits (shifted up to bit 63 and back, which drops the exponent bits), the smaller
  // shifted right by the gap; the bits it loses below the guard bits are kept as one
  // sticky bit. False when the smaller is out of reach and the sum is the larger.
  static constexpr int kGuard = 23;
  struct Aligned {
    std::uint64_t large, big, small;
    int exp;
  };
  static constexpr bool AlignMagnitudes(std::uint64_t large, std::uint64_t less, Aligned& out) {
    out.large = large;
    out.exp = static_cast<int>(large >> Real48::kExpShift);
    const int gap = out.exp - static_cast<int>(less >> Real48::kExpShift);
    if (gap > kAddReach) return false;
    out.big = (large << kCut) >> 1;
    const std::uint64_t aligned = (less << kCut) >> 1;
    out.small = aligned >> gap;
    if (gap > kGuard) out.small |= (aligned & ((1ULL << gap) - 1)) != 0;  // else nothing is lost
    return true;
  }

  // a + b, or a - b when negate_b is set: the sum or difference of the aligned magnitudes,
  // rounded once.
  static constexpr Real48 Add(Real48 a, Real48 b, bool negate_b) {
    if ((a.word_ | b.word_) & Real48::kOverBit) return Overflowed();
    if (b.word_ == 0) return a;
    if (negate_b) b.word_ ^= Real48::kSignBit;
    if (a.word_ == 0) return b;
    // The magnitudes, exponent and significand bits, compare as one number; the larger
    // gives the sign and the exponent.
    constexpr std::uint64_t kMagnitude = Real48::kSignBit - 1;
    std::uint64_t large = a.word_ & kMagnitude, less = b.word_ & kMagnitude;
    const bool opposite = ((a.word_ ^ b.word_) & Real48::kSignBit) != 0;
    bool neg = a.Neg();
    if (large < less) {
      std::swap(large, less);
      neg = b.Neg();
    }
    Aligned x{};
    if (!AlignMagnitudes(large, less, x))
      return OfWord(large | static_cast<std::uint64_t>(neg) << Real48::kSignShift);
    const std::uint64_t sum = opposite ? x.big - x.small : x.big + x.small;
    if (sum == 0) return Real48();
    return Round(neg, sum, x.exp - kExponentBias - (kSignificandBits - 1) - kGuard);
  }

  // The common case of +, - and *: both operands positive, so neither zero nor overflowed.
  // The word of a positive value is its magnitude and needs no masking; the paths below
  // are Add's and Multiply's steps for that case, with what is known folded in, so they
  // give the same bits.
  static constexpr bool BothPositive(Real48 a, Real48 b) {
    constexpr std::uint64_t kLeast = 1ULL << Real48::kExpShift;  // exponent byte 1
    constexpr std::uint64_t kSpan = Real48::kSignBit - kLeast;
    return a.word_ - kLeast < kSpan && b.word_ - kLeast < kSpan;
  }

  // x > 0 from the word alone: neither zero nor negative (an overflowed value is above 0).
  static constexpr bool AboveZero(Real48 x) {
    return x.word_ != 0 && (x.word_ & Real48::kSignBit) == 0;
  }

  // a + b for a, b > 0: the sum of the aligned significands is in [2^62, 2^64).
  static constexpr Real48 SumOfPositives(Real48 a, Real48 b) {
    Aligned x{};
    const bool aLarger = a.word_ >= b.word_;
    if (!AlignMagnitudes(aLarger ? a.word_ : b.word_, aLarger ? b.word_ : a.word_, x))
      return OfWord(x.large);
    const std::uint64_t sum = x.big + x.small;
    const auto wide = static_cast<int>(sum >> 63);
    std::uint64_t mant = RoundTop(sum << (1 - wide));
    int exp = x.exp + wide;
    CarryOver(mant, exp);
    if (exp > kMaxExponent + kExponentBias) [[unlikely]]
      return Overflowed();
    return OfWord(static_cast<std::uint64_t>(exp) << Real48::kExpShift | mant);
  }

  // a - b for a, b > 0: negative when b is the larger.
  static constexpr Real48 DifferenceOfPositives(Real48 a, Real48 b) {
    Aligned x{};
    const bool aLarger = a.word_ >= b.word_;
    const std::uint64_t sign = aLarger ? 0 : Real48::kSignBit;
    if (!AlignMagnitudes(aLarger ? a.word_ : b.word_, aLarger ? b.word_ : a.word_, x))
      return OfWord(x.large | sign);
    const std::uint64_t difference = x.big - x.small;
    if (difference == 0) return Real48();
    const int lead = __builtin_clzll(difference);  // at least 1
    std::uint64_t mant = RoundTop(difference << lead);
    int exp = x.exp + 1 - lead;
    CarryOver(mant, exp);
    if (exp < kMinExponent + kExponentBias) [[unlikely]]
      return Real48();
    return OfWord(sign | static_cast<std::uint64_t>(exp) << Real48::kExpShift | mant);
  }

  static constexpr Real48 Multiply(Real48 a, Real48 b) {
    if ((a.word_ | b.word_) & Real48::kOverBit) return Overflowed();
    if (a.word_ == 0 || b.word_ == 0) return Real48();
    // The product of two 40-bit significands has 79 or 80 bits; its top 64 bits with the
    // rest as a sticky bit round the same.
    const U128 product = static_cast<U128>(a.Mant()) * b.Mant();
    constexpr int kDrop = 2 * kSignificandBits - 64;
    const U128 dropped = product & ((static_cast<U128>(1) << kDrop) - 1);
    const std::uint64_t top = static_cast<std::uint64_t>(product >> kDrop) | (dropped != 0);
    return Round(a.Neg() != b.Neg(), top, a.Exp() + b.Exp() - 2 * (kSignificandBits - 1) + kDrop);
  }

  // a * b for a, b > 0: Multiply's steps with the product's top 64 bits in [2^62, 2^64).
  static constexpr Real48 ProductOfPositives(Real48 a, Real48 b) {
    const U128 product = static_cast<U128>(a.Mant()) * b.Mant();
    constexpr int kDrop = 2 * kSignificandBits - 64;
    const U128 dropped = product & ((static_cast<U128>(1) << kDrop) - 1);
    const std::uint64_t top = static_cast<std::uint64_t>(product >> kDrop) | (dropped != 0);
    const auto wide = static_cast<int>(top >> 63);
    std::uint64_t mant = RoundTop(top << (1 - wide));
    int exp = static_cast<int>(a.word_ >> Real48::kExpShift) +
              static_cast<int>(b.word_ >> Real48::kExpShift) - kExponentBias + wide;
    CarryOver(mant, exp);
    if (exp > kMaxExponent + kExponentBias) [[unlikely]]
      return Overflowed();
    if (exp < kMinExponent + kExponentBias) [[unlikely]]
      return Real48();
    return OfWord(static_cast<std::uint64_t>(exp) << Real48::kExpShift | mant);
  }

  // The quotient of the significands is taken to 46 or 47 bits in two 64-bit divisions of
  // 23 bits each; a nonzero remainder becomes a sticky bit below them.
  static constexpr Real48 Divide(Real48 a, Real48 b) {
    if (((a.word_ | b.word_) & Real48::kOverBit) || b.word_ == 0) return Overflowed();
    if (a.word_ == 0) return Real48();
    constexpr int kStep = 23;  // a 40-bit remainder shifted by 23 still fits in 64 bits
    const std::uint64_t divisor = b.Mant();
    const std::uint64_t high = (a.Mant() << kStep) / divisor;
    const std::uint64_t rest = (a.Mant() << kStep) % divisor;
    const std::uint64_t low = (rest << kStep) / divisor;
    const bool sticky = (rest << kStep) % divisor != 0;
    const std::uint64_t quotient = (high << kStep) | low;
    return Round(a.Neg() != b.Neg(), (quotient << 1) | sticky, a.Exp() - b.Exp() - 2 * kStep - 1);
  }

  static constexpr Real48 IntPart(Real48 x) {
    if (x.Over() || x.word_ == 0) return x;
    const int exp = x.Exp();
    if (exp >= kSignificandBits - 1) return x;
    if (exp < 0) return Real48();
    x.word_ &= ~((1ULL << (kSignificandBits - 1 - exp)) - 1);
    return x;
  }
};

constexpr Real48 Real48::FromInt(std::int64_t value) {
  if (value == 0) return Real48();
  const bool neg = value < 0;
  const std::uint64_t mag =
      neg ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return Real48Impl::Round(neg, mag, 0);
}

constexpr Real48::Real48(int value) : Real48(FromInt(value)) {}

constexpr Real48 operator+(Real48 a, Real48 b) {
  if (Real48Impl::BothPositive(a, b)) return Real48Impl::SumOfPositives(a, b);
  return Real48Impl::Add(a, b, false);
}
constexpr Real48 operator-(Real48 a, Real48 b) {
  if (Real48Impl::BothPositive(a, b)) return Real48Impl::DifferenceOfPositives(a, b);
  return Real48Impl::Add(a, b, true);
}
constexpr Real48 operator*(Real48 a, Real48 b) {
  if (Real48Impl::BothPositive(a, b)) return Real48Impl::ProductOfPositives(a, b);
  return Real48Impl::Multiply(a, b);
}
constexpr Real48 operator/(Real48 a, Real48 b) {
  return Real48Impl::Divide(a, b);
}
constexpr Real48 Int(Real48 x) {
  return Real48Impl::IntPart(x);
}

constexpr Real48 Real48::operator-() const {
  Real48 r = *this;
  if (word_ != 0 && !Over()) r.word_ ^= kSignBit;
  return r;
}

// Money's case: up to 7 decimals the product fits in 64 bits (below 2^40 * 10^7), and a
// value with 1 to 63 fraction bits rounds with two shifts, below 2^63; zero, which every
// row without an additional payment shows, is no units. NoFixedUnits otherwise (an
// overflowed value has the lowest exponent, so it is left to the wide product).
inline std::uint64_t Real48::NarrowFixedUnits(int decimals) const {
  constexpr int kNarrowDecimals = 7;
  const int shift = Exp() - (Real48Impl::kSignificandBits - 1);
  if (static_cast<unsigned>(decimals) > kNarrowDecimals) return NoFixedUnits;
  if (IsZero()) return 0;
  if (shift >= 0 || shift <= -64) return NoFixedUnits;
  const std::uint64_t scaled = Mant() * PowersOfTen[decimals];
  return (scaled >> -shift) + ((scaled >> (-shift - 1)) & 1);
}

inline std::uint64_t Real48::FixedUnits(int decimals) const {
  const std::uint64_t narrow = NarrowFixedUnits(decimals);
  return narrow != NoFixedUnits ? narrow : WideFixedUnits(decimals);
}

constexpr bool operator==(Real48 a, Real48 b) {
  return a.word_ == b.word_;
}

constexpr std::partial_ordering operator<=>(Real48 a, Real48 b) {
  if (a.Over() || b.Over()) return static_cast<int>(a.Over()) <=> static_cast<int>(b.Over());
  const int sign_a = a.IsZero() ? 0 : (a.Neg() ? -1 : 1);
  const int sign_b = b.IsZero() ? 0 : (b.Neg() ? -1 : 1);
  if (sign_a != sign_b || sign_a == 0) return sign_a <=> sign_b;
  constexpr std::uint64_t kMagnitude = Real48::kSignBit - 1;
  const auto magnitude = (a.word_ & kMagnitude) <=> (b.word_ & kMagnitude);
  return sign_a > 0 ? magnitude : 0 <=> magnitude;
}

}  // namespace orv
