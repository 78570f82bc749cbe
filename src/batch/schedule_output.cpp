/*
 * Writes one computed loan schedule to a stream as readable text, CSV or JSON. WriteSchedule picks
 * the writer, which sends its summary or header straight to the stream, then passes the rows
 * through a RowWriter and flushes it. Payment rows come from ForEachEntry, year rows from
 * YearTotalsOf. With loan.yearly set, text and CSV write the year totals in place of the payment
 * rows, while JSON for a what-if writes both.
 */
#include "batch/schedule_output.h"

#include <nlohmann/json.hpp>
#include <string>

#include "batch/entry_text.h"
#include "batch/row_writer.h"
#include "loan/calendar.h"
#include "loan/number_text.h"
#include "loan/schedule_entry.h"
#include "loan/year_totals.h"

namespace orv {

namespace {

// The functions below fill this by position, so the field order month, day, year matters; the date
// writers take the year first.
struct PaymentDate {
  int month, day, fullYear;
};

PaymentDate FirstDate(const ScheduledLoan& loan) {
  const LoanTermsRecord& t = loan.terms;
  // FirstPayYear counts from 1900: 89 gives 1989 and 105 gives 2005.
  return {t.FirstPayMonth, t.FirstPayDay, 1900 + t.FirstPayYear};
}
PaymentDate LastDate(const ScheduledLoan& loan) {
  const Schedule& s = loan.schedule;
  // LastPayFullYear is used as it stands, so 1900 must not be added here.
  return {s.LastPayMonth(), s.LastPayDay(), s.LastPayFullYear()};
}
PaymentDate EntryDate(const ScheduleEntry& e) {
  return {e.Month, e.Day, 1900 + e.Year};
}

std::string IsoDate(PaymentDate d) {
  std::string text;
  AppendIsoDate(text, d.fullYear, d.month, d.day);
  return text;
}

// "JAN  1, 1989", as the screens write a date.
std::string ShownDate(PaymentDate d) {
  return DateText(d.fullYear, d.month, d.day);
}

std::string_view Weekday(PaymentDate d) {
  // WeekdayOf takes month, day, year, not the year-first order of the date writers.
  return DayNames[WeekdayOf(d.month, d.day, d.fullYear)];
}

// Money for programs: two decimals, no grouping, no sign on a zero.
std::string Plain(Real48 v) {
  return v.ToFixed(2);
}

std::string RightAligned(std::string_view text, std::size_t width) {
  // The sizes are unsigned, so they are compared before subtracting. "RATE" in 12 gets 8 spaces; a
  // text wider than its column is kept whole and pushes the line out.
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// A summary line; the note, if any, beside the item it points at, as the summary
// screen's arrow does.
void SummaryLine(std::ostream& out, std::string_view label, const std::string& value,
                 const ScheduleNoteLines* note = nullptr) {
  std::string line = ResultLine(label, value);
  if (note != nullptr) {
    line += std::string("  <- ") + note->first + " " + note->second;
  }
  out << line << '\n';
}

// Calls `row` with each payment's number, the number's text, and the entry as the
// schedule store would hold it.
template <typename Row>
void ForEachEntry(const ScheduledLoan& loan, Row row) {
  // k and number advance together before each call, so the first entry is payment 1.
  int k = 0;
  CountText number;
  for (const ScheduleEntry& e : loan.schedule.rows) {
    number.Next();
    row(++k, number, AsStored(e));
  }
}

std::string DateWithWeekday(PaymentDate d) {
  return std::string(Weekday(d)) + " " + ShownDate(d);
}

std::string PaymentText(std::optional<Real48> payment, int width) {
  // No payment means an interest-only period. The words take 13 characters, so a width of 16 puts
  // 3 spaces before them and the column stays aligned.
  return payment ? FormatReal(*payment, width, 2, ' ') : RightAligned("interest only", width);
}

// The baseline and the saving against it: "Interest saved: 5,370.08 in 0 fewer payments".
void SavingLines(std::ostream& out, const ScheduledLoan& loan) {
  // Reads the baseline without testing it, so call this only when loan.baseline is set.
  const Baseline& b = *loan.baseline;
  const Schedule& s = loan.schedule;
  SummaryLine(out, "Baseline interest", FormatReal(b.totalInterest, 16, 2, ' '));
  SummaryLine(out, "Baseline payments", FormatReal(b.payments, 16, 0, ' '));
  // Baseline minus schedule, so a gain is positive: 360 payments against 300 show as 60 fewer.
  out << "Interest saved: " << Shown(b.totalInterest - s.TotalInterest, 16, 2) << " in "
      << Shown(b.payments - s.NumberOfPayments, 16, 0) << " fewer payments\n";
}

// The periods of one rate and one payment, and the balloon.
void PeriodLines(std::ostream& out, const ScheduledLoan& loan) {
  // The two spaces after RATE stand over the " %" that follows each rate, keeping the payment
  // column in line.
  out << '\n'
      << RightAligned("FROM PYMNT", 10) << RightAligned("RATE", 12) << "  "
      << RightAligned("P AND I", 16) << '\n';
  for (const SchedulePeriod& p : loan.schedule.periods)
    out << FormatReal(p.from, 10, 0, ' ') << FormatReal(p.rate, 12, 3, ' ') << " %"
        << PaymentText(p.payment, 16) << '\n';
  // balloonPayment is read only when the schedule holds a balloon amount.
  if (loan.schedule.balloon)
    SummaryLine(out, "Balloon, payment " + std::to_string(loan.balloonPayment),
                FormatReal(*loan.schedule.balloon, 16, 2, ' '));
}

// The year totals for people: one line a calendar year.
void YearLines(std::ostream& out, const ScheduledLoan& loan) {
  // The heading widths 5, 8 and four times 15 repeat those of the rows below; change both
  // together.
  out << RightAligned("YEAR", 5) << RightAligned("PYMNTS", 8) << RightAligned("INTEREST", 15)
      << RightAligned("PRINCIPAL", 15) << RightAligned("EXTRA PYMNT", 15)
      << RightAligned("BALANCE", 15) << '\n';
  RowWriter row(out);
  for (const YearTotal& y : YearTotalsOf(loan.schedule.rows)) {
    row.Char(' ').Digits(1900 + y.year).Shown(y.payments, 8, 0);  // the year in five
    for (Real48 v : {y.interest, y.principal, y.additional, y.balance}) row.ShownCents(v, 15);
    row.Char('\n').EndRow();
  }
  row.Flush();
}

void WriteText(std::ostream& out, const ScheduledLoan& loan) {
  const LoanTermsRecord& t = loan.terms;
  const Schedule& s = loan.schedule;
  // One note code serves two summary lines: FinishedEarly goes beside the number of payments, a
  // higher code beside the last payment, and a lower one is not shown.
  const std::uint8_t note = s.ScheduleNote;
  out << "AMORTIZATION SUMMARY\n\n";
  SummaryLine(out, "Original loan amount", FormatReal(t.LoanAmount, 16, 2, ' '));
  SummaryLine(out, "Interest rate", FormatReal(t.AnnualRate, 16, 3, ' ') + " %");
  SummaryLine(out, "P and I payment", PaymentText(FirstPayment(loan), 16));
  SummaryLine(out, "Total Interest", FormatReal(s.TotalInterest, 16, 2, ' '));
  SummaryLine(out, "Number of payments", FormatReal(s.NumberOfPayments, 16, 0, ' '),
              note == Note::FinishedEarly ? NoteLinesOf(note) : nullptr);
  SummaryLine(out, "First payment", DateWithWeekday(FirstDate(loan)));
  SummaryLine(out, "Last payment", DateWithWeekday(LastDate(loan)),
              note > Note::FinishedEarly ? NoteLinesOf(note) : nullptr);
  if (loan.baseline) SavingLines(out, loan);
  // The period table needs changed terms, so a what-if with only additional payments leaves it out
  // here, though the JSON lists the periods for every what-if.
  if (loan.changesTerms) PeriodLines(out, loan);
  if (loan.yearly) {
    out << '\n';
    YearLines(out, loan);
    return;
  }
  // DATE gets 14 columns: two spaces and the 12 characters of a date such as "JAN  1, 1989".
  out << '\n'
      << "PYMNT" << RightAligned("DATE", 14) << RightAligned("INTEREST", 15)
      << RightAligned("PRINCIPAL", 15) << RightAligned("EXTRA PYMNT", 15)
      << RightAligned("BALANCE", 15) << '\n';
  RowWriter row(out);
  ForEachEntry(loan, [&](int k, const CountText& number, const ScheduleEntry& e) {
    const PaymentDate d = EntryDate(e);
    row.ShownCount(number, k, 5).Text("  ").ShownDate(d.fullYear, d.month, d.day);
    // The order of these four amounts must follow the headings; nothing else ties a value to its
    // column.
    for (Real48 v : {e.Interest, e.Principal, e.Additional, e.Balance}) row.ShownCents(v, 15);
    row.Char('\n').EndRow();
  });
  row.Flush();
}

void WriteYearCsv(std::ostream& out, const ScheduledLoan& loan) {
  out << "year,payments,interest,principal,additional,balance\n";
  RowWriter row(out);
  for (const YearTotal& y : YearTotalsOf(loan.schedule.rows)) {
    // Plain digits without padding or grouping; a year stored as 89 is written as 1989.
    row.Digits(1900 + y.year).Char(',').Digits(y.payments);
    for (Real48 v : {y.interest, y.principal, y.additional, y.balance}) row.Char(',').Cents(v);
    row.Char('\n').EndRow();
  }
  row.Flush();
}

void WriteCsv(std::ostream& out, const ScheduledLoan& loan) {
  if (loan.yearly) {
    WriteYearCsv(out, loan);
    return;
  }
  // Written before any row, so a schedule without entries still gives the header line.
  out << "payment,date,interest,principal,additional,balance\n";
  RowWriter row(out);
  ForEachEntry(loan, [&](int, const CountText& number, const ScheduleEntry& e) {
    const PaymentDate d = EntryDate(e);
    row.Count(number).Char(',').IsoDate(d.fullYear, d.month, d.day);
    // Cents writes no thousands separators, so no field needs quotes; an amount like 5,370.08
    // would split into two fields.
    for (Real48 v : {e.Interest, e.Principal, e.Additional, e.Balance}) row.Char(',').Cents(v);
    row.Char('\n').EndRow();
  });
  row.Flush();
}

// The JSON document is written as it goes, in the layout of an ordered_json dump with an
// indent of 2: the summary members, then one row object after another as each is read
// back, so no tree of the whole schedule is built.
void JsonMember(std::ostream& out, std::string_view key, const nlohmann::ordered_json& value) {
  // The comma is always written, so another member must follow; "rows" closes the document for
  // that reason.
  out << "  " << nlohmann::ordered_json(key).dump() << ": " << value.dump() << ",\n";
}

// A member whose value is an object or an array, laid out at the members' indent.
void JsonBlockMember(std::ostream& out, std::string_view key, const nlohmann::ordered_json& value) {
  std::string text = value.dump(2);
  // Moves every line after the first two spaces right. The search resumes at + 3, past the line
  // break and the two spaces just inserted. Line breaks inside strings are escaped by dump, so
  // only layout breaks are found.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3))
    text.insert(at + 1, "  ");
  out << "  " << nlohmann::ordered_json(key).dump() << ": " << text << ",\n";
}

nlohmann::ordered_json MoneyOrNull(std::optional<Real48> v) {
  // Money goes out as a string, which keeps both decimals, as in "12.50"; a missing amount is
  // null, so the key stays present.
  return v ? nlohmann::ordered_json(Plain(*v)) : nlohmann::ordered_json(nullptr);
}

// The what-if members: the periods, the balloon, the baseline and the saving, the years.
void WhatIfJsonMembers(std::ostream& out, const ScheduledLoan& loan) {
  using Json = nlohmann::ordered_json;
  const Schedule& s = loan.schedule;
  Json periods = Json::array();
  for (const SchedulePeriod& p : s.periods)
    periods.push_back(
        Json{{"from", p.from}, {"rate", p.rate.ToFixed(3)}, {"payment", MoneyOrNull(p.payment)}});
  JsonBlockMember(out, "periods", periods);
  JsonMember(out, "balloon", MoneyOrNull(s.balloon));
  // "baseline" and "saved" are left out together when there is no baseline, unlike "balloon",
  // which is then null.
  if (loan.baseline) {
    const Baseline& b = *loan.baseline;
    JsonBlockMember(out, "baseline",
                    Json{{"total_interest", Plain(b.totalInterest)}, {"payments", b.payments}});
    JsonBlockMember(out, "saved",
                    Json{{"interest", Plain(b.totalInterest - s.TotalInterest)},
                         {"payments", b.payments - s.NumberOfPayments}});
  }
  // yearly is looked at only here, so it has no effect on the JSON of a loan without a what-if.
  if (!loan.yearly) return;
  Json years = Json::array();
  for (const YearTotal& y : YearTotalsOf(s.rows))
    years.push_back(Json{{"year", 1900 + y.year},
                         {"payments", y.payments},
                         {"interest", Plain(y.interest)},
                         {"principal", Plain(y.principal)},
                         {"additional", Plain(y.additional)},
                         {"balance", Plain(y.balance)}});
  JsonBlockMember(out, "years", years);
}

// One row object at the indent of the rows array. Texts of dates and money hold only
// digits, "-" and ".", so they need no escaping.
void WriteJsonRow(RowWriter& row, const CountText& number, const ScheduleEntry& e) {
  const PaymentDate d = EntryDate(e);
  // Each text closes the value before it and opens the next, so these calls work only in this
  // order. The payment number is unquoted, the date and money are strings.
  row.Text("    {\n      \"k\": ").Count(number).Text(",\n      \"date\": \"");
  row.IsoDate(d.fullYear, d.month, d.day);
  row.Text("\",\n      \"interest\": \"").Cents(e.Interest);
  row.Text("\",\n      \"principal\": \"").Cents(e.Principal);
  row.Text("\",\n      \"additional\": \"").Cents(e.Additional);
  row.Text("\",\n      \"balance\": \"").Cents(e.Balance);
  // No comma or line break follows the brace; the caller puts the separator in front of the next
  // row.
  row.Text("\"\n    }");
}

void WriteJson(std::ostream& out, const ScheduledLoan& loan) {
  const Schedule& s = loan.schedule;
  const std::uint8_t note = s.ScheduleNote;
  out << "{\n";
  JsonMember(out, "payment", MoneyOrNull(FirstPayment(loan)));
  JsonMember(out, "total_interest", Plain(s.TotalInterest));
  JsonMember(out, "payments", s.NumberOfPayments);
  // The JSON library takes the byte as a number; sent straight to the stream it would print as a
  // character.
  JsonMember(out, "note", note);
  // The note's headline, as the summary screen's first line of it.
  JsonMember(out, "note_text", NoteLinesOf(note) != nullptr ? NoteLinesOf(note)->first : "");
  JsonMember(out, "first", IsoDate(FirstDate(loan)));
  JsonMember(out, "last", IsoDate(LastDate(loan)));
  JsonMember(out, "first_weekday", Weekday(FirstDate(loan)));
  JsonMember(out, "last_weekday", Weekday(LastDate(loan)));
  if (loan.whatIf) WhatIfJsonMembers(out, loan);
  // No line break after the bracket, so that an empty schedule closes as [].
  out << "  \"rows\": [";
  RowWriter row(out);
  ForEachEntry(loan, [&](int k, const CountText& number, const ScheduleEntry& e) {
    // The separator comes before each row: a line break for the first, a comma and line break for
    // later ones, which leaves no trailing comma.
    WriteJsonRow(row.Text(k == 1 ? "\n" : ",\n"), number, e);
    row.EndRow();
  });
  // Must come before the closing brackets, which go to the stream directly and not through the
  // writer.
  row.Flush();
  // The layout is chosen by NumberOfPayments, so it must agree with the rows on whether there are
  // any.
  out << (s.NumberOfPayments > 0 ? "\n  ]\n}\n" : "]\n}\n");
}

}  // namespace

void AppendIsoDate(std::string& out, int fullYear, int month, int day) {
  char text[IsoDateRoom];
  // What WriteIsoDate returns bounds the appended text, so the buffer needs no closing zero;
  // earlier content of out is kept.
  out.append(text, WriteIsoDate(text, fullYear, month, day));
}

std::optional<Real48> FirstPayment(const ScheduledLoan& loan) {
  if (!loan.whatIf) return loan.terms.PIPayment;
  // Interest-only periods hold no payment and are passed over: periods of none, then 599.55, give
  // 599.55.
  for (const SchedulePeriod& p : loan.schedule.periods)
    if (p.payment) return p.payment;
  return std::nullopt;
}

void WriteSchedule(std::ostream& out, ScheduleFormat format, const ScheduledLoan& loan) {
  // There is no default case: a value outside the three formats writes nothing.
  switch (format) {
    case ScheduleFormat::Text:
      WriteText(out, loan);
      break;
    case ScheduleFormat::Csv:
      WriteCsv(out, loan);
      break;
    case ScheduleFormat::Json:
      WriteJson(out, loan);
      break;
  }
}

}  // namespace orv
