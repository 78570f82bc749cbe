// Money rounding and the number texts of fields, screens and reports, case by case.
#include "loan/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "loan/digit_text.h"
#include "support/real_text.h"

namespace orv {
namespace {

using test::R;

TEST(RoundCents, CarriesUpFromFortyNineHundredthsOfACent) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"0.0050", "0.01"},  {"0.0040", "0"},          {"833.3333", "833.33"},
      {"12.345", "12.35"}, {"877.5650", "877.57"},   {"877.5640", "877.56"},
      {"0.0049", "0"},  // 0.0049 + 0.0051 is a hair below 0.01 in Real48
      {"0.0059", "0.01"},  {"1153.37", "1153.37"},   {"99999999.99", "99999999.99"},
      {"0", "0"},          {"1234.9948", "1234.99"}, {"1234.995", "1235"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundCents(R(c.in)), R(c.out)) << c.in;
  }
}

TEST(RoundCents, IsTheRealFormulaStepByStep) {
  // A value one unit below 0.0049: the result must follow the Real48 operations, not
  // exact decimal arithmetic.
  const Real48 x = 0.0049_r;
  EXPECT_LT(x + 0.0051_r, 0.01_r);
  EXPECT_EQ(RoundCents(x), Int((x + 0.0051_r) * 100) / 100);
}

// RoundCents takes amounts from 0 up to 2^29 on a path of its own; it must give the bits
// of its formula written with the general operations (not the operators' own paths for
// positive operands).
Real48 RoundCentsByTheFormula(Real48 x) {
  const Real48 sum = Real48Impl::Add(x, 0.0051_r, false);
  return Real48Impl::Divide(Int(Real48Impl::Multiply(sum, 100)), 100);
}

// The value `units` steps of the last significand bit away from x (x > 0, within its
// binade).
Real48 Step(Real48 x, int units) {
  Real48::Bytes b = x.ToBytes();
  std::uint64_t f = b[5] & 0x7FU;
  for (int k = 4; k >= 1; --k) f = (f << 8) | b[k];
  f += static_cast<std::uint64_t>(static_cast<std::int64_t>(units));
  for (int k = 1; k <= 5; ++k, f >>= 8) b[k] = static_cast<std::uint8_t>(f);
  return Real48::FromBytes(b);
}

Real48 PowerOfTwo(int exponent) {
  return Real48::FromBytes({static_cast<std::uint8_t>(129 + exponent), 0, 0, 0, 0, 0});
}

TEST(RoundCents, MatchesItsFormulaAtTheEdges) {
  std::vector<Real48> values = {0,
                                PowerOfTwo(-128),
                                -1,
                                -0.01_r,
                                -1234.5_r,
                                1E30_r,
                                99999999.99_r,
                                Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})};
  // The ends of the own path: 2^-8 (below it the result is 0) and 2^29.
  for (int e : {-9, -8, -7, 28, 29, 30}) {
    values.push_back(PowerOfTwo(e));
    values.push_back(Step(PowerOfTwo(e), 1));
    values.push_back(Step(PowerOfTwo(e + 1), -1));
  }
  // Where x + 0.0051 reaches the next power of two.
  for (int e = -7; e <= 29; ++e) {
    const Real48 x = PowerOfTwo(e) - 0.0051_r;
    for (int u = -2; u <= 2; ++u) values.push_back(Step(x, u));
  }
  // Where the hundredfold is about a whole number of cents, and halfway cents.
  for (const char* cents : {"1", "49", "50", "51", "99", "100", "12345", "87757", "9999999999",
                            "53687091199", "0.5", "12345.5"}) {
    const Real48 x = Real48::Parse(cents).value() / 100 - 0.0051_r;
    for (int u = -3; u <= 3; ++u) values.push_back(Step(x, u));
  }
  for (Real48 x : values) {
    const Real48 expected = RoundCentsByTheFormula(x);
    EXPECT_EQ(RoundCents(x).ToBytes(), expected.ToBytes()) << x.ToFixed(12);
    EXPECT_EQ(RoundCents(x).IsOverflow(), expected.IsOverflow()) << x.ToFixed(12);
  }
}

TEST(RoundCents, MatchesItsFormulaOnRandomAmounts) {
  std::mt19937_64 random(31);
  for (int i = 0; i < 300000; ++i) {
    Real48::Bytes b{};
    b[0] = static_cast<std::uint8_t>(110 + random() % 60);  // 2^-19 up to 2^40
    std::uint64_t f = random();
    if (i % 4 == 1) f &= ~((1ULL << (random() % 39)) - 1);  // few low bits: ties
    for (int k = 1; k <= 5; ++k, f >>= 8) b[k] = static_cast<std::uint8_t>(f);
    b[5] &= 0x7FU;
    if (i % 16 == 0) b[5] |= 0x80U;
    const Real48 x = Real48::FromBytes(b);
    ASSERT_EQ(RoundCents(x).ToBytes(), RoundCentsByTheFormula(x).ToBytes()) << x.ToFixed(12);
  }
}

