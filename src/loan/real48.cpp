// Real48 conversions to and from decimal text, integers and the stored bytes. Decimal
// conversions are exact: big integers carry the whole value, and it is rounded once.
#include "loan/real48.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "loan/digit_text.h"

namespace orv {

namespace {

using U128 = Real48Impl::U128;

constexpr int kSignificandBits = Real48Impl::kSignificandBits;
constexpr int kExponentBias = Real48Impl::kExponentBias;
constexpr std::uint64_t kHiddenBit = 1ULL << (kSignificandBits - 1);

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
      for (int i = 0; i < 9; ++i, chunk /= 10)
        digits.push_back(static_cast<char>('0' + chunk % 10));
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

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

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

// The conversions, which need the parts of a value.
struct Real48Convert {
  static Real48 Round(bool neg, U128 sig, int exp2) {
    const int len = BitLength(sig);
    if (len <= 64) return Real48Impl::Round(neg, static_cast<std::uint64_t>(sig), exp2);
    // Fold everything below the top 64 bits into a sticky bit; 24 bits stay below the
    // rounding position, so the rounding is unchanged.
    const int shift = len - 64;
    const bool sticky = (sig & ((static_cast<U128>(1) << shift) - 1)) != 0;
    return Real48Impl::Round(neg, static_cast<std::uint64_t>(sig >> shift) | sticky, exp2 + shift);
  }

  static std::int64_t Truncate(Real48 x) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    if (x.Over()) return kMax;
    if (x.IsZero() || x.Exp() < 0) return 0;
    if (x.Exp() >= 63) return x.Neg() ? kMin : kMax;
    const int shift = x.Exp() - (kSignificandBits - 1);
    const std::uint64_t mag = shift >= 0 ? x.Mant() << shift : x.Mant() >> -shift;
    return x.Neg() ? -static_cast<std::int64_t>(mag) : static_cast<std::int64_t>(mag);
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

  // |x| * 10^decimals rounded half away from zero, as an integer: the significand times
  // the power of ten is exact in 128 bits, so the rounding is one shift with the bits
  // shifted out compared against half. False for an overflowed value, when decimals is
  // beyond the table or the result would reach 2^63; the exact expansion then takes over.
  static bool FixedUnits(Real48 x, int decimals, std::uint64_t* units) {
    if (x.Over() || decimals < 0 || decimals > Real48::MaxFixedDecimals) return false;
    *units = 0;
    if (x.IsZero()) return true;
    const U128 scaled = static_cast<U128>(x.Mant()) * PowersOfTen[decimals];  // below 2^104
    const int shift = x.Exp() - (kSignificandBits - 1);
    constexpr U128 kLimit = static_cast<U128>(1) << 63;
    if (shift >= 0) {
      if (shift >= 63 || scaled >= (kLimit >> shift)) return false;
      *units = static_cast<std::uint64_t>(scaled << shift);
      return true;
    }
    const int drop = -shift;
    if (drop > 104) return true;  // less than half a unit
    const U128 half = static_cast<U128>(1) << (drop - 1);
    const U128 rounded = (scaled >> drop) + static_cast<U128>((scaled & ((half << 1) - 1)) >= half);
    if (rounded >= kLimit) return false;
    *units = static_cast<std::uint64_t>(rounded);
    return true;
  }

  // The exact decimal expansion: mant * 2^e is (mant * 5^-e) / 10^-e for negative e.
  static std::string ExactDigits(Real48 x, int* fraction_digits) {
    BigNat n(x.Mant());
    const int e = x.Exp() - (kSignificandBits - 1);
    *fraction_digits = 0;
    if (!x.IsZero() && e >= 0) {
      n.ShiftLeft(e);
    } else if (!x.IsZero()) {
      n.MulPow5(-e);
      *fraction_digits = -e;
    }
    return n.ToDecimal();
  }
};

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
    for (; i < n && IsDigit(text[i]); ++i)
      e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1000000000);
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
  return Real48Convert::FromDecimal(neg, std::string_view(digits, count), static_cast<int>(exp10));
}

Real48 Real48::FromBytes(const Bytes& bytes) {
  if (bytes[0] == 0) return Real48();
  std::uint64_t fraction = bytes[5] & 0x7FU;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  return Real48Impl::Make((bytes[5] & 0x80U) != 0, kHiddenBit | fraction, bytes[0] - kExponentBias);
}

Real48::Bytes Real48::ToBytes() const {
  Bytes bytes{};
  StoreBytes(bytes.data());
  return bytes;
}

std::string Real48::ToFixed(int decimals) const {
  std::string text;
  AppendFixed(text, decimals);
  return text;
}

void Real48::AppendFixed(std::string& out, int decimals) const {
  if (decimals > MaxFixedDecimals) {
    out += ToFixedExact(decimals);
    return;
  }
  char text[FixedRoom];
  out.append(text, WriteFixed(text, decimals));
}

namespace {

char* WriteUnits(char* out, Real48 x, std::uint64_t units, int decimals) {
  const bool minus = x.IsNegative() && units != 0;
  if (decimals == 2 && units < EightDigitsLimit)
    return CentsText(static_cast<std::uint32_t>(units), minus, false).Write(out);
  return UnitsText(units, decimals, minus, false).Write(out);
}

}  // namespace

// Money's path calls nothing but the long digit writer, and that as its last step, so it
// needs no saved registers; the rest is apart.
char* Real48::WriteFixed(char* out, int decimals) const {
  decimals = std::max(decimals, 0);
  const std::uint64_t units = NarrowFixedUnits(decimals);
  if (units != NoFixedUnits) [[likely]]
    return WriteUnits(out, *this, units, decimals);
  return WriteWideFixed(out, decimals);
}

[[gnu::noinline]] char* Real48::WriteWideFixed(char* out, int decimals) const {
  const std::uint64_t units = WideFixedUnits(decimals);
  if (units != NoFixedUnits) return WriteUnits(out, *this, units, decimals);
  const std::string exact = ToFixedExact(decimals);
  return std::copy(exact.begin(), exact.end(), out);
}

std::uint64_t Real48::WideFixedUnits(int decimals) const {
  std::uint64_t units = 0;
  return Real48Convert::FixedUnits(*this, decimals, &units) ? units : NoFixedUnits;
}

std::string Real48::ToFixedExact(int decimals) const {
  if (Over()) return "overflow";
  decimals = std::max(decimals, 0);
  int fraction_digits = 0;
  std::string exact = Real48Convert::ExactDigits(*this, &fraction_digits);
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
  const bool shows_sign = Neg() && kept.find_first_not_of('0') != std::string::npos;
  std::string text = shows_sign ? "-" : "";
  text.append(kept, 0, int_digits);
  if (decimals > 0) text.append(".").append(kept, int_digits, std::string::npos);
  return text;
}

double Real48::ToDouble() const {
  if (Over()) return std::numeric_limits<double>::infinity();
  const double mag = std::ldexp(static_cast<double>(Mant()), Exp() - (kSignificandBits - 1));
  return Neg() ? -mag : mag;
}

std::int64_t Trunc(Real48 x) {
  return Real48Convert::Truncate(x);
}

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
