// Rows of text written to a stream in large blocks: each row goes straight into the block
// with pointer writes, and the block goes to the stream only when another row might not
// fit. The schedule writers build every row of their CSV, text and JSON with it.
#pragma once

#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

#include "loan/calendar.h"
#include "loan/digit_text.h"
#include "loan/number_text.h"
#include "loan/real48.h"

namespace orv {

// Year, month and day (each 0 or more) as YYYY-MM-DD at `out`, which has room for
// IsoDateRoom characters (some after the text may be overwritten); returns the end.
// The rows' dates, with four-digit years and months and days below 100, are one
// EightDigits word "YYYYMMDD" with a "-" put after its fourth and sixth digits: two stores.
constexpr int IsoDateRoom = 40;
char* WriteWideIsoDate(char* out, int fullYear, int month, int day);
inline char* WriteIsoDate(char* out, int fullYear, int month, int day) {
  if (fullYear > 9999 || month > 99 || day > 99) return WriteWideIsoDate(out, fullYear, month, day);
  const std::uint64_t digits =
      EightDigits(static_cast<std::uint32_t>(fullYear * 10000 + month * 100 + day));
  constexpr std::uint64_t kDash = '-';
  const std::uint64_t head =
      (digits & 0xFFFFFFFFULL) | kDash << 32 | (digits >> 32 & 0xFFFF) << 40 | kDash << 56;
  std::memcpy(out, &head, sizeof head);  // "YYYY-MM-"
  const auto day_digits = static_cast<std::uint16_t>(digits >> 48);
  std::memcpy(out + sizeof head, &day_digits, sizeof day_digits);
  return out + sizeof head + sizeof day_digits;
}

class RowWriter {
 public:
  // Room for any one row: the longest, a JSON row of four amounts that each take the exact
  // path (43 characters at most), is under 300.
  static constexpr std::size_t RowRoom = 1024;
  // Small enough that its pages, each a page fault when first written, stay few (the
  // 2,600-payment CSV takes 11 fewer faults than with 64 KiB), large enough that a whole
  // schedule goes in a few writes.
  static constexpr std::size_t BlockSize = 16 * 1024;

  explicit RowWriter(std::ostream& out);
  RowWriter(const RowWriter&) = delete;
  RowWriter& operator=(const RowWriter&) = delete;

  RowWriter& Char(char c) {
    *at_++ = c;
    return *this;
  }
  RowWriter& Text(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
    return *this;
  }
  // A count with at least `digits` digits, zeros in front.
  RowWriter& Digits(unsigned value, int digits = 1) {
    at_ = WriteDigits(at_, value, digits);
    return *this;
  }
  // The payment number held by a stepped count.
  RowWriter& Count(const CountText& count) {
    at_ = count.Write(at_);
    return *this;
  }
  // Shown(k, width, 0) for `count` holding k, inline for k below a million: its digits,
  // with a "," before the last three when there are more, right-aligned.
  RowWriter& ShownCount(const CountText& count, int k, int width) {
    const std::string_view digits = count.Digits();
    const int n = static_cast<int>(digits.size());
    const int length = n + static_cast<int>(n > 3);
    if (n > 6 || length > width || width > kBlanksWidth) [[unlikely]]
      return Shown(k, width, 0);
    std::memcpy(at_, kBlanks, kBlanksWidth);
    char* p = at_ + width - length;
    std::memcpy(p, digits.data(), 8);
    if (n > 3) {
      p += n - 3;
      *p++ = ',';
      std::memcpy(p, digits.data() + n - 3, 8);
    }
    at_ = p + std::min(n, 3);
    return *this;
  }
  // The rows of a schedule keep their month for several rows: "YYYY-MM-" is kept from the
  // last date of WriteIsoDate's one-word path (where it does not depend on the day), and
  // a date in the same year and month takes it and its day's two digits.
  RowWriter& IsoDate(int fullYear, int month, int day) {
    if (fullYear != headYear_ || month != headMonth_ || static_cast<unsigned>(day) > 99)
      return NewIsoMonth(fullYear, month, day);
    std::memcpy(at_, &head_, sizeof head_);
    std::memcpy(at_ + sizeof head_, &DigitPairs[2 * static_cast<unsigned>(day)], 2);
    at_ += sizeof head_ + 2;
    return *this;
  }
  // "JAN  1, 1989", as the screens write a date.
  RowWriter& ShownDate(int fullYear, int month, int day) {
    at_ = WriteDateText(at_, fullYear, month, day);
    return *this;
  }
  // As ToFixed, for decimals of at most Real48::MaxFixedDecimals.
  RowWriter& Fixed(Real48 v, int decimals) {
    at_ = v.WriteFixed(at_, decimals);
    return *this;
  }
  // As FormatReal with blanks in front, for widths of at most 64.
  RowWriter& Shown(Real48 v, int width, int decimals) {
    at_ = WriteFormatReal(at_, v, width, decimals, ' ');
    return *this;
  }
  // Fixed(v, 2) and Shown(v, width, 2), inline for money under a million: the units are
  // the ones those take, and CentsText writes their text; the rest goes to them.
  [[gnu::always_inline]] RowWriter& Cents(Real48 v) {
    const std::uint64_t units = v.NarrowFixedUnits(2);  // NoFixedUnits is above the limit
    if (units >= EightDigitsLimit) [[unlikely]]
      return Fixed(v, 2);
    at_ = CentsText(static_cast<std::uint32_t>(units), v.IsNegative() && units != 0, false)
              .Write(at_);
    return *this;
  }
  RowWriter& ShownCents(Real48 v, int width) {
    const std::uint64_t units = v.NarrowFixedUnits(2);
    if (units >= EightDigitsLimit || width > kBlanksWidth) [[unlikely]]
      return Shown(v, width, 2);
    const CentsText text(static_cast<std::uint32_t>(units), v.IsNegative() && units != 0, true);
    if (text.Length() > width) [[unlikely]]
      return Shown(v, width, 2);  // asterisks
    std::memcpy(at_, kBlanks, kBlanksWidth);
    at_ = text.Write(at_ + width - text.Length());
    return *this;
  }

  // Ends a row: the block goes to the stream when another row might not fit in it.
  void EndRow() {
    if (static_cast<std::size_t>(block_.get() + BlockSize - at_) < RowRoom) Flush();
  }
  // Writes the rows held to the stream; the writer's last call.
  void Flush();

 private:
  RowWriter& NewIsoMonth(int fullYear, int month, int day);

  static constexpr int kBlanksWidth = 16;
  static constexpr char kBlanks[kBlanksWidth + 1] = "                ";

  std::ostream& out_;
  std::unique_ptr<char[]> block_;
  char* at_;
  int headYear_ = -1;  // none yet
  int headMonth_ = -1;
  std::uint64_t head_ = 0;
};

}  // namespace orv
