// Real48 against an independent exact model: operands and results become exact rationals
// of big integers, and each result is checked by comparison to lie within half a unit of
// the exact value (ties to even), or to be zero or overflowed exactly where it must.
#include "loan/real48.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orv {
namespace {

// ---- A minimal exact model: naturals as little-endian 32-bit limbs. ----

using Nat = std::vector<std::uint32_t>;

void Trim(Nat& a) {
  while (!a.empty() && a.back() == 0) a.pop_back();
}

Nat FromU64(std::uint64_t v) {
  Nat a{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(v >> 32)};
  Trim(a);
  return a;
}

int Cmp(const Nat& a, const Nat& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

Nat Mul(const Nat& a, const Nat& b) {
  Nat r(a.size() + b.size(), 0);
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      carry += static_cast<std::uint64_t>(a[i]) * b[j] + r[i + j];
      r[i + j] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    r[i + b.size()] = static_cast<std::uint32_t>(carry);
  }
  Trim(r);
  return r;
}

Nat Add(const Nat& a, const Nat& b) {
  Nat r(std::max(a.size(), b.size()) + 1, 0);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    carry += (i < a.size() ? a[i] : 0ULL) + (i < b.size() ? b[i] : 0ULL);
    r[i] = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
  Trim(r);
  return r;
}

Nat Sub(const Nat& a, const Nat& b) {  // a >= b
  Nat r = a;
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < r.size(); ++i) {
    std::int64_t v = static_cast<std::int64_t>(r[i]) - borrow - (i < b.size() ? b[i] : 0LL);
    borrow = v < 0;
    r[i] = static_cast<std::uint32_t>(v + (borrow << 32));
  }
  Trim(r);
  return r;
}

Nat Pow(std::uint32_t base, int n) {
  Nat r = FromU64(1);
  for (int i = 0; i < n; ++i) r = Mul(r, FromU64(base));
  return r;
}

Nat Pow2(int n) {
  Nat r(static_cast<std::size_t>(n / 32 + 1), 0);
  r.back() = 1U << (n % 32);
  return r;
}

std::string Decimal(Nat a) {
  if (a.empty()) return "0";
  std::string s;
  while (!a.empty()) {
    std::uint64_t rem = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
      const std::uint64_t cur = (rem << 32) | a[i];
      a[i] = static_cast<std::uint32_t>(cur / 10);
      rem = cur % 10;
    }
    Trim(a);
    s.push_back(static_cast<char>('0' + rem));
  }
  std::reverse(s.begin(), s.end());
  return s;
}

Nat FromDecimal(const std::string& digits) {
  Nat r;
  for (char c : digits) r = Add(Mul(r, FromU64(10)), FromU64(static_cast<std::uint64_t>(c - '0')));
  return r;
}

// A signed exact rational num / den, den > 0.
struct Exact {
  bool neg = false;
  Nat num, den = FromU64(1);
};

// value = num * 2^shift, as an exact rational.
Exact Scaled(bool neg, Nat num, int shift) {
  Exact x{neg, num, FromU64(1)};
  if (shift >= 0) {
    x.num = Mul(x.num, Pow2(shift));
  } else {
    x.den = Pow2(-shift);
  }
  return x;
}

// The stored bytes read by the test itself, independently of Real48.
Exact FromBytes(const Real48::Bytes& b) {
  if (b[0] == 0) return Exact{};
  std::uint64_t f = b[5] & 0x7FU;
  for (int i = 4; i >= 1; --i) f = (f << 8) | b[i];
  return Scaled((b[5] & 0x80U) != 0, FromU64(f | (1ULL << 39)), b[0] - 129 - 39);
}

Exact Sum(const Exact& a, const Exact& b) {
  const Nat x = Mul(a.num, b.den), y = Mul(b.num, a.den);
  Exact r;
  r.den = Mul(a.den, b.den);
  if (a.neg == b.neg) {
    r.num = Add(x, y);
    r.neg = a.neg;
  } else if (Cmp(x, y) >= 0) {
    r.num = Sub(x, y);
    r.neg = a.neg;
  } else {
    r.num = Sub(y, x);
    r.neg = b.neg;
  }
  return r;
}

