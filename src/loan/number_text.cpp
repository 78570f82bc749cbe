// Money rounding and the number texts of fields, screens and reports.
#include "loan/number_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace orv {

namespace {

constexpr int kMaxPadding = 20;
constexpr std::size_t kMaxTextLength = 80;

// Where the integer digits of a fixed text end: it has exactly `decimals` digits after
// its point.
std::size_t PointOf(std::string_view fixed, int decimals) {
  return decimals > 0 ? fixed.size() - static_cast<std::size_t>(decimals) - 1 : fixed.size();
}

std::size_t SignLength(std::string_view fixed) {
  return !fixed.empty() && fixed[0] == '-' ? 1 : 0;
}

// The number of "," WriteGrouped puts in.
std::size_t CommaCount(std::string_view fixed, std::size_t point) {
  return (point - SignLength(fixed) - 1) / 3;
}

// The fixed text with "," before each group of three integer digits (never right after a
// leading "-"), written at `p`, which has room for it.
void WriteGrouped(char* p, std::string_view fixed, std::size_t point) {
  std::size_t i = SignLength(fixed);
  if (i == 1) *p++ = '-';
  for (std::size_t left = point - i; left > 0; --left) {
    *p++ = fixed[i++];
    if (left > 1 && (left - 1) % 3 == 0) *p++ = ',';
  }
  fixed.copy(p, fixed.size() - point, point);
}

// `count` fill characters, stored a word at a time: up to 7 more follow them, for the text
// after them to overwrite.
char* Padding(char* out, int count, char fill) {
  const std::uint64_t word = 0x0101010101010101ULL * static_cast<unsigned char>(fill);
  for (int i = 0; i < count; i += 8) std::memcpy(out + i, &word, sizeof word);
  return out + count;
}

// A text of `length` characters right-aligned in the width, written by `write` at its
// place: the padding is the last characters of 20 fill characters (blanks before a "$"),
// and a text that exactly fills the width drops its "$". A text too long for the width
// becomes `width` asterisks.
template <typename WriteText>
char* Placed(char* out, int width, int length, char fill, WriteText write) {
  if (length > width) return std::fill_n(out, width, '*');
  const bool dollar = fill == '$' && length < width;
  const int pad = std::clamp(width - length - static_cast<int>(dollar), 0, kMaxPadding);
  char* p = Padding(out, pad, fill == '$' ? ' ' : fill);
  if (dollar) *p++ = '$';
  return write(p);
}

char* PlacedUnits(char* out, Real48 v, std::uint64_t units, int width, int decimals, char fill) {
  const bool minus = v.IsNegative() && units != 0;
  if (decimals == 2 && units < EightDigitsLimit) {
    const CentsText text(static_cast<std::uint32_t>(units), minus, true);
    return Placed(out, width, text.Length(), fill, [&](char* p) { return text.Write(p); });
  }
  const UnitsText text(units, decimals, minus, true);
  return Placed(out, width, text.Length(), fill, [&](char* p) { return text.Write(p); });
}

// What money's path leaves: an overflowed value, the wide product, the exact expansion.
[[gnu::noinline]] char* WriteFormatRealApart(char* out, Real48 v, int width, int decimals,
                                             char fill) {
  if (v.IsOverflow()) return std::fill_n(out, width, '*');
  const std::uint64_t units = v.FixedUnits(decimals);
  if (units != Real48::NoFixedUnits) return PlacedUnits(out, v, units, width, decimals, fill);
  const std::string fixed = v.ToFixedExact(decimals);
  const std::size_t point = PointOf(fixed, decimals);
  const int length = static_cast<int>(fixed.size() + CommaCount(fixed, point));
  return Placed(out, width, length, fill, [&](char* p) {
    WriteGrouped(p, fixed, point);
    return p + length;
  });
}

}  // namespace

