#include "batch/schedule_output.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "batch/entry_text.h"
#include "loan/calendar.h"
#include "loan/loan_terms.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_entry.h"

namespace orv {

namespace {

struct PaymentDate {
  int month, day, fullYear;
};

PaymentDate FirstDate() {
  return {LoanTerms.FirstPayMonth, LoanTerms.FirstPayDay, FirstPayFullYear};
}
PaymentDate LastDate() {
  return {LastPayMonth, LastPayDay, LastPayFullYear};
}
PaymentDate EntryDate(const ScheduleEntry& e) {
  return {e.Month, e.Day, 1900 + e.Year};
}

std::string IsoDate(PaymentDate d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.fullYear, d.month, d.day);
  return text;
}

// "JAN  1, 1989", as the screens write a date.
std::string ShownDate(PaymentDate d) {
  return DateText(d.fullYear, d.month, d.day);
}

std::string_view Weekday(PaymentDate d) {
  return DayNames[DayOfWeek(d.month, d.day, d.fullYear)];
}

// Money for programs: two decimals, no grouping, no sign on a zero.
std::string Plain(Real48 v) {
  return v.ToFixed(2);
}

std::string RightAligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// A summary line; the note, if any, beside the item it points at, as the summary
// screen's arrow does.
void SummaryLine(std::ostream& out, std::string_view label, const std::string& value,
                 bool noted = false) {
  std::string line = ResultLine(label, value);
  if (noted && ScheduleNote >= 1 && ScheduleNote <= 4) {
    const ScheduleNoteLines& note = ScheduleNoteTexts[ScheduleNote - 1];
    line += std::string("  <- ") + note.first + " " + note.second;
  }
  out << line << '\n';
}

// Calls `row` with each payment's number and entry, read back from the store.
template <typename Row>
void ForEachEntry(Row row) {
  for (int k = 1; k <= LoanTerms.NumberOfPayments; ++k) {
    ReadEntry(k);
    row(k, CurrentEntry);
  }
}

std::string DateWithWeekday(PaymentDate d) {
  return std::string(Weekday(d)) + " " + ShownDate(d);
}

void WriteText(std::ostream& out) {
  const auto& t = LoanTerms;
  out << "AMORTIZATION SUMMARY\n\n";
  SummaryLine(out, "Original loan amount", FormatReal(t.LoanAmount, 16, 2, ' '));
  SummaryLine(out, "Interest rate", FormatReal(t.AnnualRate, 16, 3, ' ') + " %");
  SummaryLine(out, "P and I payment", FormatReal(t.PIPayment, 16, 2, ' '));
  SummaryLine(out, "Total Interest", FormatReal(TotalInterest, 16, 2, ' '));
  SummaryLine(out, "Number of payments", FormatReal(t.NumberOfPayments, 16, 0, ' '),
              ScheduleNote == 1);
  SummaryLine(out, "First payment", DateWithWeekday(FirstDate()));
  SummaryLine(out, "Last payment", DateWithWeekday(LastDate()), ScheduleNote > 1);
  out << '\n'
      << "PYMNT" << RightAligned("DATE", 14) << RightAligned("INTEREST", 15)
      << RightAligned("PRINCIPAL", 15) << RightAligned("EXTRA PYMNT", 15)
      << RightAligned("BALANCE", 15) << '\n';
  ForEachEntry([&](int k, const ScheduleEntry& e) {
    out << FormatReal(k, 5, 0, ' ') << "  " << ShownDate(EntryDate(e))
        << FormatReal(e.Interest, 15, 2, ' ') << FormatReal(e.Principal, 15, 2, ' ')
        << FormatReal(e.Additional, 15, 2, ' ') << FormatReal(e.Balance, 15, 2, ' ') << '\n';
  });
}

void WriteCsv(std::ostream& out) {
  out << "payment,date,interest,principal,additional,balance\n";
  ForEachEntry([&](int k, const ScheduleEntry& e) {
    out << k << ',' << IsoDate(EntryDate(e)) << ',' << Plain(e.Interest) << ','
        << Plain(e.Principal) << ',' << Plain(e.Additional) << ',' << Plain(e.Balance) << '\n';
  });
}

void WriteJson(std::ostream& out) {
  nlohmann::ordered_json doc;
  doc["payment"] = Plain(LoanTerms.PIPayment);
  doc["total_interest"] = Plain(TotalInterest);
  doc["payments"] = LoanTerms.NumberOfPayments;
  doc["note"] = ScheduleNote;
  // The note's headline, as the summary screen's first line of it.
  doc["note_text"] =
      ScheduleNote >= 1 && ScheduleNote <= 4 ? ScheduleNoteTexts[ScheduleNote - 1].first : "";
  doc["first"] = IsoDate(FirstDate());
  doc["last"] = IsoDate(LastDate());
  doc["first_weekday"] = Weekday(FirstDate());
  doc["last_weekday"] = Weekday(LastDate());
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  ForEachEntry([&](int k, const ScheduleEntry& e) {
    rows.push_back({{"k", k},
                    {"date", IsoDate(EntryDate(e))},
                    {"interest", Plain(e.Interest)},
                    {"principal", Plain(e.Principal)},
                    {"additional", Plain(e.Additional)},
                    {"balance", Plain(e.Balance)}});
  });
  doc["rows"] = std::move(rows);
  out << doc.dump(2) << '\n';
}

}  // namespace

void WriteSchedule(std::ostream& out, ScheduleFormat format) {
  switch (format) {
    case ScheduleFormat::Text:
      WriteText(out);
      break;
    case ScheduleFormat::Csv:
      WriteCsv(out);
      break;
    case ScheduleFormat::Json:
      WriteJson(out);
      break;
  }
}

}  // namespace orv