Exact Negated(Exact a) {
  a.neg = !a.neg;
  return a;
}
Exact Product(const Exact& a, const Exact& b) {
  return Exact{a.neg != b.neg, Mul(a.num, b.num), Mul(a.den, b.den)};
}
Exact Quotient(const Exact& a, const Exact& b) {
  return Exact{a.neg != b.neg, Mul(a.num, b.den), Mul(a.den, b.num)};
}

// Compares |x| with k * 2^shift.
int CmpMagnitude(const Exact& x, const Nat& k, int shift) {
  Nat lhs = x.num, rhs = Mul(k, x.den);
  if (shift >= 0) {
    rhs = Mul(rhs, Pow2(shift));
  } else {
    lhs = Mul(lhs, Pow2(-shift));
  }
  return Cmp(lhs, rhs);
}

std::string Hex(const Real48::Bytes& b) {
  std::string s;
  for (auto v : b) {
    static const char* kDigits = "0123456789ABCDEF";
    s += kDigits[v >> 4];
    s += kDigits[v & 15];
    s += ' ';
  }
  return s;
}

// Whether `got` is the exact value x rounded to Real48; *tie is set when x lay exactly
// halfway between two neighbours.
::testing::AssertionResult IsRounded(const Exact& x, Real48 got, bool* tie = nullptr) {
  if (tie) *tie = false;
  const Nat top = FromU64((1ULL << 41) - 1);
  const bool zero = x.num.empty();
  // The overflow boundary is halfway above the largest value; the tie goes to even, 2^127.
  if (!zero && CmpMagnitude(x, top, 86) >= 0) {
    if (got.IsOverflow()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected overflow, got " << Hex(got.ToBytes());
  }
  if (got.IsOverflow()) return ::testing::AssertionFailure() << "unexpected overflow";
  // Below halfway under the smallest normal (2^-128) the result must be zero.
  if (zero || CmpMagnitude(x, top, -169) < 0) {
    if (got.IsZero()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected zero, got " << Hex(got.ToBytes());
  }
  const Real48::Bytes b = got.ToBytes();
  if (b[0] == 0) return ::testing::AssertionFailure() << "expected nonzero, got zero";
  if (((b[5] & 0x80U) != 0) != x.neg) return ::testing::AssertionFailure() << "wrong sign";
  std::uint64_t m = b[5] & 0x7FU;
  for (int i = 4; i >= 1; --i) m = (m << 8) | b[i];
  m |= 1ULL << 39;
  const int p = b[0] - 129 - 39;  // got = m * 2^p
  const int up = CmpMagnitude(x, FromU64(2 * m + 1), p - 1);
  const int down = m == (1ULL << 39) ? CmpMagnitude(x, FromU64(4 * m - 1), p - 2)
                                     : CmpMagnitude(x, FromU64(2 * m - 1), p - 1);
  if (up > 0 || down < 0) {
    return ::testing::AssertionFailure() << "not the nearest value: " << Hex(b);
  }
  if (up == 0 || down == 0) {
    if (tie) *tie = true;
    if (m & 1) return ::testing::AssertionFailure() << "tie not rounded to even: " << Hex(b);
  }
  return ::testing::AssertionSuccess();
}

// ---- Random operands that reach the awkward corners. ----

class Operands {
 public:
  explicit Operands(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t Fraction() {
    switch (rng_() % 4) {
      case 0:
        return rng_() & ((1ULL << 39) - 1);
      case 1: {  // a few bits: exact products and sums, hence ties
        std::uint64_t f = 0;
        for (int i = rng_() % 4; i > 0; --i) f |= 1ULL << (rng_() % 39);
        return f;
      }
      case 2:  // runs of ones: carries through the whole significand
        return ((1ULL << 39) - 1) ^ (1ULL << (rng_() % 39));
      default:
        return (rng_() & ((1ULL << 39) - 1)) & ~((1ULL << (rng_() % 39)) - 1);
    }
  }

  Real48::Bytes Bytes(int exponent_byte) {
    const std::uint64_t f = Fraction();
    Real48::Bytes b{};
    b[0] = static_cast<std::uint8_t>(exponent_byte);
    for (int i = 1; i <= 5; ++i) b[i] = static_cast<std::uint8_t>(f >> (8 * (i - 1)));
    if (rng_() & 1) b[5] |= 0x80U;
    return b;
  }

  int AnyExponent() { return 1 + static_cast<int>(rng_() % 255); }
  // An exponent within `spread` of `around`, kept in 1..255.
  int Near(int around, int spread) {
    return std::clamp(around + static_cast<int>(rng_() % (2 * spread + 1)) - spread, 1, 255);
  }

  // A pair with exponents chosen for the operation: close together, far apart, or at the
  // ends of the range.
  std::pair<Real48::Bytes, Real48::Bytes> Pair() {
    const int a = AnyExponent();
    switch (rng_() % 8) {
      case 0:
        return {Bytes(a), Bytes(Near(a, 3))};
      case 1:
        return {Bytes(a), Bytes(Near(a, 45))};
      case 2:
        return {Bytes(a), Bytes(AnyExponent())};
      case 3:  // products and quotients near the top
        return {Bytes(Near(192, 6)), Bytes(Near(192, 6))};
      case 4:  // products near the bottom
        return {Bytes(Near(65, 6)), Bytes(Near(65, 6))};
      case 5:  // quotients near the top
        return {Bytes(Near(192, 4)), Bytes(Near(66, 4))};
      case 6:  // quotients near the bottom
        return {Bytes(Near(65, 4)), Bytes(Near(193, 4))};
      default: {  // nearly equal: cancellation, often complete
        const Real48::Bytes b = Bytes(a);
        Real48::Bytes c = b;
        if (rng_() % 2) c[1 + rng_() % 5] ^= static_cast<std::uint8_t>(1U << (rng_() % 7));
        return {b, c};
      }
    }
  }

  std::mt19937_64& Rng() { return rng_; }

 private:
  std::mt19937_64 rng_;
};

// ---- Tests ----

TEST(Real48Bytes, StoredLayoutOfKnownValues) {
  struct Case {
    const char* text;
    Real48::Bytes bytes;
  };
  const Case cases[] = {
      {"1", {0x81, 0, 0, 0, 0, 0}},
      {"-1", {0x81, 0, 0, 0, 0, 0x80}},
      {"100", {0x87, 0, 0, 0, 0, 0x48}},
      {"0.01", {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},
      {"99999999.99", {0x9B, 0xAE, 0xFF, 0x1F, 0xBC, 0x3E}},
      {"0.0051", {0x79, 0xD4, 0x9A, 0xE6, 0x1D, 0x27}},
      {"0", {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const Real48 v = Real48::Parse(c.text).value();
    EXPECT_EQ(v.ToBytes(), c.bytes) << c.text;
    EXPECT_EQ(Real48::FromBytes(c.bytes), v) << c.text;
  }
  EXPECT_EQ(Real48(100).ToBytes(), cases[2].bytes);
  EXPECT_EQ(Real48(-1).ToBytes(), cases[1].bytes);
}

TEST(Real48Bytes, ExponentZeroReadsAsZeroWhateverTheRest) {
  const Real48 v = Real48::FromBytes({0, 0x12, 0x34, 0x56, 0x78, 0xFF});
  EXPECT_TRUE(v.IsZero());
  EXPECT_FALSE(v.IsNegative());
  EXPECT_EQ(v.ToBytes(), Real48::Bytes{});
}

TEST(Real48Bytes, EveryValidPatternRoundTrips) {
  Operands gen(1);
  for (int i = 0; i < 100000; ++i) {
    const Real48::Bytes b = gen.Bytes(gen.AnyExponent());
    const Real48 v = Real48::FromBytes(b);
    ASSERT_EQ(v.ToBytes(), b) << Hex(b);
    ASSERT_TRUE(IsRounded(FromBytes(b), v)) << Hex(b);  // the value read is the value stored
  }
}

TEST(Real48Arithmetic, MatchesExactRoundingOnRandomOperands) {
  Operands gen(2);
  int ties = 0, overflows = 0, underflows = 0, cancellations = 0;
  for (int i = 0; i < 40000; ++i) {
    const auto [pa, pb] = gen.Pair();
    const Real48 a = Real48::FromBytes(pa), b = Real48::FromBytes(pb);
    const Exact xa = FromBytes(pa), xb = FromBytes(pb);
    struct Op {
      const char* name;
      Real48 got;
      Exact exact;
    };
    const Op ops[] = {{"+", a + b, Sum(xa, xb)},
                      {"-", a - b, Sum(xa, Negated(xb))},
                      {"*", a * b, Product(xa, xb)},
                      {"/", a / b, Quotient(xa, xb)}};
    for (const Op& op : ops) {
      bool tie = false;
      ASSERT_TRUE(IsRounded(op.exact, op.got, &tie)) << Hex(pa) << op.name << " " << Hex(pb);
      ties += tie;
      overflows += op.got.IsOverflow();
      underflows += op.got.IsZero() && !op.exact.num.empty();
      cancellations += op.got.IsZero() && op.exact.num.empty();
    }
  }
  // The operands must actually have reached the corners the checks are about.
  EXPECT_GT(ties, 500);
  EXPECT_GT(overflows, 500);
  EXPECT_GT(underflows, 500);
  EXPECT_GT(cancellations, 50);
}

// +, - and * of two positive values take paths of their own; they must give the bits of
// the general operations, at their edges and on random operands.
TEST(Real48Arithmetic, PositiveOperandsTakeTheGeneralBits) {
  auto value = [](int exponent_byte, std::uint64_t fraction) {
    Real48::Bytes b{static_cast<std::uint8_t>(exponent_byte)};
    for (int i = 1; i <= 5; ++i, fraction >>= 8) b[i] = static_cast<std::uint8_t>(fraction);
    return Real48::FromBytes(b);
  };
  constexpr std::uint64_t kOnes = (1ULL << 39) - 1;
  const std::pair<Real48, Real48> edges[] = {
      {1, 1},
      {value(0x81, kOnes), value(0x81 - 40, 0)},  // a tie that carries into 2
      {value(0x81, 1), value(0x81 - 40, 0)},      // a tie that goes up to even
      {value(0x81, kOnes), value(0x81 - 41, 1)},  // above half, past the guard bits
      {value(0x81, 0), value(0x81 - 23, kOnes)},  // gaps at the end of the guard bits
      {value(0x81, 0), value(0x81 - 24, kOnes)},
      {value(0x81, 0), value(0x81 - 24, (1ULL << 23) | 1)},  // only the sticky bit breaks a tie
      {value(0x81, 0), value(0x81 - 41, kOnes)},             // the last gap in reach, and the first
      {value(0x81, 0), value(0x81 - 42, kOnes)},             // out of it
      {value(0xFF, kOnes), value(0xFF, kOnes)},              // overflow
      {value(0xFF, kOnes), value(0xFF - 40, 0)},             // a tie that rounds out of range
      {value(0x01, 1), value(0x01, 0)},                      // a difference below the range
      {value(0x01, 0), value(0x01, 0)},                      // equal: zero
      {value(0x02, 0), value(0x01, kOnes)},  // a difference of one unit at the bottom
      {100000, 202.71_r},
      {value(0x81, 1ULL << 19), value(0x81, 1ULL << 19)},  // a product that is a tie
      {value(0x81, kOnes), value(0x81, kOnes)},            // products near a new binade
      {value(0x81, kOnes), value(0x81, 1)},
      {value(0xC0, 0), value(0xC0, kOnes)},  // products out of range
      {value(0x41, 0), value(0x41, 0)},
      {value(0x01, 0), value(0x80, kOnes)},
  };
  auto check = [](Real48 a, Real48 b) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
      const Real48 sum = Real48Impl::SumOfPositives(x, y), plain = Real48Impl::Add(x, y, false);
      const Real48 difference = Real48Impl::DifferenceOfPositives(x, y);
      const Real48 plainDifference = Real48Impl::Add(x, y, true);
      const Real48 product = Real48Impl::ProductOfPositives(x, y);
      if (!(sum == plain && difference == plainDifference && product == Real48Impl::Multiply(x, y)))
        return false;
    }
    return true;
  };
  for (const auto& [a, b] : edges) {
    ASSERT_TRUE(Real48Impl::BothPositive(a, b));
    EXPECT_TRUE(check(a, b)) << a.ToFixed(45) << " " << b.ToFixed(45);
  }
  Operands gen(11);
  for (int i = 0; i < 300000; ++i) {
    auto [pa, pb] = gen.Pair();
    pa[5] &= 0x7FU;
    pb[5] &= 0x7FU;
    ASSERT_TRUE(check(Real48::FromBytes(pa), Real48::FromBytes(pb))) << Hex(pa) << Hex(pb);
  }
}

// The word test of x > 0 that the schedule's loop takes in place of the comparison.
TEST(Real48Arithmetic, AboveZeroIsTheComparisonWithZero) {
  const Real48 overflowed = Real48::FromBytes({0xFF, 0, 0, 0, 0, 0x7F}) * Real48(4);
  const Real48 edges[] = {0,
                          1,
                          -1,
                          overflowed,
                          -overflowed,
                          Real48::FromBytes({0x01, 0, 0, 0, 0, 0}),
                          Real48::FromBytes({0x01, 0, 0, 0, 0, 0x80}),
                          Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
                          Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})};
  ASSERT_TRUE(overflowed.IsOverflow());
  for (Real48 x : edges) EXPECT_EQ(Real48Impl::AboveZero(x), x > 0) << x.ToFixed(2);
  Operands gen(13);
  for (int i = 0; i < 100000; ++i) {
    const Real48 x = Real48::FromBytes(gen.Pair().first);
    ASSERT_EQ(Real48Impl::AboveZero(x), x > 0) << x.ToFixed(2);
  }
}

TEST(Real48Arithmetic, TiesAtHalfAUnitGoToEven) {
  const Real48 one = 1;
  const Real48 half_unit = Real48::FromBytes({0x81 - 40, 0, 0, 0, 0, 0});  // 2^-40
  const Real48 next = Real48::FromBytes({0x81, 1, 0, 0, 0, 0});            // 1 + 2^-39
  EXPECT_EQ(one + half_unit, one);                                         // even stays
  EXPECT_EQ(next + half_unit, Real48::FromBytes({0x81, 2, 0, 0, 0, 0}));   // odd goes up
  EXPECT_EQ(next - half_unit, one);                                        // odd goes down
  // Below a power of two the spacing halves: 1 - 2^-41 is a tie between 1 - 2^-40 and 1.
  const Real48 quarter_unit = Real48::FromBytes({0x81 - 41, 0, 0, 0, 0, 0});
  const Real48 below_one = Real48::FromBytes({0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  EXPECT_EQ(one - quarter_unit, one);
  EXPECT_EQ(one - half_unit, below_one);
  EXPECT_EQ(below_one + quarter_unit, one);
}

TEST(Real48Arithmetic, OverflowIsDetectedAndPropagates) {
  Real48 x = 1;
  for (int i = 0; i < 126; ++i) x = x * 2;
  ASSERT_FALSE(x.IsOverflow());  // 2^126 is the largest power of two
  const Real48 over = x * 4;
  EXPECT_TRUE(over.IsOverflow());
  EXPECT_TRUE((x + x).IsOverflow());
  for (Real48 r : {over + 1, 1 - over, over * 0, Real48() / over, over / over, -over}) {
    EXPECT_TRUE(r.IsOverflow());
  }
  EXPECT_TRUE((Real48(1) / Real48()).IsOverflow());
  EXPECT_TRUE((Real48() / Real48()).IsOverflow());
  EXPECT_EQ(over.ToBytes(), Real48::Bytes{});

  // The largest value, and half a unit above it (a tie that rounds up out of range).
  const Real48 largest = Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  const Real48 half_unit = Real48::FromBytes({0xFF - 40, 0, 0, 0, 0, 0});
  const Real48 quarter_unit = Real48::FromBytes({0xFF - 41, 0, 0, 0, 0, 0});
  EXPECT_TRUE((largest + half_unit).IsOverflow());
  EXPECT_EQ(largest + quarter_unit, largest);
}

TEST(Real48Arithmetic, CancellationGivesPlainZero) {
  const Real48 a = 0.1_r, b = -0.1_r;
  for (Real48 r : {a - a, a + b, b - b}) {
    EXPECT_TRUE(r.IsZero());
    EXPECT_FALSE(r.IsNegative());
    EXPECT_EQ(r, Real48());
    EXPECT_EQ(r.ToBytes(), Real48::Bytes{});
  }
  EXPECT_EQ(-Real48(), Real48());
  EXPECT_FALSE((-Real48()).IsNegative());
}

TEST(Real48Compare, AgreesWithExactOrder) {
  Operands gen(3);
  for (int i = 0; i < 20000; ++i) {
    const auto [pa, pb] = gen.Pair();
    const Real48 a = Real48::FromBytes(pa);
    const Real48 b = (i % 7 == 0) ? a : Real48::FromBytes(pb);
    // ToDouble is exact: 40 significant bits and the exponent range fit a double.
    EXPECT_EQ(a <=> b, a.ToDouble() <=> b.ToDouble()) << Hex(pa) << " vs " << Hex(pb);
    EXPECT_EQ(a == b, a.ToDouble() == b.ToDouble());
  }
  const Real48 over = Real48::FromBytes({0xFF, 0, 0, 0, 0, 0}) * 2;
  EXPECT_EQ(over, over * 3);
  EXPECT_GT(over, Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  EXPECT_GT(-over, 0.5_r);  // overflowed has no sign: above everything
  EXPECT_NE(over, Real48());
}

TEST(Real48Integer, IntAndTruncDropTheFractionTowardZero) {
  struct Case {
    const char* text;
    const char* int_part;
    std::int64_t trunc;
  };
  const Case cases[] = {
      {"2.999", "2", 2},
      {"-2.999", "-2", -2},
      {"-0.5", "0", 0},
      {"0.9999999", "0", 0},
      {"-1", "-1", -1},
      {"83333.51", "83333", 83333},
      {"549755813887.5", "549755813887", 549755813887},  // 2^39 - 0.5
      {"1e15", "1e15", 1000000000000000},
      {"-4611686018427387904", "-4611686018427387904", -4611686018427387904},
      {"0", "0", 0},
  };
  for (const Case& c : cases) {
    const Real48 x = Real48::Parse(c.text).value();
    EXPECT_EQ(Int(x), Real48::Parse(c.int_part).value()) << c.text;
    EXPECT_EQ(Trunc(x), c.trunc) << c.text;
  }
  EXPECT_FALSE(Int(-0.5_r).IsNegative());
  EXPECT_EQ(Trunc(1e30_r), INT64_MAX);
  EXPECT_EQ(Trunc(-1e30_r), INT64_MIN);
}

TEST(Real48Integer, ConstructionFromIntegersIsExact) {
  for (std::int64_t v :
       {0LL, 1LL, -7LL, 2147483647LL, -2147483648LL, (1LL << 40) - 1, -(1LL << 40) + 1}) {
    EXPECT_EQ(Trunc(Real48::FromInt(v)), v);
    EXPECT_EQ(Real48::FromInt(v).ToFixed(0), std::to_string(v));
  }
  // Beyond 40 bits the integer is rounded like any other value.
  EXPECT_TRUE(
      IsRounded(Scaled(false, FromU64((1ULL << 41) + 1), 0), Real48::FromInt((1LL << 41) + 1)));
}

// Digits with a point placed `frac` digits from the right.
std::string WithPoint(const std::string& digits, int frac) {
  if (frac == 0) return digits;
  std::string padded(
      static_cast<std::size_t>(std::max(0, frac + 1 - static_cast<int>(digits.size()))), '0');
  padded.append(digits);
  std::string text(padded, 0, padded.size() - frac);
  text.append(".").append(padded, padded.size() - frac);
  return text;
}

// Decimal texts at, just above and just below the exact midpoint between two neighbouring
// values, written with the model's own exact decimal expansion.
TEST(Real48Parse, HalfwayTextsRoundCorrectly) {
  Operands gen(4);
  int ties = 0;
  for (int i = 0; i < 3000; ++i) {
    Real48::Bytes b = gen.Bytes(i % 3 == 0 ? gen.AnyExponent() : gen.Near(129, 60));
    b[5] &= 0x7F;
    std::uint64_t m = b[5];
    for (int k = 4; k >= 1; --k) m = (m << 8) | b[k];
    m |= 1ULL << 39;
    const int p = b[0] - 129 - 39 - 1;  // midpoint = (2m + 1) * 2^p
    Nat mid = FromU64(2 * m + 1);
    int frac = 0;  // decimal digits after the point
    if (p >= 0) {
      mid = Mul(mid, Pow2(p));
    } else {
      mid = Mul(mid, Pow(5, -p));
      frac = -p;
    }
    const std::string extra = i % 2 ? "00000" : std::string(200, '0');  // long texts too
    const Nat scaled = Mul(mid, FromDecimal("1" + extra));
    const int scaled_frac = frac + static_cast<int>(extra.size());
    struct Variant {
      Nat digits;
      int frac;
    };
    const Variant variants[] = {{mid, frac},
                                {Add(scaled, FromU64(1)), scaled_frac},
                                {Sub(scaled, FromU64(1)), scaled_frac}};
    for (const Variant& v : variants) {
      const std::string text = WithPoint(Decimal(v.digits), v.frac);
      const auto got = Real48::Parse(text);
      ASSERT_TRUE(got.has_value()) << text;
      Exact exact{false, v.digits, Pow(10, v.frac)};
      bool tie = false;
      ASSERT_TRUE(IsRounded(exact, *got, &tie)) << text;
      ties += tie;
    }
  }
  EXPECT_GT(ties, 2000);
}

TEST(Real48Parse, RandomDecimalTextsRoundCorrectly) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    for (int n = 1 + rng() % 25; n > 0; --n) digits += static_cast<char>('0' + rng() % 10);
    const int point = static_cast<int>(rng() % (digits.size() + 1));
    const int exp10 = static_cast<int>(rng() % 90) - 50;
    std::string text = rng() % 2 ? "-" : "+";
    text.append(digits, 0, point).append(".").append(digits, point).append("e");
    text.append(std::to_string(exp10));
    const int scale = exp10 - static_cast<int>(digits.size() - point);
    Exact exact{text[0] == '-', FromDecimal(digits), FromU64(1)};
    if (scale >= 0) {
      exact.num = Mul(exact.num, Pow(10, scale));
    } else {
      exact.den = Pow(10, -scale);
    }
    const auto got = Real48::Parse(text);
    ASSERT_TRUE(got.has_value()) << text;
    ASSERT_TRUE(IsRounded(exact, *got)) << text;
  }
}

TEST(Real48Parse, Syntax) {
  struct Case {
    const char* text;
    const char* value;  // nullptr: not a number
  };
  const Case cases[] = {
      {"12", "12"},         {"+12", "12"},      {"-12.5", "-12.5"},       {".5", "0.5"},
      {"5.", "5"},          {"1E3", "1000"},    {"1e+3", "1000"},         {"25e-1", "2.5"},
      {"000.0100", "0.01"}, {"-0", "0"},        {"1e-999999999999", "0"}, {"", nullptr},
      {".", nullptr},       {"-", nullptr},     {"e5", nullptr},          {"1e", nullptr},
      {"1e+", nullptr},     {"1.2.3", nullptr}, {" 1", nullptr},          {"1 ", nullptr},
      {"1,000", nullptr},   {"--1", nullptr},   {"0x10", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = Real48::Parse(c.text);
    if (c.value == nullptr) {
      EXPECT_FALSE(got.has_value()) << '"' << c.text << '"';
    } else {
      ASSERT_TRUE(got.has_value()) << '"' << c.text << '"';
      EXPECT_EQ(got->ToFixed(6), Real48::Parse(c.value)->ToFixed(6)) << c.text;
    }
  }
  EXPECT_TRUE(Real48::Parse("1e39")->IsOverflow());
  EXPECT_TRUE(Real48::Parse("2e38")->IsOverflow());
  EXPECT_FALSE(Real48::Parse("1.7e38")->IsOverflow());
  EXPECT_TRUE(Real48::Parse("1e-40")->IsZero());
  EXPECT_FALSE(Real48::Parse("3e-39")->IsZero());
}

TEST(Real48Literal, MatchesParse) {
  EXPECT_EQ(0.0051_r, Real48::Parse("0.0051").value());
  EXPECT_EQ(365.25_r, Real48::Parse("365.25").value());
  EXPECT_EQ(100_r, Real48(100));
  EXPECT_EQ(1'000.5_r, Real48::Parse("1000.5").value());
  EXPECT_EQ(2.5e3_r, Real48(2500));
}

// Checks `text` is x rounded half away from zero to `decimals` places.
::testing::AssertionResult IsFixed(const Exact& x, const std::string& text, int decimals) {
  std::string digits;
  bool neg = false;
  for (char c : text) {
    if (c == '-') {
      neg = true;
    } else if (c != '.') {
      digits += c;
    }
  }
  const std::size_t point = text.find('.');
  const int shown = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  if (shown != decimals) return ::testing::AssertionFailure() << "wrong decimals: " << text;
  const Nat d = FromDecimal(digits);
  if (neg && d.empty()) return ::testing::AssertionFailure() << "minus zero: " << text;
  if (!d.empty() && neg != x.neg) return ::testing::AssertionFailure() << "wrong sign: " << text;
  // 2 * | |x| * 10^decimals - d | <= 1, and at equality d is the larger (away from zero).
  const Nat lhs = Mul(x.num, Pow(10, decimals)), rhs = Mul(d, x.den);
  const bool above = Cmp(rhs, lhs) >= 0;
  const Nat gap = above ? Sub(rhs, lhs) : Sub(lhs, rhs);
  const int c = Cmp(Mul(gap, FromU64(2)), x.den);
  if (c > 0 || (c == 0 && !above)) {
    return ::testing::AssertionFailure() << "not rounded half away from zero: " << text;
  }
  return ::testing::AssertionSuccess();
}

TEST(Real48ToFixed, ExactExpansionRoundedHalfAwayFromZero) {
  Operands gen(6);
  for (int i = 0; i < 20000; ++i) {
    const int exp_byte = i % 4 == 0 ? gen.AnyExponent() : gen.Near(129 + 20, 40);
    const Real48::Bytes b = gen.Bytes(exp_byte);
    const int decimals = static_cast<int>(gen.Rng()() % 21);
    const std::string text = Real48::FromBytes(b).ToFixed(decimals);
    ASSERT_TRUE(IsFixed(FromBytes(b), text, decimals)) << Hex(b) << " d=" << decimals;
  }
}

// The integer path of ToFixed against the exact expansion, byte for byte: random values
// at every number of decimals, exact halfway values with their neighbours one unit away,
// and values around 2^63 units where the integer path hands over.
Real48 StepSignificand(Real48 x, int step) {
  Real48::Bytes b = x.ToBytes();
  std::uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | (i == 5 ? b[i] & 0x7FU : b[i]);
  f += static_cast<std::uint64_t>(step);  // one unit of the significand either way
  for (int i = 1; i <= 5; ++i) b[i] = static_cast<std::uint8_t>(f >> (8 * (i - 1)));
  b[5] = static_cast<std::uint8_t>((b[5] & 0x7FU) | (x.IsNegative() ? 0x80U : 0));
  return Real48::FromBytes(b);
}

TEST(Real48ToFixed, IntegerPathAgreesWithExactExpansion) {
  Operands gen(14);
  auto expect_same = [](Real48 x, int decimals) {
    ASSERT_EQ(x.ToFixed(decimals), x.ToFixedExact(decimals))
        << Hex(x.ToBytes()) << " d=" << decimals;
  };
  for (int i = 0; i < 40000; ++i) {
    const int exp_byte = i % 4 == 0 ? gen.AnyExponent() : gen.Near(129 + 20, 45);
    expect_same(Real48::FromBytes(gen.Bytes(exp_byte)), static_cast<int>(i % 23));
  }
  for (int decimals = 0; decimals <= 19; ++decimals) {
    // odd / 2^(decimals + 1) is exactly half a unit of the last decimal away from two texts.
    const Real48 scale = Real48::FromInt(std::int64_t{1} << (decimals + 1));
    for (int i = 0; i < 300; ++i) {
      const std::int64_t odd = static_cast<std::int64_t>(gen.Rng()() % (1ULL << 39)) | 1;
      const Real48 tie = Real48::FromInt(i % 2 == 0 ? odd : -odd) / scale;
      for (int step : {-1, 0, 1}) expect_same(StepSignificand(tie, step), decimals);
    }
    // Around 2^63 units: the exponent of 2^63 / 10^decimals, a few binades either side.
    const int handover = 129 + 63 - static_cast<int>(decimals * 3.3219280948873623);
    for (int i = 0; i < 300; ++i)
      expect_same(Real48::FromBytes(gen.Bytes(gen.Near(handover, 3))), decimals);
  }
}

TEST(Real48ToFixed, KnownTexts) {
  struct Case {
    Real48 value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {0.125_r, 2, "0.13"},
      {-0.125_r, 2, "-0.13"},
      {2.5_r, 0, "3"},
      {-2.5_r, 0, "-3"},
      {0.01_r, 2, "0.01"},
      {0.01_r, 20, "0.01000000000000511591"},
      {99999999.99_r, 2, "99999999.99"},
      {99999999.99_r, 4, "99999999.9900"},
      {Real48(), 3, "0.000"},
      {-0.001_r, 2, "0.00"},
      {999.999_r, 2, "1000.00"},
      {Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), 0,
       "170141183460314489226776631181521715200"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.ToFixed(c.decimals), c.text) << c.text;
}

}  // namespace
}  // namespace orv
