// The results of a run over many loans, one line per input row in the order of the rows:
// a CSV row of the command's summary fields, or one JSON object (JSON Lines) with the
// same members as the one-loan command's --json. A row that was refused gets an error
// record in the same stream: its number, the column and the message text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "loan/real48.h"
#include "loan/schedule_entry.h"

namespace orv {

enum class ResultFormat { Csv, JsonLines };

struct ResultDate {
  int month = 0, day = 0, fullYear = 0;
  int weekday = 1;  // 1 = Sunday .. 7 = Saturday
};

// What a schedule's summary shows, and its payments when they are written too.
struct ScheduleSummary {
  Real48 payment, totalInterest;
  std::int32_t payments = 0;
  std::uint8_t note = 0;  // 0..4
  ResultDate first, last;
  bool withRows = false;
  std::span<const ScheduleEntry> rows;
};

// The CSV columns of each command's summary, after the row number; an error record leaves
// them empty and fills the two columns after them.
constexpr std::string_view ScheduleCsvColumns = "payment,total_interest,payments,note,first,last";
constexpr std::string_view ErrorCsvColumns = "error_column,error";

// The number of fields of a CSV header text such as ScheduleCsvColumns.
std::size_t CsvFieldCount(std::string_view columns);

void AppendScheduleResult(std::string& out, ResultFormat format, std::int64_t row,
                          const ScheduleSummary& summary);

// A result given as a JSON object without the row number (the one-loan command's
// document), on one line after it; for CSV, `fields` (already joined by commas) follow the
// row number, with the error columns left empty.
void AppendJsonResult(std::string& out, std::int64_t row, std::string_view jsonObject);
void AppendCsvResult(std::string& out, std::int64_t row, std::string_view fields);

// The error record of a refused row. `summaryFields`: how many CSV summary fields to leave
// empty. The column and the message are echoed with control bytes escaped.
void AppendRowError(std::string& out, ResultFormat format, std::int64_t row,
                    std::size_t summaryFields, std::string_view column, std::string_view message);

// A CSV field: in double quotes (a quote doubled) when it holds a comma, a quote or a
// line end.
void AppendCsvField(std::string& out, std::string_view text);
// Year, month and day as YYYY-MM-DD.
void AppendIsoDate(std::string& out, int fullYear, int month, int day);

}  // namespace orv
