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

namespace orv {

class Real48 {
 public:
  using Bytes = std::array<std::uint8_t, 6>;

  constexpr Real48() = default;  // zero
  // Integers convert exactly (any value below 2^40 in magnitude).
  Real48(int value);  // NOLINT(google-explicit-constructor): formulas mix integers freely
  static Real48 FromInt(std::int64_t value);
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

  bool IsZero() const { return mant_ == 0 && !over_; }
  bool IsNegative() const { return neg_ && !IsZero(); }
  bool IsOverflow() const { return over_; }

  // The exact value written with `decimals` digits after the point (none when 0),
  // rounded half away from zero, with a leading "-" when negative; no grouping.
  // A value that rounds to zero is written without the sign; an overflowed value is
  // written as "overflow".
  std::string ToFixed(int decimals) const;
  double ToDouble() const;  // for diagnostics and benchmarks only

  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);
  Real48 operator-() const;
  Real48& operator+=(Real48 b) { return *this = *this + b; }
  Real48& operator-=(Real48 b) { return *this = *this - b; }
  Real48& operator*=(Real48 b) { return *this = *this * b; }
  Real48& operator/=(Real48 b) { return *this = *this / b; }

  // Exact comparisons. Overflowed values compare equal to each other and above all others.
  friend bool operator==(Real48 a, Real48 b);
  friend std::partial_ordering operator<=>(Real48 a, Real48 b);

 private:
  friend struct Real48Impl;  // the rounding and conversion helpers of real48.cpp

  std::uint64_t mant_ = 0;  // 40-bit significand with the hidden bit (bit 39); 0 for zero
  std::int32_t exp_ = 0;    // value = mant_ * 2^(exp_ - 39)
  bool neg_ = false;
  bool over_ = false;
};

// Int drops the fraction (toward zero) and stays a Real48; Trunc gives the integer
// (saturated at the limits of 64 bits; an overflowed value gives the maximum).
Real48 Int(Real48 x);
std::int64_t Trunc(Real48 x);

// Decimal constants written in source: 0.0051_r, 365.25_r. Correctly rounded. Each use
// parses its text, so hoist constants used in loops into `static const` locals.
Real48 operator""_r(const char* literal);

}  // namespace orv
