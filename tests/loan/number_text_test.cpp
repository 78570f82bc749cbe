// Money rounding and the number texts of fields, screens and reports, case by case.
#include "loan/number_text.h"

#include <gtest/gtest.h>

#include <string>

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
