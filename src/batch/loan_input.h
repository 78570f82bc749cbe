// The rows of a stream of loans: CSV with a header row naming the columns, or JSON Lines
// whose objects use the same names. One row is one line, read as it arrives, so a long
// input streams through in constant memory; a row that cannot be read becomes a row with
// a fault (the run goes on), while an input without a usable header is refused whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// Lines of a file descriptor or of bytes in memory, without their line ends ("\n" or
// "\r\n"). A line longer than MaxRowBytes is not kept: it is reported as too long and
// skipped to its end.
class LineReader {
 public:
  static constexpr std::size_t MaxRowBytes = 8192;

  explicit LineReader(int fd);
  explicit LineReader(std::string_view bytes);

  enum class Got { Line, TooLong, End, Failed };
  // The next line; it stays valid until the next call. Failed: errno in Error().
  Got Next(std::string_view& line);
  // Whether the next call can answer without waiting for more input.
  bool LineBuffered() const;
  // The next byte of the input without taking it (-1 at the end or on a failure).
  int PeekByte();
  // Takes `prefix` when the input starts with it (a byte-order mark); says whether it did.
  bool SkipPrefix(std::string_view prefix);
  int Error() const { return error_; }

 private:
  bool Fill();  // reads more at the end of the buffer; false at the end or on a failure

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t begin_ = 0, end_ = 0;
  bool ended_ = false;
  int error_ = 0;
};

enum class InputFormat { Detect, Csv, JsonLines };

// A column's text in one row; `given` false when the row leaves it to the default (an
// empty CSV field, a missing or null JSON member).
struct InputField {
  std::string text;
  bool given = false;
};

struct InputRow {
  // The number results name the row by: its place among the rows (1 for the first row
  // after the header), or the value of its `row` column when the input has one.
  std::int64_t number = 0;
  std::vector<InputField> fields;  // one for each of the reader's column names
  std::string fault;               // why the row cannot be used; "" when it can
  std::string faultColumn;         // the column of the fault; "" for the whole row
};

// Reads rows whose columns are the given names (the options of a command). The column
// named `row`, when the input has one, gives each row's number instead of its place, so
// rows split over several runs keep their numbers.
class LoanInput {
 public:
  LoanInput(LineReader& lines, InputFormat format, std::vector<std::string> names);

  // Settles the format and reads the CSV header: "" or the text that refuses the input
  // (it cannot be read, it has no header, the header names an unknown column).
  std::string Start();
  // The next row; false at the end of the input. Failed(): the input could not be read.
  bool Next(InputRow& row);
  bool Failed() const { return failed_; }
  int Error() const { return lines_.Error(); }
  InputFormat Format() const { return format_; }
  bool RowBuffered() const { return lines_.LineBuffered(); }

 private:
  void ReadCsvRow(std::string_view line, InputRow& row);
  void ReadJsonRow(std::string_view line, InputRow& row);
  void SetNumber(InputRow& row, std::int64_t place);

  LineReader& lines_;
  InputFormat format_;
  std::vector<std::string> names_;
  std::vector<int> columnOf_;  // CSV: the name index of each header column, -1 for `row`
  std::int64_t rows_ = 0;
  bool failed_ = false;
  std::vector<std::string> scratch_;  // CSV fields of the current line
  std::string rowText_;               // the `row` value of the current row
};

// The fields of one CSV line: separated by ",", a field in double quotes may hold commas
// and "" for a quote. "" or the fault, with the index of the field it is in.
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields,
                         std::size_t& faultField);

}  // namespace orv
