// The pieces every printed report is made of: blanks, money and count columns, plain
// integers, line ends and form feeds, today's date, and the writes of whole lines to the
// printer channel. The schedule and the comparison reports share them.
#pragma once

#include <string>
#include <string_view>

#include "loan/real48.h"

namespace orv {

constexpr std::string_view LineEnd = "\r\n";
constexpr std::string_view FormFeed = "\f";

std::string Blanks(int n);
// A money column: 2 decimals, grouped by commas, right-aligned in `width` (asterisks
// when it does not fit).
std::string Money(Real48 v, int width);
// Money in 17 columns with "$" just before the first digit.
std::string DollarMoney(Real48 v);
// An integer with its thousands grouped by commas, right-aligned in `width`.
std::string Count(long n, int width);
// A plain integer right-aligned in `width`, without separators.
std::string PlainInt(long n, int width);

// Today's date as the reports print it ("MAR 21, 1989"): from SOURCE_DATE_EPOCH when it
// is set, otherwise from the clock.
std::string ReportDate();

// Hands a line and its line end to the printer channel.
void PrintLine(std::string_view text = {});
// n empty lines.
void PrintEmptyLines(int n);

}  // namespace orv
