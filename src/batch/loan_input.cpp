/*
 * Splits a byte stream into lines and turns each into a row of named fields, from CSV or from one
 * JSON object a line. LineReader keeps a fixed buffer and hands out views into it.
 * LoanInput::Start must run before Next: it settles the format and, for CSV, maps each header
 * field to a column. Next then resets the caller's row, fills it through the CSV or the JSON
 * reader and gives it a number. A bad row is returned with its fault and the reading goes on,
 * while a read error ends it.
 */
#include "batch/loan_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "batch/utf8.h"

namespace orv {

namespace {
constexpr std::size_t ReadSize = 65536;

// The first line end in bytes..bytes + length; an empty input (whose buffer may have no
// storage at all) has none.
const void* FindLineEnd(const char* bytes, std::size_t length) {
  return length == 0 ? nullptr : std::memchr(bytes, '\n', length);
}
}  // namespace

// The buffer holds the longest allowed part line and still has room for a full read. Without that
// room a read of 0 bytes would look like the end of the input.
LineReader::LineReader(int fd) : fd_(fd), buffer_(ReadSize + MaxRowBytes) {}

// The bytes are copied and the input is marked as ended, so no descriptor is ever read.
LineReader::LineReader(std::string_view bytes)
    : buffer_(bytes.begin(), bytes.end()), end_(bytes.size()), ended_(true) {}

// Moving the kept bytes invalidates the views Next gave out earlier. False means the end or an
// error, and `error_` tells which.
bool LineReader::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {  // keep the part line at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t room = std::min(ReadSize, buffer_.size() - end_);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data() + end_, room);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error_ = errno;
    ended_ = true;
    return false;
  }
}

// Looks only at what is already in the buffer and never reads, so it cannot block. Once the input
// has ended, a last part without a line end counts as a line.
bool LineReader::LineBuffered() const {
  return FindLineEnd(buffer_.data() + begin_, end_ - begin_) != nullptr ||
         (ended_ && begin_ < end_);
}

int LineReader::PeekByte() {
  while (begin_ == end_)
    if (!Fill()) return -1;
  // The cast keeps byte 0xFF at 255, apart from the -1 that means no byte.
  return static_cast<unsigned char>(buffer_[begin_]);
}

bool LineReader::SkipPrefix(std::string_view prefix) {
  while (end_ - begin_ < prefix.size())
    if (!Fill()) break;
  // When the input is shorter than the prefix the comparison fails, and nothing is consumed.
  if (std::string_view(buffer_.data() + begin_, end_ - begin_).substr(0, prefix.size()) != prefix)
    return false;
  begin_ += prefix.size();
  return true;
}

// `line` points into the buffer and holds only until the next call that reads.
LineReader::Got LineReader::Next(std::string_view& line) {
  bool tooLong = false;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const void* newline = FindLineEnd(start, end_ - begin_);
    if (newline != nullptr || (ended_ && begin_ < end_)) {
      const std::size_t length =
          newline != nullptr ? static_cast<const char*>(newline) - start : end_ - begin_;
      // The position moves past the line before its length is judged, so a line that is too long
      // is skipped and the next call starts on a fresh one.
      begin_ += length + (newline != nullptr ? 1 : 0);
      // `tooLong` also covers the tail of a line whose beginning was dropped, which would
      // otherwise pass for a row of its own. The length still includes a carriage return.
      if (tooLong || length > MaxRowBytes) return Got::TooLong;
      line = std::string_view(start, length);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      return Got::Line;
    }
    if (end_ - begin_ > MaxRowBytes) {  // drop what is kept of a line already too long
      tooLong = true;
      begin_ = end_;
    }
    if (!Fill()) {
      if (error_ != 0) return Got::Failed;
      // Fill has just set `ended_`, so the next turn takes the remaining bytes as a line.
      if (begin_ < end_) continue;  // the last line has no line end
      return tooLong ? Got::TooLong : Got::End;
    }
  }
}

// The line a,"b,""c""", gives three fields: a, then b,"c" and then an empty one after the last
// comma. An empty line gives one empty field. `faultField` is set only when a fault is returned.
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields,
                         std::size_t& faultField) {
  fields.clear();
  std::size_t i = 0;
  for (;;) {
    std::string& field = fields.emplace_back();
    if (i < line.size() && line[i] == '"') {
      // A quoted field ends at a lone quote; "" stands for one quote.
      for (++i;; ++i) {
        if (i >= line.size()) {
          faultField = fields.size() - 1;
          return "a quoted field is not closed";
        }
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            ++i;
          } else {
            ++i;
            break;
          }
        }
        field.push_back(line[i]);
      }
    }
    const std::size_t comma = line.find(',', i);
    const std::size_t stop = comma == std::string_view::npos ? line.size() : comma;
    field.append(line.substr(i, stop - i));  // text after a closing quote is kept as it is
    if (comma == std::string_view::npos) return "";
    i = comma + 1;
  }
}

