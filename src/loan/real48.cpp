// Real48 arithmetic and conversions. Every operation forms its exact result in wide
// integers and rounds it once, so the results do not depend on the host's floating point.
#include "loan/real48.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace orv {

namespace {

__extension__ typedef unsigned __int128 U128;

constexpr int kSignificandBits = 40;                  // hidden bit + 39 fraction bits
constexpr std::uint64_t kHiddenBit = 1ULL << 39;      // the leading 1 of every significand
constexpr std::uint64_t kFractionMask = kHiddenBit - 1;
constexpr int kExponentBias = 129;
constexpr int kMinExponent = 1 - kExponentBias;       // stored exponent byte 1
constexpr int kMaxExponent = 255 - kExponentBias;     // stored exponent byte 255
// Beyond this exponent difference the smaller addend is below a quarter of the larger
// one's spacing and cannot change the rounded sum.
constexpr int kAddReach = 41;

int BitLength(U128 v) {
  const auto hi = static_cast<std::uint64_t>(v >> 64);
  const auto lo = static_cast<std::uint64_t>(v);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

// A natural number of fixed capacity, enough for the exact decimal conversions: the longest
// operand is a 200-digit power of ten scaled by about 2^67.
class BigNat {
 public:
  static constexpr int kLimbs = 40;

  explicit BigNat(std::uint64_t v = 0) {
    while (v != 0) {
      limb_[size_++] = static_cast<std::uint32_t>(v);
      v >>= 32;
    }
  }

  bool IsZero() const { return size_ == 0; }

  int BitLength() const {
    return size_ == 0 ? 0 : 32 * (size_ - 1) + 32 - __builtin_clz(limb_[size_ - 1]);
  }

  // this = this * factor + addend
  void MulAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
      carry += static_cast<std::uint64_t>(limb_[i]) * factor;
      limb_[i] = static_cast<std::uint32_t>(carry);
      carry >>= 32;
    }
    if (carry != 0) Push(static_cast<std::uint32_t>(carry));
  }

  // this *= base^count, in steps that keep each factor within 32 bits.
  void MulPower(std::uint32_t base, std::uint32_t step_power, int count) {
    std::uint32_t step = 1;
    for (std::uint32_t i = 0; i < step_power; ++i) step *= base;
    for (; count >= static_cast<int>(step_power); count -= step_power) MulAdd(step, 0);
    for (; count > 0; --count) MulAdd(base, 0);
  }
  void MulPow10(int count) { MulPower(10, 9, count); }
  void MulPow5(int count) { MulPower(5, 13, count); }

  // Divides in place and returns the remainder.
  std::uint32_t DivSmall(std::uint32_t divisor) {
    std::uint64_t rem = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      const std::uint64_t cur = (rem << 32) | limb_[i];
      limb_[i] = static_cast<std::uint32_t>(cur / divisor);
      rem = cur % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(rem);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int words = bits / 32;
    const int rest = bits % 32;
    const int old = size_;
    size_ += words + 1;
    if (size_ > kLimbs) throw std::length_error("BigNat capacity");
    for (int i = size_ - 1; i >= 0; --i) {
      const int src = i - words;
      std::uint64_t v = src >= 0 && src < old ? limb_[src] : 0;
      v <<= rest;
      if (rest != 0 && src - 1 >= 0 && src - 1 < old) v |= limb_[src - 1] >> (32 - rest);
      limb_[i] = static_cast<std::uint32_t>(v);
    }
    Trim();
  }

  void ShiftRightOne() {
    for (int i = 0; i < size_; ++i) {
      limb_[i] >>= 1;
      if (i + 1 < size_) limb_[i] |= limb_[i + 1] << 31;
    }
    Trim();
  }

