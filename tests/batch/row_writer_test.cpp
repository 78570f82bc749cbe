// Rows written in large blocks: the pointer writers give the texts of the string
// conversions, and rows come out whole and in order across many blocks.
#include "batch/row_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "loan/calendar.h"
#include "loan/number_text.h"

namespace orv {
namespace {

std::string Printed(const char* format, unsigned a, unsigned b = 0, unsigned c = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b, c);
  return text;
}

TEST(RowWriter, RowsOfEveryKindOfFieldAcrossManyBlocks) {
  const Real48 overflowed = Real48::Parse("1e38").value() * Real48(10);
  const Real48 specials[] = {Real48::Parse("-0.004").value(), Real48::Parse("1e20").value(),
                             overflowed, Real48::Parse("-99999999.99").value()};
  std::ostringstream out;
  std::string expected;
  RowWriter row(out);
  for (unsigned k = 1; k <= 20000; ++k) {
    // k / 8 puts exact ties at half a cent among the amounts.
    const Real48 v = k % 7 == 0 ? specials[k / 7 % 4] : Real48::FromInt(k * 997) / Real48(8);
    const unsigned year = 1900 + k % 256, month = k % 120, day = k % 150;
    row.Digits(k, 6).Char(',').IsoDate(year, month, day).Text(", ").Fixed(v, 2);
    row.Shown(v, 15, 2).Shown(Real48::FromInt(k), 5, 0).Char(' ');
    row.ShownDate(year, month % 12 + 1, day).Char('\n').EndRow();
    expected += Printed("%06u,", k) + Printed("%04u-%02u-%02u", year, month, day) + ", " +
                v.ToFixed(2) + FormatReal(v, 15, 2, ' ') +
                FormatReal(Real48::FromInt(k), 5, 0, ' ') + " " +
                std::string(MonthNames[month % 12 + 1]) + Printed(" %2u, %04u", day, year) + "\n";
  }
  row.Flush();
  ASSERT_GT(expected.size(), 10 * RowWriter::BlockSize);
  EXPECT_EQ(out.str(), expected);
}

// The inline money, count and date paths against the general writers they stand in for
// (the dates in runs of one month, as the kept "YYYY-MM-" serves them). Money: zero,
// ties at half a cent, negatives that round to zero, each side of a million (10^8 cents,
// the one-word limit), an overflowed value, and widths short of the text, exactly full,
// the widest the inline path takes and one more.
TEST(RowWriter, InlinePathsWriteTheGeneralText) {
  const Real48 overflowed = Real48::Parse("1e38").value() * Real48(10);
  std::vector<Real48> values = {Real48(), overflowed};
  for (const char* text : {"0.005", "-0.005", "0.125", "-0.125", "-0.004", "-0.0049999", "0.01",
                           "9.995", "999.99", "1000", "-1234.565", "999999.99", "999999.995",
                           "-999999.99", "-999999.995", "1000000", "12345678.9", "1e20"})
    values.push_back(Real48::Parse(text).value());
  for (const Real48 v : values) {
    const std::string fixed = v.ToFixed(2);
    for (const int width : {5, 10, 11, 12, 15, 16, 17}) {
      std::ostringstream out;
      RowWriter row(out);
      row.Cents(v).Char('|').ShownCents(v, width);
      row.Flush();
      EXPECT_EQ(out.str(), fixed + "|" + FormatReal(v, width, 2, ' ')) << fixed << " w" << width;
    }
  }
  std::ostringstream dates;
  std::string expected_dates;
  RowWriter date_row(dates);
  for (const auto& [year, month] :
       {std::pair{1999, 12}, {1999, 12}, {9999, 99}, {10000, 1}, {2000, 100}, {2000, -1}}) {
    for (const int day : {1, 0, 31, 99, 100, 150, -1, 5}) {  // in one month, as rows are
      date_row.IsoDate(year, month, day).Char(' ');
      char text[IsoDateRoom];
      expected_dates.append(text, WriteIsoDate(text, year, month, day)).push_back(' ');
    }
  }
  date_row.Flush();
  EXPECT_EQ(dates.str(), expected_dates);
  CountText count;
  for (std::uint32_t k = 1; k <= 1000001; ++k) {  // every carry up to seven nines
    count.Next();
    char expected[32];
    char text[32];
    const std::string want(expected, WriteDigits(expected, k));
    ASSERT_EQ(std::string(text, count.Write(text)), want);
    const bool edge = k % 1000 <= 1 || k % 1000 == 999 || k < 20;
    for (const int width : {3, 4, 5, 6, 7, 8, 16, 17}) {
      if (width != 5 && !edge) continue;
      std::ostringstream shown;
      RowWriter row(shown);
      row.ShownCount(count, static_cast<int>(k), width).Flush();
      ASSERT_EQ(shown.str(), FormatReal(Real48::FromInt(k), width, 0, ' ')) << k << " w" << width;
    }
  }
  for (std::uint32_t power = 1; power <= 1000000000; power *= 10) {
    for (const std::uint32_t value : {power - 1, power, power + 1}) {
      for (const int digits : {-1, 0, 1, 2, 4, 7, 8, 9, 10}) {
        char expected[32];
        char text[32];
        const std::string want(expected, WriteLongDigits(expected, value, digits));
        EXPECT_EQ(std::string(text, WriteDigits(text, value, digits)), want) << digits;
      }
    }
  }
}

}  // namespace
}  // namespace orv
