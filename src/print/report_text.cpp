/*
 * Builds report columns as strings and passes finished lines to PrintBytes, which drops them once
 * the job has failed or stopped.
 */
#include "print/report_text.h"

#include "kit/console.h"
#include "loan/calendar.h"
#include "loan/number_text.h"
#include "print/printer_channel.h"

namespace orv {

std::string Blanks(int n) {
  // A negative n gives no blanks; cast directly, it would become a huge size.
  return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' ');
}

std::string Money(Real48 v, int width) {
  return FormatReal(v, width, 2, ' ');
}

std::string DollarMoney(Real48 v) {
  return FormatReal(v, 17, 2, '$');
}

std::string Count(long n, int width) {
  // The count is narrowed to 32 bits before conversion.
  return FormatReal(Real48(static_cast<std::int32_t>(n)), width, 0, ' ');
}

std::string PlainInt(long n, int width) {
  std::string digits = std::to_string(n);
  // Digits are never cut: 12345 in width 3 prints all five.
  return Blanks(width - static_cast<int>(digits.size())) + digits;
}

std::string ReportDate() {
  kit::ClockTime today = kit::Now();
  return DateText(today.year, today.month, today.day);
}

void PrintLine(std::string_view text) {
  std::string line;
  line.reserve(text.size() + LineEnd.size());
  line.append(text).append(LineEnd);
  PrintBytes(line);
}

void PrintEmptyLines(int n) {
  for (int i = 0; i < n; ++i) PrintBytes(LineEnd);
}

}  // namespace orv
