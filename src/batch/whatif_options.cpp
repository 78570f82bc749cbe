#include "batch/whatif_options.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/input_file.h"
#include "loan/entry_checks.h"
#include "loan/loan_terms.h"
#include "loan/messages.h"

namespace orv {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

int DigitsValue(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// YYYY-MM-DD, or MM/DD/YY with the two-digit year through the century window.
std::optional<CalendarDate> DateOfText(std::string_view text) {
  const bool iso = text.find('-') != std::string_view::npos;
  const char separator = iso ? '-' : '/';
  const std::size_t first = text.find(separator);
  const std::size_t second = first == text.npos ? first : text.find(separator, first + 1);
  if (second == text.npos) return std::nullopt;
  std::string_view parts[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                               text.substr(second + 1)};
  for (std::string_view p : parts)
    if (!AllDigits(p)) return std::nullopt;
  std::string_view year = iso ? parts[0] : parts[2];
  std::string_view month = iso ? parts[1] : parts[0];
  std::string_view day = iso ? parts[2] : parts[1];
  if (year.size() != (iso ? 4U : 2U) || month.size() > 2 || day.size() > 2) return std::nullopt;
  const int y = iso ? DigitsValue(year) : 1900 + YearsSince1900(DigitsValue(year));
  return CalendarDate{y, DigitsValue(month), DigitsValue(day)};
}

void AppendTwo(std::string& out, int value) {
  out.push_back(static_cast<char>('0' + value / 10 % 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

std::string IsoText(const CalendarDate& d) {
  std::string text = std::to_string(d.year) + "-";
  AppendTwo(text, d.month);
  text += '-';
  AppendTwo(text, d.day);
  return text;
}

std::string DateWithPayment(const std::vector<CalendarDate>& dates, std::size_t index) {
  return IsoText(dates[index]) + " (payment " + std::to_string(index + 1) + ")";
}

// Why a date is not one of the scheduled payment dates, with the nearest ones around it.
std::string NotAPaymentDate(std::string_view text, const CalendarDate& date,
                            const std::vector<CalendarDate>& dates) {
  std::string why = std::string(text) + " is not a payment date; ";
  const auto after = std::upper_bound(dates.begin(), dates.end(), date);
  const auto index = static_cast<std::size_t>(after - dates.begin());
  if (dates.empty()) return why + "the loan has no payments";
  if (index == 0) return why + "the first is " + DateWithPayment(dates, 0);
  if (index == dates.size()) return why + "the last is " + DateWithPayment(dates, index - 1);
  return why + "the nearest are " + DateWithPayment(dates, index - 1) + " and " +
         DateWithPayment(dates, index);
}

// The payment a K names, or why it names none. A number is taken as it stands (the range
// is the option's to check); a number too long for any schedule counts as 0.
std::optional<int> PaymentOfText(std::string_view text, const std::vector<CalendarDate>& dates,
                                 std::string& why) {
  if (AllDigits(text)) return text.size() <= 9 ? DigitsValue(text) : 0;
  if (std::optional<CalendarDate> date = DateOfText(text)) {
    const auto found = std::lower_bound(dates.begin(), dates.end(), *date);
    if (found != dates.end() && *found == *date) return static_cast<int>(found - dates.begin()) + 1;
    why = NotAPaymentDate(text, *date, dates);
    return std::nullopt;
  }
  why = std::string(text) +
        " is neither a payment number nor a payment date (YYYY-MM-DD or MM/DD/YY)";
  return std::nullopt;
}

// Why `subject` (a payment, a count) is refused when it is outside low to high.
std::string Within(const std::string& subject, int low, int high, int count) {
  if (low > high)
    return subject + " cannot be given in a loan of " + std::to_string(count) +
           (count == 1 ? " payment" : " payments");
  return subject + " is not within " + std::to_string(low) + " to " + std::to_string(high);
}

std::string Payment(int k) {
  return "payment " + std::to_string(k);
}

// The payments an option may name: low to high of the loan's count, none after a balloon.
struct PaymentRange {
  int low, high, count, balloon;
  // "" when k lies inside, else why not.
  std::string Check(int k) const {
    if (balloon > 0 && k > balloon && k <= high)
      return Payment(k) + " is after the balloon payment " + std::to_string(balloon);
    if (k < low || k > high) return Within(Payment(k), low, high, count);
    return "";
  }
};

// The parts of one K=VALUE item; false when it has no "=".
bool SplitItem(std::string_view item, const char* valueName, std::string_view& k,
               std::string_view& value, std::string& why) {
  const std::size_t equals = item.find('=');
  if (equals == std::string_view::npos) {
    why = std::string(item) + ": expected K=" + valueName;
    return false;
  }
  k = item.substr(0, equals);
  value = item.substr(equals + 1);
  return true;
}

// The payment a K names inside `range`, or why there is none.
std::optional<int> PaymentInRange(std::string_view text, const PaymentRange& range,
                                  const std::vector<CalendarDate>& dates, std::string& why) {
  std::optional<int> k = PaymentOfText(text, dates, why);
  if (k && !(why = range.Check(*k)).empty()) return std::nullopt;
  return k;
}

// The refusal of a value by its catalogue message, after the item that held it.
std::string Refused(std::string_view item, int message) {
  return (item.empty() ? "" : std::string(item) + ": ") + std::string(MessageText(message));
}

// A comma in a value that is not a thousands separator, refused as the command line
// refuses it in an amount or a rate, after the item that held it; "" when there is none.
std::string DecimalCommaIn(std::string_view item, std::string_view value) {
  std::string why = DecimalCommaProblem(item, value);
  if (item.empty() && !why.empty()) why.erase(0, 2);  // no item: no ": " in front
  return why;
}

// An additional payment for one payment: D, d or * doubles its principal; otherwise it is
// read and checked as --extra is.
int ReadOneOffAmount(std::string_view text, Real48 loanAmount, Real48& amount) {
  if (text == "D" || text == "d" || text == "*") {
    amount = -1;
    return 0;
  }
  if (int m = EnterReal(text, amount); m != 0) return m;
  return CheckAdditionalPayment(amount, loanAmount);
}

class PlanReader {
 public:
  PlanReader(const WhatIfLoan& loan, std::string& refusal) : loan_(loan), refusal_(refusal) {}

  bool InterestOnly(const std::optional<std::string>& text) {
    if (!text) return true;
    std::int32_t m = 0;
    if (int message = EnterInteger(*text, m); message != 0)
      return Refuse("--interest-only", Refused(*text, message));
    if (m < 1 || m > Count() - 1)
      return Refuse("--interest-only", Within(std::to_string(m), 1, Count() - 1, Count()));
    plan_.interestOnly = m;
    return true;
  }

  bool Balloon(const std::optional<std::string>& text) {
    if (!text) return true;
    std::string why;
    std::optional<int> b = PaymentOfText(*text, loan_.dates, why);
    if (!b) return Refuse("--balloon", why);
    const int low = plan_.interestOnly + 1, high = Count() - 1;
    if (*b < low || *b > high) return Refuse("--balloon", Within(Payment(*b), low, high, Count()));
    plan_.balloon = *b;
    return true;
  }

  bool RateChanges(const std::vector<std::string>& items) {
    std::map<int, Real48> changes;
    for (const std::string& item : items) {
      std::string_view kText, value;
      std::string why;
      if (!SplitItem(item, "RATE", kText, value, why)) return Refuse("--rate-change", why);
      std::optional<int> k = PaymentInRange(kText, Range(2), loan_.dates, why);
      if (!k) return Refuse("--rate-change", why);
      if (why = DecimalCommaIn(item, value); !why.empty()) return Refuse("--rate-change", why);
      Real48 rate;
      int m = EnterReal(value, rate);
      if (m == 0) m = CheckAnnualRate(rate);
      if (m != 0) return Refuse("--rate-change", Refused(item, m));
      if (!changes.emplace(*k, rate).second) return Refuse("--rate-change", Twice(*k));
    }
    for (const auto& [k, rate] : changes) plan_.rateChanges.push_back({k, rate});
    return true;
  }

  // The one-offs of the --extras file's rows, then those of --extra-at, which replace the
  // file's for the same payment.
  bool OneOffs(const std::optional<std::string>& file, std::string_view fileBytes,
               const std::vector<std::string>& items) {
    std::map<int, Real48> fromFile;
    if (file && !FileOneOffs(*file, fileBytes, fromFile)) return false;
    std::map<int, Real48> given;
    for (const std::string& item : items) {
      std::string_view kText, value;
      std::string why;
      if (!SplitItem(item, "AMOUNT", kText, value, why)) return Refuse("--extra-at", why);
      int k = 0;
      Real48 amount;
      if (!OneOff(kText, value, item, k, amount, why)) return Refuse("--extra-at", why);
      if (!given.emplace(k, amount).second) return Refuse("--extra-at", Twice(k));
    }
    given.merge(fromFile);  // keeps the command line's amount where both give one
    for (const auto& [k, amount] : given) plan_.oneOffs.push_back({k, amount});
    return true;
  }

  const WhatIfPlan& Plan() const { return plan_; }

 private:
  int Count() const { return static_cast<int>(loan_.dates.size()); }
  PaymentRange Range(int low) const { return {low, Count(), Count(), plan_.balloon}; }

  bool Refuse(const char* option, const std::string& why) {
    refusal_ = std::string(option) + ": " + why;
    return false;
  }
  static std::string Twice(int k) { return Payment(k) + " is given twice"; }

  // A one-off's payment and amount; `item` names it in a refused amount's line.
  bool OneOff(std::string_view kText, std::string_view value, std::string_view item, int& k,
              Real48& amount, std::string& why) const {
    std::optional<int> payment = PaymentInRange(kText, Range(1), loan_.dates, why);
    if (!payment) return false;
    k = *payment;
    if (why = DecimalCommaIn(item, value); !why.empty()) return false;
    if (int m = ReadOneOffAmount(value, loan_.amount, amount); m != 0) {
      why = Refused(item, m);
      return false;
    }
    return true;
  }

  bool FileOneOffs(const std::string& file, std::string_view bytes,
                   std::map<int, Real48>& oneOffs) {
    std::vector<ExtrasRow> rows;
    if (std::string why = ParseExtrasCsv(bytes, rows); !why.empty())
      return Refuse("--extras", file + ":" + why);
    for (const ExtrasRow& row : rows) {
      const std::string at = file + ":" + std::to_string(row.line) + ": ";
      int k = 0;
      Real48 amount;
      std::string why;
      if (!OneOff(row.payment, row.amount, "", k, amount, why)) return Refuse("--extras", at + why);
      if (!oneOffs.emplace(k, amount).second) return Refuse("--extras", at + Twice(k));
    }
    return true;
  }

  const WhatIfLoan& loan_;
  std::string& refusal_;
  WhatIfPlan plan_;
};

}  // namespace

std::optional<WhatIfPlan> ReadWhatIf(const WhatIfOptions& options, const WhatIfLoan& loan,
                                     std::string_view extrasBytes, std::string& refusal) {
  PlanReader reader(loan, refusal);
  if (!reader.InterestOnly(options.interestOnly) || !reader.Balloon(options.balloon) ||
      !reader.RateChanges(options.rateChanges) ||
      !reader.OneOffs(options.extras, extrasBytes, options.extraAt))
    return std::nullopt;
  return reader.Plan();
}

std::optional<WhatIfPlan> ReadWhatIf(const WhatIfOptions& options, const WhatIfLoan& loan,
                                     std::string& refusal) {
  // A line a payment is far less than this.
  constexpr std::size_t MaxExtrasBytes = 1u << 20;
  std::string bytes;
  if (options.extras) {
    if (InputRead read = ReadInputFile(*options.extras, MaxExtrasBytes, bytes);
        read != InputRead::Read) {
      refusal = "--extras: " + *options.extras + ": " +
                InputReadText(read, "cannot be read: ", "larger than 1 MiB");
      return std::nullopt;
    }
  }
  return ReadWhatIf(options, loan, bytes, refusal);
}

namespace {

// The fields of one CSV line; "" or why the line is not CSV.
std::string SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
  fields.assign(1, "");
  std::size_t i = 0;
  while (i < line.size()) {
    std::string& field = fields.back();
    if (field.empty() && line[i] == '"') {
      const std::size_t start = i;
      for (++i;; ++i) {
        if (i >= line.size())
          return "a quote opened in column " + std::to_string(start + 1) + " is not closed";
        if (line[i] != '"') {
          field += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == '"') {
          field += '"';
          ++i;
        } else {
          break;
        }
      }
      ++i;  // the closing quote
      if (i < line.size() && line[i] != ',')
        return "a quoted field must end at a comma, not at column " + std::to_string(i + 1);
      if (i < line.size()) {
        fields.emplace_back();
        ++i;
      }
      continue;
    }
    if (line[i] == ',')
      fields.emplace_back();
    else
      field += line[i];
    ++i;
  }
  return "";
}

}  // namespace

std::string ParseExtrasCsv(std::string_view bytes, std::vector<ExtrasRow>& rows) {
  rows.clear();
  constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, byteOrderMark.size()) == byteOrderMark)
    bytes.remove_prefix(byteOrderMark.size());
  bool header = false;
  std::vector<std::string> fields;
  for (int line = 1; !bytes.empty(); ++line) {
    std::size_t end = bytes.find('\n');
    std::string_view text = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.empty()) continue;
    const std::string at = std::to_string(line) + ": ";
    if (std::string why = SplitCsvLine(text, fields); !why.empty()) return at + why;
    if (!header) {
      if (fields != std::vector<std::string>{"payment", "amount"})
        return at + "the first line must be the header payment,amount";
      header = true;
      continue;
    }
    if (fields.size() != 2) return at + "expected two fields, payment,amount";
    rows.push_back({line, fields[0], fields[1]});
  }
  if (!header) return "1: the first line must be the header payment,amount";
  return "";
}

}  // namespace orv