TEST(FormatReal, Table) {
  struct Case {
    const char* value;
    int width, decimals;
    char fill;
    std::string text;
  };
  const Case cases[] = {
      {"1234567.891", 14, 2, ' ', "  1,234,567.89"},
      {"500", 5, 0, ' ', "  500"},
      {"-1234.5", 10, 2, ' ', " -1,234.50"},
      {"123456789.5", 13, 2, ' ', "*************"},
      {"1234.5", 17, 2, '$', "        $1,234.50"},
      {"1234.5", 9, 2, '$', "$1,234.50"},
      {"1234.5", 8, 2, '$', "1,234.50"},  // exactly fills: the "$" is dropped
      {"1234.5", 7, 2, '$', "*******"},
      {"999.999", 8, 2, ' ', "1,000.00"},  // rounded before grouping
      {"-123.45", 7, 2, ' ', "-123.45"},   // no comma after the sign
      {"-123456.5", 11, 2, ' ', "-123,456.50"},
      {"-1000", 6, 0, ' ', "-1,000"},
      {"100", 3, 0, ' ', "100"},
      {"1000000", 9, 0, ' ', "1,000,000"},
      {"12345678901", 14, 0, ' ', "12,345,678,901"},
      {"0", 6, 2, ' ', "  0.00"},
      {"-0.001", 5, 2, ' ', " 0.00"},
      {"0.125", 4, 2, ' ', "0.13"},  // exact tie: half away from zero
      {"8.5", 7, 3, ' ', "  8.500"},
      {"42", 6, 0, '0', "000042"},
      {"1", 30, 0, ' ', std::string(20, ' ') + "1"},  // padding stops at 20
      {"1", 30, 0, '$', std::string(20, ' ') + "$1"},
      {"5", 0, 0, ' ', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatReal(R(c.value), c.width, c.decimals, c.fill), c.text)
        << c.value << " w" << c.width << " d" << c.decimals << " fill '" << c.fill << "'";
  }
}

// The texts of the integer paths against the rule written plainly over the exact
// expansion, at the edges of those paths: the 64-bit product (up to 7 decimals, 1 to 63
// fraction bits) and the 128-bit one, counts of units either side of 10^8 (the one-word
// digits) and of 2^63 (the exact expansion), exact ties at half a unit, negatives that
// round to zero, and widths one short of the text, exactly full and wider.
std::string GroupedExact(Real48 v, int decimals) {
  const std::string fixed = v.ToFixedExact(decimals);
  const std::size_t sign = fixed[0] == '-' ? 1 : 0;
  const std::size_t point = decimals > 0 ? fixed.find('.') : fixed.size();
  std::string grouped = fixed.substr(0, sign);
  for (std::size_t i = sign; i < point; ++i) {
    grouped += fixed[i];
    if (i + 1 < point && (point - i - 1) % 3 == 0) grouped += ',';
  }
  return grouped + fixed.substr(point);
}

std::string PlacedPlainly(const std::string& text, int width, char fill) {
  const int length = static_cast<int>(text.size());
  if (length > width) return std::string(static_cast<std::size_t>(width), '*');
  const bool dollar = fill == '$' && length < width;
  const int pad = std::min(width - length - static_cast<int>(dollar), 20);
  return std::string(static_cast<std::size_t>(pad), fill == '$' ? ' ' : fill) +
         (dollar ? "$" : "") + text;
}

TEST(FormatReal, AgreesWithTheExactExpansionAtThePathEdges) {
  const Real48 two39 = Real48::FromInt(std::int64_t{1} << 39);
  const Real48 values[] = {
      Real48(),
      R("0.125"),  // exact ties at two decimals
      R("-0.125"),
      R("0.375"),
      R("2.5"),  // and at none
      R("-2.5"),
      R("1234.0625"),  // at three
      R("-0.001"),     // negatives that round to zero
      R("-0.004"),
      R("-0.005"),
      R("-0.0049999"),
      R("999999.99"),  // 10^8 - 1 cents
      R("999999.995"),
      R("1000000"),
      R("9999999.995"),
      R("99999999.99"),
      R("-12345678.9"),
      R("274877906944.5"),          // 2^38 + 1/2: one fraction bit
      two39 - Real48(1),            // the largest integer with a fraction bit to spare
      two39,                        // no fraction bits: the wide path
      two39 * Real48(1024),         // an integer beyond 2^40
      Real48(1) / Real48(1 << 24),  // 63 fraction bits
      Real48(1) / Real48(1 << 25),  // 64: the wide path
      R("92233720368547758.07"),    // about 2^63 cents
      R("92233720368547757"),
      R("-1e20"),
      R("1e30"),
      Real48::FromBytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),  // the largest value
  };
  for (const Real48 v : values) {
    for (const int decimals : {0, 1, 2, 3, 7, 8}) {
      ASSERT_EQ(v.ToFixed(decimals), v.ToFixedExact(decimals)) << v.ToFixedExact(20);
      const std::string grouped = GroupedExact(v, decimals);
      const int length = static_cast<int>(grouped.size());
      for (const int width : {length - 1, length, length + 1, length + 25}) {
        for (const char fill : {' ', '$', '0'}) {
          EXPECT_EQ(FormatReal(v, width, decimals, fill), PlacedPlainly(grouped, width, fill))
              << v.ToFixedExact(20) << " w" << width << " d" << decimals << " fill '" << fill
              << "'";
        }
      }
    }
  }
}