LoanInput::LoanInput(LineReader& lines, InputFormat format, std::vector<std::string> names)
    : lines_(lines), format_(format), names_(std::move(names)) {}

namespace {

// This name is reserved for the caller's own row numbers and is matched apart from the command's
// columns.
constexpr std::string_view RowColumn = "row";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A column name as the header gives it: blanks around it dropped, and a "-" read as "_"
// (per-year names the option --per-year as well as per_year does).
std::string ColumnName(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  std::string name(text);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

int NameIndex(const std::vector<std::string>& names, std::string_view name) {
  const auto found = std::find(names.begin(), names.end(), name);
  // Unknown is -2 because -1 stands for the row column in `columnOf_`.
  return found == names.end() ? -2 : static_cast<int>(found - names.begin());
}

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

// Whether `text` is a number of a row: 1 to 18 digits, not all zeros.
bool IsRowNumber(std::string_view text, std::int64_t& number) {
  // Eighteen digits always fit in 64 bits, so the sum below cannot overflow. Leading zeros are
  // accepted: 007 is 7.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != text.npos)
    return false;
  number = 0;
  for (char c : text) number = number * 10 + (c - '0');
  return number > 0;
}

}  // namespace

std::string LoanInput::Start() {
  lines_.SkipPrefix(ByteOrderMark);  // some editors begin a UTF-8 file with one
  // Peeking leaves the byte in place, so the first line is still whole for the reader that
  // follows.
  const int first = lines_.PeekByte();
  if (first < 0 && lines_.Error() != 0) {
    failed_ = true;
    return std::string("cannot be read: ") + std::strerror(lines_.Error());
  }
  if (format_ == InputFormat::Detect)
    format_ = first == '{' ? InputFormat::JsonLines : InputFormat::Csv;
  if (format_ == InputFormat::JsonLines) return "";

  std::string_view header;
  LineReader::Got got;
  while ((got = lines_.Next(header)) == LineReader::Got::Line && header.empty()) {
  }
  if (got == LineReader::Got::Failed) {
    failed_ = true;
    return std::string("cannot be read: ") + std::strerror(lines_.Error());
  }
  if (got == LineReader::Got::End) return "no header row naming the columns";
  if (got == LineReader::Got::TooLong)
    return "the header row is longer than " + std::to_string(LineReader::MaxRowBytes) + " bytes";
  if (!IsUtf8(header)) return "the header row is not UTF-8";
  std::size_t faultField = 0;
  if (std::string fault = SplitCsvLine(header, scratch_, faultField); !fault.empty())
    return "the header row: " + fault;
  for (const std::string& text : scratch_) {
    const std::string name = ColumnName(text);
    const int index = name == RowColumn ? -1 : NameIndex(names_, name);
    if (index == -2)
      return "unknown column '" + name + "' (the columns: " + NameList(names_) + ", row)";
    // Comparing indexes rather than texts also catches per-year beside per_year, and a second row
    // column through its -1.
    if (std::find(columnOf_.begin(), columnOf_.end(), index) != columnOf_.end())
      return "column '" + name + "' is named twice";
    // Entry i tells which column field i of a line belongs to. Columns the header leaves out are
    // simply never given.
    columnOf_.push_back(index);
  }
  return "";
}

// The third row with the row text 12 is numbered 12. With the text 0 it keeps its place, 3, and
// gets a fault. A row already at fault keeps its place too.
void LoanInput::SetNumber(InputRow& row, std::int64_t place) {
  row.number = place;
  if (rowText_.empty() || !row.fault.empty()) return;
  if (!IsRowNumber(rowText_, row.number)) {
    // IsRowNumber may have overwritten the number with 0 before refusing it.
    row.number = place;
    row.fault = "not a row number";
    row.faultColumn = RowColumn;
  }
}

bool LoanInput::Next(InputRow& row) {
  std::string_view line;
  for (;;) {
    const LineReader::Got got = lines_.Next(line);
    if (got == LineReader::Got::Failed) failed_ = true;
    if (got == LineReader::Got::End || got == LineReader::Got::Failed) return false;
    if (got == LineReader::Got::Line && line.empty()) continue;  // empty lines are skipped
    // The caller may pass the same row again, so all that an earlier line left is cleared first,
    // including the row text kept in this object.
    row.fields.resize(names_.size());
    for (InputField& f : row.fields) {
      f.text.clear();
      f.given = false;
    }
    row.fault.clear();
    row.faultColumn.clear();
    rowText_.clear();
    if (got == LineReader::Got::TooLong)
      row.fault = "longer than " + std::to_string(LineReader::MaxRowBytes) + " bytes";
    else if (format_ == InputFormat::JsonLines)
      ReadJsonRow(line, row);
    else
      ReadCsvRow(line, row);
    // Faulty and overlong rows take a place as well; empty lines and the CSV header do not.
    SetNumber(row, ++rows_);
    if (!row.fault.empty()) {  // a row with a fault is reported, never computed
      for (InputField& f : row.fields) {
        f.text.clear();
        f.given = false;
      }
    }
    // True means a row was delivered, with or without a fault, so callers must look at `fault`.
    return true;
  }
}

void LoanInput::ReadCsvRow(std::string_view line, InputRow& row) {
  std::size_t faultField = 0;
  std::string fault = SplitCsvLine(line, scratch_, faultField);
  // A wrong number of fields cannot be blamed on one column, so none is named. Past this test each
  // field has its entry in `columnOf_`.
  if (fault.empty() && scratch_.size() != columnOf_.size()) {
    row.fault = std::to_string(scratch_.size()) + (scratch_.size() == 1 ? " field" : " fields") +
                ", the header names " + std::to_string(columnOf_.size());
    return;
  }
  if (fault.empty()) {
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
      if (!IsUtf8(scratch_[i])) {
        fault = "not UTF-8";
        faultField = i;
        break;
      }
    }
  }
  if (!fault.empty()) {
    row.fault = fault;
    // An unclosed quote can stand in a field beyond those the header names, so the index is tested
    // before it is used.
    if (faultField < columnOf_.size())
      row.faultColumn = columnOf_[faultField] < 0
                            ? std::string(RowColumn)
                            : names_[static_cast<std::size_t>(columnOf_[faultField])];
    return;
  }
  for (std::size_t i = 0; i < scratch_.size(); ++i) {
    if (columnOf_[i] < 0) {
      rowText_ = scratch_[i];
      continue;
    }
    if (scratch_[i].empty()) continue;  // an empty field leaves the default
    InputField& f = row.fields[static_cast<std::size_t>(columnOf_[i])];
    // Swapping avoids copying the text; the scratch fields are cleared before the next line is
    // split.
    f.text.swap(scratch_[i]);
    f.given = true;
  }
}

