/*
 * Turns the outcome of one input row into one line of text added to the end of `out`, which is
 * never cleared here, so a caller can gather many rows in one string. A plain schedule is written
 * member by member straight from the loan, while a what-if in JSON goes through a parsed document
 * and the same routine that serves ready-made documents. CSV lines share one shape: the row
 * number, the summary fields, then two error fields that stay empty on success.
 */
#include "batch/loan_results.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <sstream>

#include "batch/batch.h"
#include "loan/calendar.h"
#include "loan/schedule_engine.h"

namespace orv {

namespace {

// The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out and the
// conversion's error code needs no test.
void AppendNumber(std::string& out, std::int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendFirstDate(std::string& out, const ScheduledLoan& loan) {
  const LoanTermsRecord& t = loan.terms;
  // The terms hold years counted from 1900, so 124 is written as 2024; the schedule's last date
  // already comes with its full year.
  AppendIsoDate(out, 1900 + t.FirstPayYear, t.FirstPayMonth, t.FirstPayDay);
}
void AppendLastDate(std::string& out, const ScheduledLoan& loan) {
  const Schedule& s = loan.schedule;
  AppendIsoDate(out, s.LastPayFullYear(), s.LastPayMonth(), s.LastPayDay());
}

// A JSON text member whose value needs no escaping (money, dates, day names).
void AppendJsonText(std::string& out, std::string_view key, std::string_view value) {
  out.append(",\"").append(key).append("\":\"").append(value).push_back('"');
}

void AppendJsonMoney(std::string& out, std::string_view key, Real48 value) {
  // The leading comma means an earlier member must already stand in the object. The amount is
  // quoted text, so its two decimals reach the reader unchanged.
  out.append(",\"").append(key).append("\":\"");
  value.AppendFixed(out, 2);
  out.push_back('"');
}

void AppendScheduleCsv(std::string& out, std::int64_t row, const ScheduledLoan& loan) {
  const Schedule& s = loan.schedule;
  AppendNumber(out, row);
  out.push_back(',');
  // Without a payment nothing is written, but the comma after it still is, so the later columns
  // keep their places.
  if (const std::optional<Real48> payment = FirstPayment(loan)) payment->AppendFixed(out, 2);
  out.push_back(',');
  s.TotalInterest.AppendFixed(out, 2);
  out.push_back(',');
  AppendNumber(out, s.NumberOfPayments);
  out.push_back(',');
  AppendNumber(out, s.ScheduleNote);
  out.push_back(',');
  AppendFirstDate(out, loan);
  out.push_back(',');
  AppendLastDate(out, loan);
  out.push_back(',');
  // Savings are baseline minus this schedule: 360 payments against 300 give 60, and a longer
  // schedule gives a negative number. Without a baseline the single comma still leaves two empty
  // fields.
  if (loan.baseline) {
    (loan.baseline->totalInterest - s.TotalInterest).AppendFixed(out, 2);
    out.push_back(',');
    AppendNumber(out, loan.baseline->payments - s.NumberOfPayments);
  } else {
    out.push_back(',');
  }
  out.append(",,\n");
}

void AppendJsonRows(std::string& out, std::span<const ScheduleEntry> rows) {
  out.append(",\"rows\":[");
  int k = 0;
  for (const ScheduleEntry& e : rows) {
    // `k` is still 0 only before the first object, which therefore gets no comma; the increment
    // below then numbers the payments from 1. No entries give an empty array.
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
void AppendScheduleJson(std::string& out, std::int64_t row, const ScheduledLoan& loan,
                        bool withRows) {
  const Schedule& s = loan.schedule;
  // The row number must come first, because the helpers below start each member with a comma.
  out.append("{\"row\":");
  AppendNumber(out, row);
  AppendJsonMoney(out, "payment", loan.terms.PIPayment);
  AppendJsonMoney(out, "total_interest", s.TotalInterest);
  out.append(",\"payments\":");
  AppendNumber(out, s.NumberOfPayments);
  out.append(",\"note\":");
  AppendNumber(out, s.ScheduleNote);
  const ScheduleNoteLines* note = NoteLinesOf(s.ScheduleNote);
  // A note without lines gives an empty text. The JSON library adds the quotes and any escapes,
  // which the plain text helper does not.
  out.append(",\"note_text\":").append(nlohmann::json(note ? note->first : "").dump());
  std::string first, last;
  AppendFirstDate(first, loan);
  AppendLastDate(last, loan);
  AppendJsonText(out, "first", first);
  AppendJsonText(out, "last", last);
  const LoanTermsRecord& t = loan.terms;
  AppendJsonText(out, "first_weekday",
                 DayNames[WeekdayOf(t.FirstPayMonth, t.FirstPayDay, 1900 + t.FirstPayYear)]);
  AppendJsonText(out, "last_weekday",
                 DayNames[WeekdayOf(s.LastPayMonth(), s.LastPayDay(), s.LastPayFullYear())]);
  if (withRows) AppendJsonRows(out, s.rows);
  out.append("}\n");
}

}  // namespace

// Counts commas plus one, so "state,payoff,total_interest" gives 3; an empty text would count as
// 1.
std::size_t CsvFieldCount(std::string_view columns) {
  return static_cast<std::size_t>(std::count(columns.begin(), columns.end(), ',')) + 1;
}

void AppendCsvField(std::string& out, std::string_view text) {
  // Text with none of these characters goes out bare. Otherwise a"b,c becomes "a""b,c", which a
  // CSV reader takes back as one field.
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
                          const ScheduledLoan& loan, bool withRows) {
  // CSV takes this path for a what-if too, since its savings have columns of their own.
  if (format == ResultFormat::Csv) {
    AppendScheduleCsv(out, row, loan);
  } else if (!loan.whatIf) {
    AppendScheduleJson(out, row, loan, withRows);
  } else {
    // A what-if's members (its periods, balloon, baseline and saving) as the one-loan
    // command writes them: rare enough to take the long way through its document.
    std::ostringstream one;
    WriteSchedule(one, ScheduleFormat::Json, loan);
    // Parsing and dumping again puts the document on one line, and the ordered type keeps its
    // members in the order written.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(one.str());
    if (!withRows) document.erase("rows");
    // The column list is empty because only the JSON branch can be reached from here, and that
    // branch does not read it.
    AppendDocumentResult(out, format, row, document, "");
  }
}

void AppendDocumentResult(std::string& out, ResultFormat format, std::int64_t row,
                          const nlohmann::ordered_json& document, std::string_view csvColumns) {
  if (format == ResultFormat::JsonLines) {
    // `document` must be an object: its text is joined on from index 1, without the opening brace.
    // For row 7, {"state":1} becomes {"row":7,"state":1}, and an empty object becomes {"row":7}.
    const std::string members = document.dump();
    out.append("{\"row\":");
    AppendNumber(out, row);
    if (members.size() > 2) out.push_back(',');  // "{}" has no members to add
    out.append(members, 1).push_back('\n');
    return;
  }
  AppendNumber(out, row);
  while (!csvColumns.empty()) {
    // Each pass takes one name off the front of the list. The last name has no comma after it, so
    // the whole remainder is taken and the loop ends.
    const std::size_t comma = csvColumns.find(',');
    const std::string key(csvColumns.substr(0, comma));
    csvColumns.remove_prefix(comma == std::string_view::npos ? csvColumns.size() : comma + 1);
    // Written before the lookup, so a missing member still holds its column.
    out.push_back(',');
    const auto member = document.find(key);
    if (member == document.end()) continue;
    // A string is written as its bare value with CSV quoting; dumping it would add JSON quotes and
    // escapes to the field.
    if (member->is_string())
      AppendCsvField(out, member->get_ref<const std::string&>());
    else
      out.append(member->dump());
  }
  out.append(",,\n");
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
  // One comma more than the empty fields: with 3 summary fields, row 7 starts "7,,,," and the
  // column name lands in the fifth field.
  out.append(summaryFields + 1, ',');
  AppendCsvField(out, shownColumn);
  out.push_back(',');
  AppendCsvField(out, shownMessage);
  out.push_back('\n');
}

}  // namespace orv
