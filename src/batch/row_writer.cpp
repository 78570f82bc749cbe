#include "batch/row_writer.h"

namespace orv {

char* WriteIsoDate(char* out, int fullYear, int month, int day) {
  if (fullYear <= 9999 && month <= 99 && day <= 99) {  // all from one word: "YYYYMMDD"
    const auto digits =
        EightDigits(static_cast<std::uint32_t>(fullYear * 10000 + month * 100 + day));
    char* p = PutDigits(out, digits, 4);
    *p++ = '-';
    p = PutDigits(p, digits >> 32, 2);
    *p++ = '-';
    return PutDigits(p, digits >> 48, 2);
  }
  char* p = WriteDigits(out, static_cast<unsigned>(fullYear), 4);
  *p++ = '-';
  p = WriteDigits(p, static_cast<unsigned>(month), 2);
  *p++ = '-';
  return WriteDigits(p, static_cast<unsigned>(day), 2);
}

RowWriter::RowWriter(std::ostream& out)
    : out_(out), block_(std::make_unique_for_overwrite<char[]>(BlockSize)), at_(block_.get()) {}

void RowWriter::Flush() {
  out_.write(block_.get(), at_ - block_.get());
  at_ = block_.get();
}

}  // namespace orv
