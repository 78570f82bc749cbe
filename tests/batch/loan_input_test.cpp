/*
 * Checks how loan rows are read from CSV and JSON Lines, and how the lines under them are split.
 * Bytes go into a LineReader, which a LoanInput draws on: Start() comes first and answers with a
 * refusal or "", then Next() gives one row at a time until the input ends. The tests turn each row
 * into a line of text and compare whole lists, so the numbering, the fields given and the faults
 * are checked together. The LineReader is also run directly on pipes and on a bad descriptor, for
 * waiting, overlong lines and failed reads.
 */
#include "batch/loan_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

namespace orv {
namespace {

// The order matters: field i of a row belongs to name i here, whatever order the input's columns
// have. The row column is accepted without being listed.
const std::vector<std::string> Names = {"amount", "rate", "years", "per_year", "first"};

// A row as one line of text: its number, each given field as name=text, and any fault.
std::string Shown(const InputRow& row) {
  // A good row reads "1 amount=100000 rate=10". A fault of the whole row has no column and reads
  // "1 ! : not a JSON object".
  std::string text = std::to_string(row.number);
  for (std::size_t i = 0; i < row.fields.size(); ++i)
    if (row.fields[i].given) text += " " + Names[i] + "=" + row.fields[i].text;
  if (!row.fault.empty()) text += " ! " + row.faultColumn + ": " + row.fault;
  return text;
}

struct Read {
  std::string start;  // Start()'s answer
  std::vector<std::string> rows;
};

Read ReadAll(const std::string& bytes, InputFormat format = InputFormat::Detect) {
  LineReader lines(bytes);
  LoanInput input(lines, format, Names);
  Read read{input.Start(), {}};
  // After a refusal no rows are read, so a refused input has an empty list.
  if (!read.start.empty()) return read;
  // One InputRow serves all the rows, so Next() has to clear what the row before left in it. The
  // case expecting "2 rate=7" after a row with an amount and years would show a leftover.
  InputRow row;
  while (input.Next(row)) read.rows.push_back(Shown(row));
  return read;
}

struct RowsCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;
};

// GoogleTest finds this by its name and prints the case's name in messages instead of the raw
// bytes.
void PrintTo(const RowsCase& c, std::ostream* os) {
  *os << c.name;
}

class InputRows : public testing::TestWithParam<RowsCase> {};

TEST_P(InputRows, ReadAsExpected) {
  const Read read = ReadAll(GetParam().bytes);
  EXPECT_EQ(read.start, "");
  EXPECT_EQ(read.rows, GetParam().rows);
}

// Rows are numbered from 1 without the header or empty lines, and a faulty row still counts and
// does not stop the reading. A row column replaces the number for its own row only: after 7, an
// empty one gives 2, not 8. A faulty row shows none of its fields, even those read before the
// fault. JSON numbers keep their written form, so 6.50 stays 6.50.
const RowsCase RowsCases[] = {
    {"CsvColumnsInAnyOrderSomeLeftOut",
     "rate,amount\n10,100000\n6.5,250000\n",
     {"1 amount=100000 rate=10", "2 amount=250000 rate=6.5"}},
    {"CsvEmptyFieldsLeaveTheDefaultAndEmptyLinesAreSkipped",
     "amount,rate,years\n\n100000,,30\r\n\r\n,7,\n",
     {"1 amount=100000 years=30", "2 rate=7"}},
    {"CsvQuotedFieldsHoldCommasAndQuotes",
     "amount,first\n\"100,000.00\",\"01/01/89\"\n\"1\"\"2\",x\n",
     {"1 amount=100,000.00 first=01/01/89", "2 amount=1\"2 first=x"}},
    {"CsvHeaderWithBlanksDashesAndByteOrderMark",
     "\xEF\xBB\xBF amount , per-year\n1,12\n",
     {"1 amount=1 per_year=12"}},
    {"CsvLastLineWithoutLineEnd", "amount\n5\n6", {"1 amount=5", "2 amount=6"}},
    {"CsvTooManyAndTooFewFields",
     "amount,rate\n1,2,3\n1\n1,2\n",
     {"1 ! : 3 fields, the header names 2", "2 ! : 1 field, the header names 2",
      "3 amount=1 rate=2"}},
    {"CsvQuoteNotClosedOnItsLine",
     "amount,rate\n1,\"2\n3,4\n",
     {"1 ! rate: a quoted field is not closed", "2 amount=3 rate=4"}},
    {"CsvFieldNotUtf8", "amount,rate\n1,\xC3\x28\n", {"1 ! rate: not UTF-8"}},
    {"CsvRowColumnNumbersTheRows",
     "row,amount\n7,1\n,2\n0,3\nx,4\n",
     {"7 amount=1", "2 amount=2", "3 ! row: not a row number", "4 ! row: not a row number"}},
    {"JsonMembersTextsNumbersAndNull",
     "{\"amount\":\"100,000\",\"rate\":6.50,\"years\":30,\"first\":null}\n\n"
     "{\"per-year\":12,\"row\":9}\n",
     {"1 amount=100,000 rate=6.50 years=30", "9 per_year=12"}},
    {"JsonFaults",
     "{\"amount\":1,\n[1]\n{\"amount\":true}\n{\"amount\":[1]}\n{\"size\":1}\n\"x\"\n{}\n",
     {"1 ! : not a JSON object", "2 ! : not a JSON object", "3 ! amount: not a number or a text",
      "4 ! amount: not a number or a text", "5 ! size: unknown column", "6 ! : not a JSON object",
      "7"}},
    {"RowLongerThanTheLimit",
     "amount\n" + std::string(LineReader::MaxRowBytes + 1, '1') + "\n2\n",
     {"1 ! : longer than 8192 bytes", "2 amount=2"}},
};

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(LoanInput, InputRows, testing::ValuesIn(RowsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoanInput, RefusesAnInputWithoutAUsableHeader) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "no header row naming the columns"},
      {"\n\n", "no header row naming the columns"},
      {"amount,size\n1,2\n",
       "unknown column 'size' (the columns: amount, rate, years, per_year, first, row)"},
      {"amount,rate,\n",
       "unknown column '' (the columns: amount, rate, years, per_year, first, row)"},
      {"amount,rate,amount\n", "column 'amount' is named twice"},
      {"amount,\"rate\n", "the header row: a quoted field is not closed"},
      {"amount\xFF\n", "the header row is not UTF-8"},
      {std::string(LineReader::MaxRowBytes + 1, 'a'), "the header row is longer than 8192 bytes"},
  };
  // A trailing comma in the header makes a last column with an empty name, which is refused as
  // unknown.
  for (const auto& [bytes, refusal] : cases) EXPECT_EQ(ReadAll(bytes).start, refusal) << bytes;
}