  // this -= other; requires this >= other.
  void Subtract(const BigNat& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t v = static_cast<std::int64_t>(limb_[i]) - borrow -
                       (i < other.size_ ? static_cast<std::int64_t>(other.limb_[i]) : 0);
      borrow = v < 0 ? 1 : 0;
      limb_[i] = static_cast<std::uint32_t>(v + (borrow << 32));
    }
    Trim();
  }

  friend int Compare(const BigNat& a, const BigNat& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.limb_[i] != b.limb_[i]) return a.limb_[i] < b.limb_[i] ? -1 : 1;
    }
    return 0;
  }

  // The highest `count` bits (count <= 120) with every lower 1 bit folded into the lowest
  // one as a sticky bit; *shift receives the number of bits dropped.
  U128 TopBits(int count, int* shift) const {
    const int len = BitLength();
    *shift = std::max(0, len - count);
    U128 top = 0;
    bool sticky = false;
    for (int bit = len - 1; bit >= 0; --bit) {
      const bool set = (limb_[bit / 32] >> (bit % 32)) & 1U;
      if (bit >= *shift) {
        top = (top << 1) | static_cast<U128>(set);
      } else if (set) {
        sticky = true;
        break;
      }
    }
    return top | static_cast<U128>(sticky);
  }

  std::string ToDecimal() const {
    if (size_ == 0) return "0";
    BigNat rest = *this;
    std::string digits;
    while (!rest.IsZero()) {
      std::uint32_t chunk = rest.DivSmall(1000000000U);
      for (int i = 0; i < 9; ++i, chunk /= 10) digits.push_back(static_cast<char>('0' + chunk % 10));
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

 private:
  void Push(std::uint32_t v) {
    if (size_ == kLimbs) throw std::length_error("BigNat capacity");
    limb_[size_++] = v;
  }
  void Trim() {
    while (size_ > 0 && limb_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limb_[kLimbs] = {};
  int size_ = 0;
};

// Decimal significands longer than this are cut, the cut digits kept as one sticky digit.
// The exact decimal form of a rounding boundary has at most about 131 significant digits,
// so the cut never moves a value across one.
constexpr int kMaxDecimalDigits = 160;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one unit in the last place of a string of decimal digits.
void AddOneToLastDigit(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits = "1" + digits;
}

}  // namespace

struct Real48Impl {
  static Real48 Make(bool neg, std::uint64_t mant, int exp) {
    Real48 r;
    r.mant_ = mant;
    r.exp_ = exp;
    r.neg_ = neg;
    return r;
  }

  static Real48 Overflowed() {
    Real48 r;
    r.over_ = true;
    return r;
  }

  // The value sig * 2^exp2 (sig > 0, below 2^126) rounded to 40 significant bits, ties to
  // even, then checked against the range of the stored exponent.
  static Real48 Round(bool neg, U128 sig, int exp2) {
    const int len = BitLength(sig);
    std::uint64_t mant;
    if (len > kSignificandBits) {
      const int shift = len - kSignificandBits;
      const U128 half_less_one = (static_cast<U128>(1) << (shift - 1)) - 1;
      const U128 odd = (sig >> shift) & 1U;
      mant = static_cast<std::uint64_t>((sig + half_less_one + odd) >> shift);
      exp2 += shift;
      if (mant >> kSignificandBits) {  // rounded up to the next power of two
        mant >>= 1;
        ++exp2;
      }
    } else {
      mant = static_cast<std::uint64_t>(sig) << (kSignificandBits - len);
      exp2 -= kSignificandBits - len;
    }
    const int exp = exp2 + (kSignificandBits - 1);
    if (exp > kMaxExponent) return Overflowed();
    if (exp < kMinExponent) return Real48();
    return Make(neg, mant, exp);
  }

  // a + b, or a - b when negate_b is set.
  static Real48 Add(Real48 a, Real48 b, bool negate_b) {
    if (a.over_ || b.over_) return Overflowed();
    b.neg_ = b.neg_ != negate_b;
    if (b.mant_ == 0) return a;
    if (a.mant_ == 0) return b;
    if (a.exp_ < b.exp_ || (a.exp_ == b.exp_ && a.mant_ < b.mant_)) std::swap(a, b);
    const int gap = a.exp_ - b.exp_;
    if (gap > kAddReach) return a;
    const U128 big = static_cast<U128>(a.mant_) << kAddReach;
    const U128 small = static_cast<U128>(b.mant_) << (kAddReach - gap);
    const U128 sum = a.neg_ == b.neg_ ? big + small : big - small;
    if (sum == 0) return Real48();
    return Round(a.neg_, sum, a.exp_ - (kSignificandBits - 1) - kAddReach);
  }

  static Real48 Multiply(Real48 a, Real48 b) {
    if (a.over_ || b.over_) return Overflowed();
    if (a.mant_ == 0 || b.mant_ == 0) return Real48();
    const U128 product = static_cast<U128>(a.mant_) * b.mant_;
    return Round(a.neg_ != b.neg_, product, a.exp_ + b.exp_ - 2 * (kSignificandBits - 1));
  }

  // The quotient of the significands is taken to 64 bits; a nonzero remainder becomes a
  // sticky bit below them, far under the rounding position.
  static Real48 Divide(Real48 a, Real48 b) {
    if (a.over_ || b.over_ || b.mant_ == 0) return Overflowed();
    if (a.mant_ == 0) return Real48();
    const U128 dividend = static_cast<U128>(a.mant_) << 63;
    const auto quotient = static_cast<std::uint64_t>(dividend / b.mant_);
    const auto remainder = static_cast<std::uint64_t>(dividend % b.mant_);
    const U128 sig = (static_cast<U128>(quotient) << 1) | static_cast<U128>(remainder != 0);
    return Round(a.neg_ != b.neg_, sig, a.exp_ - b.exp_ - 64);
  }

  static Real48 IntPart(Real48 x) {
    if (x.over_ || x.mant_ == 0 || x.exp_ >= kSignificandBits - 1) return x;
    if (x.exp_ < 0) return Real48();
    x.mant_ &= ~((1ULL << (kSignificandBits - 1 - x.exp_)) - 1);
    return x;
  }

  static std::int64_t Truncate(Real48 x) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (x.over_) return kMax;
    if (x.mant_ == 0 || x.exp_ < 0) return 0;
    if (x.exp_ >= 63) return x.neg_ ? kMin : kMax;
    const int shift = x.exp_ - (kSignificandBits - 1);
    const std::uint64_t mag = shift >= 0 ? x.mant_ << shift : x.mant_ >> -shift;
    return x.neg_ ? -static_cast<std::int64_t>(mag) : static_cast<std::int64_t>(mag);
  }

  // digits (no leading or trailing zeros) * 10^exp10, rounded; the magnitude has been
  // checked to lie near the range of the format.
  static Real48 FromDecimal(bool neg, std::string_view digits, int exp10) {
    BigNat num;
    for (char c : digits) num.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
    int shift = 0;
    if (exp10 >= 0) {
      num.MulPow10(exp10);
      const U128 top = num.TopBits(120, &shift);
      return Round(neg, top, shift);
    }
    BigNat den(1);
    den.MulPow10(-exp10);
    // Scale so that the quotient has 66 or 67 bits, then divide bit by bit.
    const int scale = 66 - (num.BitLength() - den.BitLength());
    if (scale > 0) {
      num.ShiftLeft(scale);
    } else {
      den.ShiftLeft(-scale);
    }
    constexpr int kQuotientBits = 68;
    den.ShiftLeft(kQuotientBits - 1);
    U128 quotient = 0;
    for (int i = 0; i < kQuotientBits; ++i) {
      quotient <<= 1;
      if (Compare(num, den) >= 0) {
        num.Subtract(den);
        quotient |= 1U;
      }
      den.ShiftRightOne();
    }
    const U128 sig = (quotient << 1) | static_cast<U128>(!num.IsZero());
    return Round(neg, sig, -scale - 1);
  }

  // The exact decimal expansion: mant * 2^e is (mant * 5^-e) / 10^-e for negative e.
  static std::string ExactDigits(Real48 x, int* fraction_digits) {
    BigNat n(x.mant_);
    const int e = x.exp_ - (kSignificandBits - 1);
    *fraction_digits = 0;
    if (x.mant_ != 0 && e >= 0) {
      n.ShiftLeft(e);
    } else if (x.mant_ != 0) {
      n.MulPow5(-e);
      *fraction_digits = -e;
    }
    return n.ToDecimal();
  }
};

Real48::Real48(int value) : Real48(FromInt(value)) {}

Real48 Real48::FromInt(std::int64_t value) {
  if (value == 0) return Real48();
  const bool neg = value < 0;
  const std::uint64_t mag =
      neg ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
  return Real48Impl::Round(neg, mag, 0);
}

std::optional<Real48> Real48::Parse(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  bool neg = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) neg = text[i++] == '-';

  char digits[kMaxDecimalDigits + 1];
  int count = 0;
  bool any_digit = false;
  bool cut_nonzero = false;
  std::int64_t exp10 = 0;
  // Leading zeros are skipped; digits past the limit only shift the exponent.
  auto take = [&](char c, bool after_point) {
    any_digit = true;
    if (count == 0 && c == '0') {
      exp10 -= after_point;
    } else if (count < kMaxDecimalDigits) {
      digits[count++] = c;
      exp10 -= after_point;
    } else {
      exp10 += !after_point;
      cut_nonzero = cut_nonzero || c != '0';
    }
  };
  for (; i < n && IsDigit(text[i]); ++i) take(text[i], false);
  if (i < n && text[i] == '.') {
    for (++i; i < n && IsDigit(text[i]); ++i) take(text[i], true);
  }
  if (!any_digit) return std::nullopt;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exp_neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) exp_neg = text[i++] == '-';
    if (i == n || !IsDigit(text[i])) return std::nullopt;
    std::int64_t e = 0;
    for (; i < n && IsDigit(text[i]); ++i) e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1000000000);
    exp10 += exp_neg ? -e : e;
  }
  if (i != n) return std::nullopt;

  if (cut_nonzero) {
    digits[count++] = '1';
    --exp10;
  }
  while (count > 0 && digits[count - 1] == '0') {
    --count;
    ++exp10;
  }
  if (count == 0) return Real48();
  const std::int64_t lead = count - 1 + exp10;  // decimal exponent of the leading digit
  if (lead > 38) return Real48Impl::Overflowed();
  if (lead < -40) return Real48();
  return Real48Impl::FromDecimal(neg, std::string_view(digits, count), static_cast<int>(exp10));
}

