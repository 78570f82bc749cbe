// The printed comparison tables: the MORTGAGE RATE COMPARISON REPORT (25 loan amounts
// against rising rates, menu letter R) and the MULTI-YEAR COMPARISON REPORT (25 rising
// rates against falling lengths, menu letter Y), each narrow for report type 1 and wide
// for types 2 (132 columns) and 3 (condensed print between the printer control codes).
// Screen-free: the writers read the terms given (the program's LoanTerms unless others are
// given) and PrinterCodes, hand their bytes to a sink and ask it after every cell whether
// to stop. They change no loan term.
#pragma once

#include <string>
#include <string_view>

#include "loan/loan_terms.h"

namespace orv {

// Where a report's bytes go, and whether the user asked it to stop.
class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual bool Stop() = 0;
};

// The printer channel: the bytes go to the job in progress; a report stops when the user
// asks or the job has failed.
class ChannelSink final : public ReportSink {
 public:
  void Write(std::string_view bytes) override;
  bool Stop() override;
};

struct ComparisonReportChoice {
  int type = 1;       // 1, 2 or 3
  std::string title;  // centred on its line as it stands, trailing blanks included
  std::string date;   // as the report's first line prints it
};

// One copy each, of LoanTerms. A report stopped by its sink ends with its closing
// sequence at once and gives false.
bool RateReportNarrow(const ComparisonReportChoice& choice, ReportSink& sink);
bool RateReportWide(const ComparisonReportChoice& choice, ReportSink& sink);
bool TermReportNarrow(const ComparisonReportChoice& choice, ReportSink& sink);
bool TermReportWide(const ComparisonReportChoice& choice, ReportSink& sink);

// The report of the choice's type: narrow for type 1, wide otherwise.
bool RateReport(const ComparisonReportChoice& choice, ReportSink& sink);
bool TermReport(const ComparisonReportChoice& choice, ReportSink& sink);
// The same of the terms given.
bool RateReport(const ComparisonReportChoice& choice, const LoanTermsRecord& terms,
                ReportSink& sink);
bool TermReport(const ComparisonReportChoice& choice, const LoanTermsRecord& terms,
                ReportSink& sink);

}  // namespace orv
