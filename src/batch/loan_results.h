// The results of a run over many loans, one line per input row in the order of the rows:
// a CSV row of the command's summary fields, or one JSON object (JSON Lines) with the
// same members as the one-loan command's --json. A row that was refused gets an error
// record in the same stream: its number, the column and the message text.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "batch/schedule_output.h"

namespace orv {

enum class ResultFormat { Csv, JsonLines };

// The CSV columns of each command's summary, after the row number; an error record leaves
// them empty and fills the two columns after them.
constexpr std::string_view ScheduleCsvColumns =
    "payment,total_interest,payments,note,first,last,saved_interest,saved_payments";
constexpr std::string_view SolveCsvColumns =
    "find,state,amount,rate,years,months,payment,total_interest,payments";
constexpr std::string_view PayoffCsvColumns = "state,payoff,total_interest";
constexpr std::string_view ErrorCsvColumns = "error_column,error";

// The number of fields of a CSV header text such as ScheduleCsvColumns.
std::size_t CsvFieldCount(std::string_view columns);

// A schedule's summary (and, for JSON withRows, its payments). The payment is empty when
// the loan ends within an interest-only start; what a what-if saved against its baseline
// only where it has one.
void AppendScheduleResult(std::string& out, ResultFormat format, std::int64_t row,
                          const ScheduledLoan& loan, bool withRows);

// A result given as the one-loan command's JSON document: for JSON, its members on one
// line after the row number; for CSV, the members named by `csvColumns` (a member the
// document lacks is an empty field).
void AppendDocumentResult(std::string& out, ResultFormat format, std::int64_t row,
                          const nlohmann::ordered_json& document, std::string_view csvColumns);

// The error record of a refused row. `summaryFields`: how many CSV summary fields to leave
// empty. The column and the message are echoed with control bytes escaped.
void AppendRowError(std::string& out, ResultFormat format, std::int64_t row,
                    std::size_t summaryFields, std::string_view column, std::string_view message);

// A CSV field: in double quotes (a quote doubled) when it holds a comma, a quote or a
// line end.
void AppendCsvField(std::string& out, std::string_view text);

}  // namespace orv