namespace {

// One JSON object of plain members into a row's fields: texts as they are, numbers as
// they were written, null as a member left out. Anything else faults the row.
class JsonRowReader : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonRowReader(const std::vector<std::string>& names, InputRow& row, std::string& rowText)
      : names_(names), row_(row), rowText_(rowText) {}

  bool null() override { return Value(nullptr); }
  bool boolean(bool) override { return Refuse("not a number or a text"); }
  // Integers arrive as values and are turned back into digits. Numbers with a fraction or exponent
  // come with their source text, so 6.10 keeps its final zero.
  bool number_integer(number_integer_t v) override {
    const std::string text = std::to_string(v);
    return Value(&text);
  }
  bool number_unsigned(number_unsigned_t v) override {
    const std::string text = std::to_string(v);
    return Value(&text);
  }
  bool number_float(number_float_t, const string_t& text) override { return Value(&text); }
  bool string(string_t& text) override { return Value(&text); }
  bool binary(binary_t&) override { return Refuse("not a number or a text"); }
  bool start_object(std::size_t) override {
    // Depth 1 is the row itself; an object inside it is refused under the member that holds it.
    if (++depth_ == 1) return true;
    return Refuse("not a number or a text");
  }
  bool key(string_t& name) override {
    key_ = name;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return RefuseRow("not a JSON object");
    return Refuse("not a number or a text");
  }
  bool end_array() override { return true; }
  // Text after the closing brace also ends up here, because the parser expects the line to hold a
  // single value.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return RefuseRow("not a JSON object");
  }

 private:
  bool Value(const std::string* text) {
    // A bare number, text or null outside an object is no row.
    if (depth_ == 0) return RefuseRow("not a JSON object");
    if (ColumnName(key_) == RowColumn) {
      // A null or empty row member leaves the text empty, so the row is numbered by its place.
      rowText_ = text != nullptr ? *text : "";
      return true;
    }
    const int index = NameIndex(names_, ColumnName(key_));
    if (index < 0) return Refuse("unknown column");
    InputField& f = row_.fields[static_cast<std::size_t>(index)];
    // A member given twice keeps its last value. Unlike an empty CSV field, an empty JSON text
    // counts as given.
    f.given = text != nullptr;
    f.text = text != nullptr ? *text : "";
    return true;
  }
  bool Refuse(const char* fault) {
    row_.fault = fault;
    row_.faultColumn = key_;
    // False stops the parser, so the first fault found is the one reported.
    return false;
  }
  bool RefuseRow(const char* fault) {
    row_.fault = fault;
    row_.faultColumn.clear();
    return false;
  }

  const std::vector<std::string>& names_;
  InputRow& row_;
  std::string& rowText_;
  std::string key_;
  int depth_ = 0;
};

}  // namespace

void LoanInput::ReadJsonRow(std::string_view line, InputRow& row) {
  JsonRowReader reader(names_, row, rowText_);
  // The result can be ignored because each refusal has already set the row's fault. Members stored
  // before it are cleared by LoanInput::Next.
  nlohmann::json::sax_parse(line.begin(), line.end(), &reader);
}

}  // namespace orv
