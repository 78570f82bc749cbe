#include "loan/digit_text.h"

namespace orv {

namespace {

// Writes the lowest `count` digits of `value` so that they end at `end`, zeros in front,
// takes them off `value`, and returns where they begin.
char* TakeDigitsBefore(char* end, std::uint64_t& value, int count) {
  for (; count >= 2; count -= 2) {
    end -= 2;
    std::memcpy(end, &DigitPairs[2 * (value % 100)], 2);
    value /= 100;
  }
  if (count == 1) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

}  // namespace

char* WriteLongDigits(char* out, std::uint32_t value, int digits) {
  const int count = std::max({DigitCount(value), digits, 1});  // a zero is "0"
  if (value < EightDigitsLimit && count <= 8)
    return PutDigits(out, EightDigits(value) >> (8 * (8 - count)), count);
  std::uint64_t rest = value;
  TakeDigitsBefore(out + count, rest, count);
  return out + count;
}

// The decimals, the point, the integer digits in their groups, the sign.
char* UnitsText::WriteLongBefore(char* end, std::uint64_t units, int decimals, int integer,
                                 int commas, bool minus) {
  char* p = end;
  if (decimals > 0) {
    p = TakeDigitsBefore(p, units, decimals);
    *--p = '.';
  }
  for (; commas > 0; --commas, integer -= 3) {
    p = TakeDigitsBefore(p, units, 3);
    *--p = ',';
  }
  p = TakeDigitsBefore(p, units, integer);
  if (minus) *--p = '-';
  return end;
}

}  // namespace orv