Real48 Real48::FromBytes(const Bytes& bytes) {
  if (bytes[0] == 0) return Real48();
  std::uint64_t fraction = bytes[5] & 0x7FU;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  return Real48Impl::Make((bytes[5] & 0x80U) != 0, kHiddenBit | fraction,
                          bytes[0] - kExponentBias);
}

Real48::Bytes Real48::ToBytes() const {
  Bytes bytes{};
  if (mant_ == 0 || over_) return bytes;
  bytes[0] = static_cast<std::uint8_t>(exp_ + kExponentBias);
  std::uint64_t fraction = mant_ & kFractionMask;
  for (int i = 1; i <= 5; ++i, fraction >>= 8) bytes[i] = static_cast<std::uint8_t>(fraction);
  if (neg_) bytes[5] |= 0x80U;
  return bytes;
}

std::string Real48::ToFixed(int decimals) const {
  if (over_) return "overflow";
  decimals = std::max(decimals, 0);
  int fraction_digits = 0;
  std::string exact = Real48Impl::ExactDigits(*this, &fraction_digits);
  if (static_cast<int>(exact.size()) <= fraction_digits) {
    exact = std::string(fraction_digits + 1 - exact.size(), '0') + exact;
  }
  const int dropped = fraction_digits - decimals;
  std::string kept;
  if (dropped <= 0) {
    kept = exact + std::string(-dropped, '0');
  } else {
    // Half away from zero: the expansion is exact, so a first dropped digit of 5 or more
    // means at least half a unit.
    const std::size_t keep = exact.size() - dropped;
    kept = exact.substr(0, keep);
    if (exact[keep] >= '5') AddOneToLastDigit(kept);
  }
  const std::size_t int_digits = kept.size() - decimals;
  const bool shows_sign = neg_ && kept.find_first_not_of('0') != std::string::npos;
  std::string text = shows_sign ? "-" : "";
  text.append(kept, 0, int_digits);
  if (decimals > 0) text.append(".").append(kept, int_digits, std::string::npos);
  return text;
}