namespace {

// RoundCents of 0 <= x < 2^29, where a schedule's interest lies, without the general
// operations: the same four operations on the bare significand and exponent, each
// rounded to nearest with ties to even as the general one rounds it, with the signs, the
// order of the operands and the range of every intermediate known and the constants
// folded in. A correctly rounded result is unique, so these are the general bits.
constexpr Real48 kNudge = Real48(51) / Real48(10000);  // 0.0051, correctly rounded
constexpr Real48 kHundred = 100;
constexpr int kNudgeExp = -8;  // 0.0051 lies in [2^-8, 2^-7)
constexpr int kCentsFastTop = 29;

// The nudge aligned to an addend with an exponent `gap` above its own, as the general
// addition aligns it: 23 guard bits, and the bits shifted out below them as a sticky bit.
constexpr int kGuard = Real48Impl::kGuard;
constexpr auto kAlignedNudge = [] {
  std::array<std::uint64_t, kCentsFastTop - kNudgeExp> aligned{};
  const std::uint64_t m = Real48Impl::MantOf(kNudge) << kGuard;
  for (std::size_t gap = 0; gap < aligned.size(); ++gap)
    aligned[gap] = (m >> gap) | ((m & ((1ULL << gap) - 1)) != 0);
  return aligned;
}();

Real48 RoundCentsOfSmall(Real48 x) {
  static_assert(Real48Impl::ExpOf(kNudge) == kNudgeExp && kNudge == 51 / Real48(10000));
  // Below 2^-8, x + 0.0051 is below 0.0091: its hundredfold has no integer part.
  if (Real48Impl::WordOf(x) < Real48Impl::WordAtExponent(kNudgeExp)) return Real48();
  int exp = Real48Impl::ExpOf(x);
  // Each intermediate is shifted up to bit 63 and cut by RoundTop to 40 bits.
  // x + 0.0051 (x the larger, or equal in exponent, where the order does not matter):
  // the sum is in [2^62, 2^64).
  const std::uint64_t sum =
      (Real48Impl::MantOf(x) << kGuard) + kAlignedNudge[static_cast<std::size_t>(exp - kNudgeExp)];
  const auto wide = static_cast<int>(sum >> 63);
  std::uint64_t mant = Real48Impl::RoundTop(sum << (1 - wide));
  exp += wide;
  Real48Impl::CarryOver(mant, exp);
  // * 100, that is * 25 * 4: an exact product of 44 or 45 bits.
  const std::uint64_t product = mant * 25;
  const auto high = static_cast<int>(product >> 44);
  mant = Real48Impl::RoundTop(product << (20 - high));
  exp += 6 + high;
  Real48Impl::CarryOver(mant, exp);
  // Int: the bits below the point cleared (the product is below 2^36).
  if (exp < 0) return Real48();
  mant &= ~((1ULL << (Real48Impl::kSignificandBits - 1 - exp)) - 1);
  // / 100, that is / 25 / 4: a quotient q of 59 or 60 bits, cut at its lowest c = 19 or
  // 20 bits. The remainder r needs no sticky bit, as the bits below the cut are never
  // exactly half: 25q + r = mant * 2^24, so q = 2^(c-1) (mod 2^c) would make
  // r = 2^(c-1) (mod 2^c), impossible for r < 25.
  const std::uint64_t quotient = (mant << 24) / 25;
  const auto longer = static_cast<int>(quotient >> 59);
  mant = Real48Impl::RoundTop(quotient << (5 - longer));
  exp += longer - 7;
  Real48Impl::CarryOver(mant, exp);
  return Real48Impl::Make(false, mant, exp);
}

}  // namespace

Real48 RoundCents(Real48 x) {
  if (Real48Impl::WordOf(x) < Real48Impl::WordAtExponent(kCentsFastTop))
    return RoundCentsOfSmall(x);
  return Int((x + kNudge) * kHundred) / kHundred;
}

// Screens and reports ask for fields of up to about 20 characters: those are written in
// a local buffer, so that the string is made once at its length.
std::string FormatReal(Real48 v, int width, int decimals, char fill) {
  constexpr int kLocalWidth = 40;
  if (width <= kLocalWidth) {
    char text[kLocalWidth + DigitSlack];
    return std::string(text, WriteFormatReal(text, v, width, decimals, fill));
  }
  std::string text;
  AppendFormatReal(text, v, width, decimals, fill);
  return text;
}

void AppendFormatReal(std::string& out, Real48 v, int width, int decimals, char fill) {
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(std::max(width, 0) + DigitSlack));
  char* const end = WriteFormatReal(out.data() + start, v, width, decimals, fill);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteFormatReal(char* out, Real48 v, int width, int decimals, char fill) {
  width = std::max(width, 0);
  decimals = std::max(decimals, 0);
  const std::uint64_t units = v.NarrowFixedUnits(decimals);
  if (units == Real48::NoFixedUnits) [[unlikely]]
    return WriteFormatRealApart(out, v, width, decimals, fill);
  return PlacedUnits(out, v, units, width, decimals, fill);
}

std::int32_t ParseInteger(std::string_view text) {
  std::string rest;
  for (char c : text) {
    if (c != ',' && c != ' ') rest.push_back(c);
  }
  if (rest.empty()) return 0;
  std::size_t i = 0;
  const bool negative = rest[0] == '-';
  if (rest[0] == '+' || rest[0] == '-') ++i;
  if (i == rest.size()) return -1;
  std::int64_t value = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return -1;
    value = value * 10 + (rest[i] - '0');
    if (value > std::int64_t{1} << 31) return -1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return -1;
  return static_cast<std::int32_t>(value);
}

Real48 ParseReal(std::string_view text) {
  std::string s(text);
  if (!s.empty() && s[0] == '.') s.insert(0, 1, '0');
  bool has_point = s.find('.') != std::string::npos;
  bool digit_seen = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == ',') {
      s.erase(i, 1);  // the next character moves here and is scanned next
      continue;
    }
    if (c == ' ') {
      const bool to_point = !has_point && digit_seen;
      s[i] = to_point ? '.' : '0';
      has_point = has_point || to_point;
    } else if (c >= '0' && c <= '9') {
      digit_seen = true;
    }
    ++i;
  }
  const std::optional<Real48> value = Real48::Parse(s);
  return value && !value->IsOverflow() ? *value : Real48();
}

int TrimmedLength(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

}  // namespace orv
