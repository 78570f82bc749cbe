#include "batch/loan_results.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "batch/batch.h"
#include "loan/calendar.h"
#include "loan/schedule_engine.h"

namespace orv {

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A number of at least `width` digits, zeros in front.
void AppendDigits(std::string& out, int value, int width) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  const int length = static_cast<int>(end - digits);
  if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
  out.append(digits, end);
}

void AppendDate(std::string& out, const ResultDate& d) {
  AppendIsoDate(out, d.fullYear, d.month, d.day);
}

// A JSON text member whose value needs no escaping (money, dates, day names).
void AppendJsonText(std::string& out, std::string_view key, std::string_view value) {
  out.append(",\"").append(key).append("\":\"").append(value).push_back('"');
}

void AppendJsonMoney(std::string& out, std::string_view key, Real48 value) {
  out.append(",\"").append(key).append("\":\"");
  value.AppendFixed(out, 2);
  out.push_back('"');
}

void AppendScheduleCsv(std::string& out, std::int64_t row, const ScheduleSummary& s) {
  AppendNumber(out, row);
  out.push_back(',');
  s.payment.AppendFixed(out, 2);
  out.push_back(',');
  s.totalInterest.AppendFixed(out, 2);
  out.push_back(',');
  AppendNumber(out, s.payments);
  out.push_back(',');
  AppendNumber(out, s.note);
  out.push_back(',');
  AppendDate(out, s.first);
  out.push_back(',');
  AppendDate(out, s.last);
  out.append(",,\n");
}

void AppendJsonRows(std::string& out, std::span<const ScheduleEntry> rows) {
  out.append(",\"rows\":[");
  int k = 0;
  for (const ScheduleEntry& e : rows) {
    out.append(k == 0 ? "{\"k\":" : ",{\"k\":");
    AppendNumber(out, ++k);
    out.append(",\"date\":\"");
    AppendIsoDate(out, 1900 + e.Year, e.Month, e.Day);
    out.push_back('"');
    AppendJsonMoney(out, "interest", e.Interest);
    AppendJsonMoney(out, "principal", e.Principal);
    AppendJsonMoney(out, "additional", e.Additional);
    AppendJsonMoney(out, "balance", e.Balance);
    out.push_back('}');
  }
  out.push_back(']');
}

// The members of the one-loan schedule's JSON document, in its order, on one line.
void AppendScheduleJson(std::string& out, std::int64_t row, const ScheduleSummary& s) {
  out.append("{\"row\":");
  AppendNumber(out, row);
  AppendJsonMoney(out, "payment", s.payment);
  AppendJsonMoney(out, "total_interest", s.totalInterest);
  out.append(",\"payments\":");
  AppendNumber(out, s.payments);
  out.append(",\"note\":");
  AppendNumber(out, s.note);
  const bool noted = s.note >= 1 && s.note <= 4;
  out.append(",\"note_text\":")
      .append(nlohmann::json(noted ? ScheduleNoteTexts[s.note - 1].first : "").dump());
  std::string date;
  AppendDate(date, s.first);
  AppendJsonText(out, "first", date);
  date.clear();
  AppendDate(date, s.last);
  AppendJsonText(out, "last", date);
  AppendJsonText(out, "first_weekday", DayNames[s.first.weekday]);
  AppendJsonText(out, "last_weekday", DayNames[s.last.weekday]);
  if (s.withRows) AppendJsonRows(out, s.rows);
  out.append("}\n");
}

}  // namespace

std::size_t CsvFieldCount(std::string_view columns) {
  return static_cast<std::size_t>(std::count(columns.begin(), columns.end(), ',')) + 1;
}

void AppendIsoDate(std::string& out, int fullYear, int month, int day) {
  AppendDigits(out, fullYear, 4);
  out.push_back('-');
  AppendDigits(out, month, 2);
  out.push_back('-');
  AppendDigits(out, day, 2);
}

void AppendCsvField(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    out.append(text);
    return;
  }
  out.push_back('"');
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

void AppendScheduleResult(std::string& out, ResultFormat format, std::int64_t row,
                          const ScheduleSummary& summary) {
  if (format == ResultFormat::Csv)
    AppendScheduleCsv(out, row, summary);
  else
    AppendScheduleJson(out, row, summary);
}

void AppendJsonResult(std::string& out, std::int64_t row, std::string_view jsonObject) {
  out.append("{\"row\":");
  AppendNumber(out, row);
  if (jsonObject.size() > 2) out.push_back(',');  // "{}" has no members to add
  out.append(jsonObject.substr(1)).push_back('\n');
}

void AppendCsvResult(std::string& out, std::int64_t row, std::string_view fields) {
  AppendNumber(out, row);
  out.push_back(',');
  out.append(fields).append(",,\n");
}

void AppendRowError(std::string& out, ResultFormat format, std::int64_t row,
                    std::size_t summaryFields, std::string_view column, std::string_view message) {
  const std::string shownColumn = PrintableText(column), shownMessage = PrintableText(message);
  if (format == ResultFormat::JsonLines) {
    out.append("{\"row\":");
    AppendNumber(out, row);
    out.append(",\"error_column\":")
        .append(nlohmann::json(shownColumn).dump())
        .append(",\"error\":")
        .append(nlohmann::json(shownMessage).dump())
        .append("}\n");
    return;
  }
  AppendNumber(out, row);
  out.append(summaryFields + 1, ',');
  AppendCsvField(out, shownColumn);
  out.push_back(',');
  AppendCsvField(out, shownMessage);
  out.push_back('\n');
}

}  // namespace orv