double Real48::ToDouble() const {
  if (over_) return std::numeric_limits<double>::infinity();
  const double mag = std::ldexp(static_cast<double>(mant_), exp_ - (kSignificandBits - 1));
  return neg_ ? -mag : mag;
}

Real48 operator+(Real48 a, Real48 b) { return Real48Impl::Add(a, b, false); }
Real48 operator-(Real48 a, Real48 b) { return Real48Impl::Add(a, b, true); }
Real48 operator*(Real48 a, Real48 b) { return Real48Impl::Multiply(a, b); }
Real48 operator/(Real48 a, Real48 b) { return Real48Impl::Divide(a, b); }

Real48 Real48::operator-() const {
  Real48 r = *this;
  if (!IsZero() && !over_) r.neg_ = !r.neg_;
  return r;
}

bool operator==(Real48 a, Real48 b) {
  if (a.over_ || b.over_) return a.over_ && b.over_;
  return a.mant_ == b.mant_ && a.exp_ == b.exp_ && a.neg_ == b.neg_;
}

std::partial_ordering operator<=>(Real48 a, Real48 b) {
  if (a.over_ || b.over_) return static_cast<int>(a.over_) <=> static_cast<int>(b.over_);
  const int sign_a = a.IsZero() ? 0 : (a.neg_ ? -1 : 1);
  const int sign_b = b.IsZero() ? 0 : (b.neg_ ? -1 : 1);
  if (sign_a != sign_b || sign_a == 0) return sign_a <=> sign_b;
  const auto magnitude = std::pair(a.exp_, a.mant_) <=> std::pair(b.exp_, b.mant_);
  return sign_a > 0 ? magnitude : 0 <=> magnitude;
}

Real48 Int(Real48 x) { return Real48Impl::IntPart(x); }
std::int64_t Trunc(Real48 x) { return Real48Impl::Truncate(x); }

Real48 operator""_r(const char* literal) {
  std::string text;
  for (const char* p = literal; *p != '\0'; ++p) {
    if (*p != '\'') text.push_back(*p);  // digit separators
  }
  const std::optional<Real48> value = Real48::Parse(text);
  if (!value || value->IsOverflow()) throw std::invalid_argument("bad Real48 literal: " + text);
  return *value;
}

}  // namespace orv
