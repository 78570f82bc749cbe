// The what-if options of the schedule commands as texts, and their reading against a
// loan: which payment a K names (a payment number or one of the scheduled payment dates),
// the amounts and rates given for it, and the CSV file of one-off payments. Anything that
// fills WhatIfOptions (the command line, a row of many loans, a chart command) gets the
// same checks and the same refusals, each naming its option.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "loan/real48.h"
#include "loan/whatif_plan.h"

namespace orv {

struct WhatIfOptions {
  std::vector<std::string> extraAt = {};         // --extra-at K=AMOUNT, each as given
  std::optional<std::string> extras = {};        // --extras FILE: CSV "payment,amount"
  std::vector<std::string> rateChanges = {};     // --rate-change K=RATE
  std::optional<std::string> interestOnly = {};  // --interest-only M
  std::optional<std::string> balloon = {};       // --balloon B
  bool yearly = false;                           // --yearly: year totals

  // Some what-if option is given: the outputs then carry the what-if parts.
  bool Any() const {
    return !extraAt.empty() || extras || !rateChanges.empty() || interestOnly || balloon || yearly;
  }
  // The first what-if option given, in the order of --help, or nullptr.
  const char* FirstGiven() const {
    return !extraAt.empty()       ? "--extra-at"
           : extras               ? "--extras"
           : !rateChanges.empty() ? "--rate-change"
           : interestOnly         ? "--interest-only"
           : balloon              ? "--balloon"
           : yearly               ? "--yearly"
                                  : nullptr;
  }
  // Some option that changes more than the additional payments is given.
  bool ChangesTerms() const { return !rateChanges.empty() || interestOnly || balloon; }
};

// A payment date with a four-digit year.
struct CalendarDate {
  int year = 0, month = 0, day = 0;
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// What the options are checked against: the loan amount, and the dates of the payments of
// the loan's length in payment order (dates[0] is payment 1).
struct WhatIfLoan {
  Real48 amount;
  std::vector<CalendarDate> dates = {};
};

// The options as a plan for `loan`; on a refusal, `refusal` holds its text, beginning with
// the option ("--extra-at: payment 400 is not within 1 to 360").
std::optional<WhatIfPlan> ReadWhatIf(const WhatIfOptions& options, const WhatIfLoan& loan,
                                     std::string& refusal);
// The same with the bytes of the --extras file already read.
std::optional<WhatIfPlan> ReadWhatIf(const WhatIfOptions& options, const WhatIfLoan& loan,
                                     std::string_view extrasBytes, std::string& refusal);

// One data row of a --extras file: its line number and its two fields as written.
struct ExtrasRow {
  int line = 0;
  std::string payment, amount;
  friend bool operator==(const ExtrasRow&, const ExtrasRow&) = default;
};

// The rows of a --extras file's bytes: a header line "payment,amount", then one line of
// two fields each (a field may be quoted, "" standing for one quote; lines end with LF or
// CR LF; empty lines are skipped; a UTF-8 byte order mark at the start is skipped). "" or
// the refusal, beginning with the line number ("3: expected two fields, payment,amount").
std::string ParseExtrasCsv(std::string_view bytes, std::vector<ExtrasRow>& rows);

}  // namespace orv