TEST(LoanInput, FormatIsToldOrTakenFromTheFirstByte) {
  EXPECT_EQ(ReadAll("{\"amount\":1}\n").rows, std::vector<std::string>{"1 amount=1"});
  // Told CSV, the same line is a header naming unknown columns.
  EXPECT_NE(ReadAll("{\"amount\":1}\n", InputFormat::Csv).start, "");
  // Told JSON Lines, a CSV header is a row that does not parse.
  EXPECT_EQ(ReadAll("amount\n", InputFormat::JsonLines).rows,
            std::vector<std::string>{"1 ! : not a JSON object"});
  // JSON Lines needs no header, so empty input simply has no rows, whereas the same input without
  // a told format is refused for want of one.
  EXPECT_EQ(ReadAll("", InputFormat::JsonLines).rows, std::vector<std::string>{});
  // A byte-order mark in front is passed over before the first byte is looked at.
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF{\"amount\":1}\n").rows, std::vector<std::string>{"1 amount=1"});
  // The literal is split because a hex escape takes in all the hex digits that follow, and the "a"
  // of "amount" would become part of \xBF.
  EXPECT_EQ(ReadAll("\xEF\xBB\xBF"
                    "amount\n1\n")
                .rows,
            std::vector<std::string>{"1 amount=1"});
}

TEST(LineReader, ReadsAPipeAsItArrivesAndSaysWhenItWouldWait) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  LineReader lines(fds[0]);
  std::string_view line;
  // One whole line and the start of a second, so the reader is left holding "tw".
  ASSERT_EQ(::write(fds[1], "one\ntw", 6), 6);
  EXPECT_EQ(lines.Next(line), LineReader::Got::Line);
  EXPECT_EQ(line, "one");
  // "tw" has no line end yet, so another Next() would have to wait for the pipe.
  EXPECT_FALSE(lines.LineBuffered());
  // The rest comes from another thread because Next() may block until it arrives. Closing the
  // write end is what lets the reader see the end of the input.
  std::thread writer([&] {
    EXPECT_EQ(::write(fds[1], "o\nthree", 7), 7);
    ::close(fds[1]);
  });
  EXPECT_EQ(lines.Next(line), LineReader::Got::Line);
  EXPECT_EQ(line, "two");
  writer.join();
  // The last line has no line end and is still given once the pipe is closed. End follows only on
  // the next call.
  EXPECT_EQ(lines.Next(line), LineReader::Got::Line);
  EXPECT_EQ(line, "three");
  EXPECT_EQ(lines.Next(line), LineReader::Got::End);
  ::close(fds[0]);
}

TEST(LineReader, LongLinesAcrossReadsAreSkippedWhole) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The first long line is 24576 bytes, three times the limit, and the last is one byte over it
  // with no line end.
  const std::string bytes = "a\n" + std::string(3 * LineReader::MaxRowBytes, 'x') + "\nb\n" +
                            std::string(LineReader::MaxRowBytes + 1, 'y');
  // Written from a thread, since the 32774 bytes could fill the pipe while nobody reads. Pieces of
  // 1000 bytes make the long lines arrive over many writes.
  std::thread writer([&] {
    for (std::size_t i = 0; i < bytes.size(); i += 1000)
      ASSERT_GT(::write(fds[1], bytes.data() + i, std::min<std::size_t>(1000, bytes.size() - i)),
                0);
    ::close(fds[1]);
  });
  LineReader lines(fds[0]);
  std::string_view line;
  std::vector<std::string> got;
  // TooLong is reported once for a whole line and is not an end: the loop goes on and must find
  // "b" intact after it.
  for (LineReader::Got g; (g = lines.Next(line)) != LineReader::Got::End;)
    got.push_back(g == LineReader::Got::TooLong ? "(too long)" : std::string(line));
  writer.join();
  ::close(fds[0]);
  EXPECT_EQ(got, (std::vector<std::string>{"a", "(too long)", "b", "(too long)"}));
}

TEST(LineReader, AFailedReadIsReported) {
  // No open file has descriptor -1, so the first read fails with EBADF.
  LineReader lines(-1);
  std::string_view line;
  EXPECT_EQ(lines.Next(line), LineReader::Got::Failed);
  EXPECT_EQ(lines.Error(), EBADF);
  LineReader again(-1);
  // Start() is where the failure shows, because it has to read in order to tell the format. It
  // answers with the system's text for the error, not with the message for a missing header.
  LoanInput input(again, InputFormat::Detect, Names);
  EXPECT_EQ(input.Start(), "cannot be read: Bad file descriptor");
}

}  // namespace
}  // namespace orv
