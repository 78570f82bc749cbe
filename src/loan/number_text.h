// Number text: the one money rounding rule, and the conversions between Real48 values and
// the texts of entry fields, screens and reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "loan/digit_text.h"
#include "loan/real48.h"

namespace orv {

// Int((x + 0.0051) * 100) / 100, one Real48 operation at a time: carries an amount up to
// the next cent when its part below the cent is 0.0049 or more.
Real48 RoundCents(Real48 x);

// The value with `decimals` digits after the point, grouped by "," in threes, right-aligned
// in `width` with `fill` (a "$" fill puts "$" before the text and pads with blanks). Padding
// is at most 20 characters. A text too long for the width becomes `width` asterisks, as
// does an overflowed value.
std::string FormatReal(Real48 v, int width, int decimals, char fill);
// The same text appended to `out`, for rows built in one buffer.
void AppendFormatReal(std::string& out, Real48 v, int width, int decimals, char fill);
// The same text written at `out`, which has room for `width` + DigitSlack characters (the
// text is never wider than `width`; the characters after it may be overwritten); returns
// the end.
char* WriteFormatReal(char* out, Real48 v, int width, int decimals, char fill);

// A signed decimal integer after removing "," and blanks; an empty text is 0. -1 when the
// rest is not an integer or does not fit in 32 bits.
std::int32_t ParseInteger(std::string_view text);

// The value of an entry field: the first blank after a typed digit becomes the point when
// there is none, other blanks become zeros, "," is dropped. 0 when that is not a number
// (or is beyond the range of Real48).
Real48 ParseReal(std::string_view text);

// The length without trailing blanks, counting only the first 80 characters.
int TrimmedLength(std::string_view text);

}  // namespace orv
