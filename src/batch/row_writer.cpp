/*
 * The slower paths of the row writer: dates too wide for one word, the first date of a month,
 * whose prefix later dates copy, and emptying the block.
 */
#include "batch/row_writer.h"

namespace orv {

char* WriteWideIsoDate(char* out, int fullYear, int month, int day) {
  char* p = WriteDigits(out, static_cast<unsigned>(fullYear), 4);
  *p++ = '-';
  p = WriteDigits(p, static_cast<unsigned>(month), 2);
  *p++ = '-';
  return WriteDigits(p, static_cast<unsigned>(day), 2);
}

RowWriter::RowWriter(std::ostream& out)
    : out_(out), block_(std::make_unique_for_overwrite<char[]>(BlockSize)), at_(block_.get()) {}

RowWriter& RowWriter::NewIsoMonth(int fullYear, int month, int day) {
  char* const date = at_;
  at_ = WriteIsoDate(at_, fullYear, month, day);
  const auto within = [](int value, int top) { return value >= 0 && value <= top; };
  // A year of 12024 would put "12024-01" in the eight bytes kept, so such dates leave the previous
  // month's prefix in place.
  if (within(fullYear, 9999) && within(month, 99) && within(day, 99)) {
    std::memcpy(&head_, date, sizeof head_);
    headYear_ = fullYear;
    headMonth_ = month;
  }
  return *this;
}

void RowWriter::Flush() {
  // The kept month survives this, since head_ is a copy outside the block.
  out_.write(block_.get(), at_ - block_.get());
  at_ = block_.get();
}

}  // namespace orv
