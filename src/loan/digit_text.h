// Decimal digits written straight into a character buffer: up to eight at a time as the
// bytes of one word, longer counts two at a time from a table of the pairs "00" to "99".
// The one digit writer behind the fixed and grouped number texts, the dates and the rows of
// the schedule writers. The word path is inline: schedules write four amounts a row.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace orv {

static_assert(std::endian::native == std::endian::little, "digit words are little-endian");

// 10^0 to 10^19, every power of ten below 2^64.
inline constexpr std::array<std::uint64_t, 20> PowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& p : powers) {
    p = power;
    power *= 10;  // wraps once past the last entry, unused
  }
  return powers;
}();

// "00" to "99", the two digits of each count below 100 at twice its index.
inline constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// The writers store whole words: each may overwrite up to this many characters after the
// end it returns, so their buffers have that much room beyond the text.
constexpr int DigitSlack = 8;

// The number of decimal digits of `value` (none for 0): log10 from the bit length (1233 /
// 4096 is just above log10(2)), then one correction.
inline int DigitCount(std::uint64_t value) {
  const int guess = (std::bit_width(value) * 1233) >> 12;
  return guess + static_cast<int>(value >= PowersOfTen[guess]);
}

// The eight digits of `value` (below EightDigitsLimit), zeros in front, as the bytes of one word in
// memory order: the first digit is the lowest byte. The divisions run in the lanes of the
// word, splitting each lane in two: the four-digit halves in 32-bit lanes, the pairs in
// 16-bit lanes, the digits in bytes. A lane x of width 2w with quotient q = x / d becomes
// (x << w) - q * ((d << w) - 1), which is the remainder in its upper half and q in its
// lower one; each q is a multiplication by a scaled reciprocal (exact over the lane's
// range) and a shift, masked to the lane. Checked for every value below 10^8.
constexpr std::uint32_t EightDigitsLimit = 100000000;        // 10^8
constexpr std::uint64_t ZeroDigits = 0x3030303030303030ULL;  // "0" in every byte
inline std::uint64_t EightDigits(std::uint32_t value) {
  const std::uint64_t high = value / 10000;
  const std::uint64_t halves = (std::uint64_t{value} << 32) - high * ((10000ULL << 32) - 1);
  const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007F0000007FULL;  // / 100
  const std::uint64_t pairs = (halves << 16) - hundreds * ((100ULL << 16) - 1);
  const std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;  // / 10
  const std::uint64_t digits = (pairs << 8) - tens * ((10ULL << 8) - 1);
  return digits + ZeroDigits;
}

// The first `count` (at most 8) characters held in `word` as EightDigits holds them,
// written at `out`; returns the end.
inline char* PutDigits(char* out, std::uint64_t word, int count) {
  std::memcpy(out, &word, sizeof word);
  return out + count;
}

// Money's common case: a count of cents below 10^8 (under a million), written as
// UnitsText(cents, 2, minus, grouped) writes it. Every digit comes from one EightDigits
// word; the zeros in front are counted in the word itself (its zero bytes from the first,
// stopped at the units digit: "0.00" at least), so the text needs no digit count and no loop.
class CentsText {
 public:
  [[gnu::always_inline]] CentsText(std::uint32_t cents, bool minus, bool grouped)
      : digits_(EightDigits(cents)),
        integer_(6 - std::countr_zero((digits_ - ZeroDigits) | kUnitsDigitBit) / 8),
        comma_(grouped && integer_ > 3),
        minus_(minus) {}

  int Length() const { return minus_ + integer_ + comma_ + 3; }

  // Writes the Length() characters at `out` and returns the end (some characters after it
  // may be overwritten, as DigitSlack says).
  [[gnu::always_inline]] char* Write(char* out) const {
    char* p = out;
    *p = '-';
    p += minus_;
    std::uint64_t shown = digits_ >> (8 * (6 - integer_));  // the first digit shown first
    int run = integer_;
    if (comma_) {
      p = PutDigits(p, shown, integer_ - 3);
      *p++ = ',';
      shown = digits_ >> 24;  // the last three integer digits
      run = 3;
    }
    p = PutDigits(p, shown, run);
    *p = '.';
    return PutDigits(p + 1, digits_ >> 48, 2);
  }

 private:
  static constexpr std::uint64_t kUnitsDigitBit = 1ULL << 40;  // stops the count of zeros