// The word of eight digits against printf's: every value below 10^5, a stride through the
// rest, and each side of every power of ten (the lanes' divisions are exact over their
// whole ranges; a run over every value below 10^8 agreed too).
TEST(DigitText, EightDigitsIsTheZeroPaddedText) {
  auto expect_text = [](std::uint32_t value) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08u", value);
    const std::uint64_t word = EightDigits(value);
    ASSERT_EQ(std::string(reinterpret_cast<const char*>(&word), 8), expected);
  };
  for (std::uint32_t v = 0; v < 100000; ++v) expect_text(v);
  for (std::uint32_t v = 100000; v < EightDigitsLimit; v += 9973) expect_text(v);
  for (std::uint32_t p = 10; p < EightDigitsLimit; p *= 10) {
    expect_text(p - 1);
    expect_text(p);
  }
  expect_text(EightDigitsLimit - 1);
}

// Money's one-word text against the general one, for every count of cents that changes
// its length: the first thousand (zero, "0.0x", "0.xx", "x.xx") and each side of every
// power of ten up to the last count below 10^8, signed and not, grouped and not.
TEST(DigitText, CentsTextIsTheUnitsTextOfTwoDecimals) {
  std::vector<std::uint32_t> counts;
  for (std::uint32_t c = 0; c < 1000; ++c) counts.push_back(c);
  for (std::uint32_t p = 1000; p < EightDigitsLimit; p *= 10)
    counts.insert(counts.end(), {p - 1, p, p + 1, 2 * p + 345});
  counts.push_back(EightDigitsLimit - 1);
  for (const std::uint32_t cents : counts) {
    for (const bool minus : {false, true}) {
      for (const bool grouped : {false, true}) {
        const UnitsText general(cents, 2, minus, grouped);
        const CentsText fast(cents, minus, grouped);
        char expected[64];
        char text[64];
        const std::string want(expected, general.Write(expected));
        ASSERT_EQ(std::string(text, fast.Write(text)), want) << cents << minus << grouped;
        ASSERT_EQ(fast.Length(), general.Length()) << want;
      }
    }
  }
}

TEST(FormatReal, OverflowedValueIsAsterisks) {
  const Real48 over = R("1e38") * 10;
  ASSERT_TRUE(over.IsOverflow());
  EXPECT_EQ(FormatReal(over, 12, 2, ' '), "************");
}

TEST(ParseInteger, Table) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"1,200", 1200},
      {"", 0},
      {"   ", 0},
      {",", 0},
      {"12a", -1},
      {"a", -1},
      {"-5", -5},
      {"+7", 7},
      {" 1 2 ", 12},
      {"007", 7},
      {"-", -1},
      {"+", -1},
      {"+-5", -1},
      {"1.5", -1},
      {"2147483647", 2147483647},
      {"2147483648", -1},
      {"-2147483648", -2147483647 - 1},
      {"-2147483649", -1},
      {"99999999999999999999999", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseInteger(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ParseReal, Table) {
  struct Case {
    const char* text;
    const char* value;
  };
  const Case cases[] = {
      {".5", "0.5"},
      {"1 2 3", "1.203"},  // the first blank after a digit is the point, later ones zeros
      {"abc", "0"},
      {"  12", "12"},  // leading blanks are zeros, not the point
      {"12 5", "12.5"},
      {"12 ", "12"},  // "12." converts
      {"1,250.00", "1250"},
      {"1,,250", "1250"},  // the character moving into a removed comma's place is scanned
      {"6.5   ", "6.5"},
      {"1 . 5", "10.05"},  // a point in the text: every blank is a zero
      {" .5", "0.5"},
      {"-3.25", "-3.25"},
      {"    ", "0"},
      {"", "0"},
      {"1.2.3", "0"},
      {"1e99", "0"},  // beyond the range of the format
      {"99999999.99", "99999999.99"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseReal(c.text), R(c.value)) << '"' << c.text << '"';
  }
}

TEST(TrimmedLength, Table) {
  const std::string long_text = std::string(78, 'x') + "     yy";  // "yy" past column 80
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {
      {"", 0},
      {"    ", 0},
      {"abc  ", 3},
      {"  a", 3},
      {"a b ", 3},
      {long_text, 78},
      {std::string(100, 'z'), 80},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TrimmedLength(c.text), c.length) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace orv