  std::uint64_t digits_;
  int integer_;  // digits before the point, 1 to 6
  bool comma_;
  bool minus_;
};

// WriteDigits for any value and count: the general path.
char* WriteLongDigits(char* out, std::uint32_t value, int digits);

// `value` with at least `digits` digits, zeros in front; returns the end (some characters
// after it may be overwritten, as DigitSlack says). Below 10^8 from one word, inline: its
// zeros in front, found in the word as CentsText finds them, are dropped down to `digits`.
inline char* WriteDigits(char* out, std::uint32_t value, int digits = 1) {
  if (value >= EightDigitsLimit || digits < 1 || digits > 8)
    return WriteLongDigits(out, value, digits);
  const std::uint64_t word = EightDigits(value);
  const std::uint64_t last_kept = 1ULL << (8 * (8 - digits));  // stops the count of zeros
  const int zeros = std::countr_zero((word - ZeroDigits) | last_kept) / 8;
  return PutDigits(out, word >> (8 * zeros), 8 - zeros);
}

// The text of a count that steps up by one from 0, as WriteDigits writes it: each step adds
// one to the last digit and carries through the nines, so no step converts the count.
// Counts up to 10^16 - 1.
class CountText {
 public:
  CountText() { text_.fill('0'); }

  void Next() {
    char* p = text_.data() + kEnd;
    while (*--p == '9') *p = '0';
    ++*p;
    first_ = std::min(first_, static_cast<int>(p - text_.data()));
  }

  // The digits; 8 characters can be read from their start.
  std::string_view Digits() const {
    return {text_.data() + first_, static_cast<std::size_t>(kEnd - first_)};
  }

  // Writes the text at `out` and returns the end (some characters after it may be
  // overwritten, as DigitSlack says).
  char* Write(char* out) const {
    std::memcpy(out, text_.data() + first_, 8);
    if (first_ < kEnd - 8) std::memcpy(out + 8, text_.data() + first_ + 8, 8);
    return out + (kEnd - first_);
  }

 private:
  static constexpr int kEnd = 16;    // the last digit is at kEnd - 1
  std::array<char, kEnd + 8> text_;  // '0' in front of the digits, room to read 16 after
  int first_ = kEnd - 1;
};

// A count of units of the last decimal as a fixed text: `decimals` (0 to 19) digits after
// the point (no point when 0), at least one digit before it, a "-" in front when `minus`,
// and with `grouped` a "," before each group of three integer digits.
class UnitsText {
 public:
  UnitsText(std::uint64_t units, int decimals, bool minus, bool grouped)
      : units_(units),
        decimals_(decimals),
        integer_(std::max(DigitCount(units) - decimals, 1)),
        commas_(grouped ? (integer_ - 1) / 3 : 0),
        minus_(minus) {}

  int Length() const {
    return static_cast<int>(minus_) + integer_ + commas_ + (decimals_ > 0 ? decimals_ + 1 : 0);
  }

  // Writes the Length() characters at `out` and returns the end (some characters after it
  // may be overwritten, as DigitSlack says).
  char* Write(char* out) const {
    if (units_ < EightDigitsLimit && integer_ + decimals_ <= 8) return WriteShort(out);
    return WriteLongBefore(out + Length(), units_, decimals_, integer_, commas_, minus_);
  }

 private:
  // Every digit shown from one word: the integer digits group by group, then the decimals.
  char* WriteShort(char* out) const {
    const std::uint64_t digits = EightDigits(static_cast<std::uint32_t>(units_));
    const std::uint64_t shown = digits >> (8 * (8 - integer_ - decimals_));
    char* p = out;
    if (minus_) *p++ = '-';
    const int first = integer_ - 3 * commas_;
    p = PutDigits(p, shown, first);
    for (int done = first; done < integer_; done += 3) {
      *p++ = ',';
      p = PutDigits(p, shown >> (8 * done), 3);
    }
    if (decimals_ == 0) return p;
    *p++ = '.';
    return PutDigits(p, digits >> (8 * (8 - decimals_)), decimals_);
  }
  // From the last digit back, two at a time, ending at `end`, which it returns.
  static char* WriteLongBefore(char* end, std::uint64_t units, int decimals, int integer,
                               int commas, bool minus);

  std::uint64_t units_;
  int decimals_;
  int integer_;  // digits before the point
  int commas_;
  bool minus_;
};

}  // namespace orv
