// Chart inputs of whole loans, computed by the schedule engine on a memory store: a few
// typed terms in, the ChartInput a command would draw out.
#pragma once

#include <map>
#include <string>

#include "chart/chart_input.h"
#include "kit/record_file.h"
#include "loan/loan_state.h"
#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_entry.h"
#include "loan/schedule_state.h"
#include "print/schedule_report.h"
#include "support/real_text.h"
#include "support/typed_terms.h"

namespace orv::test {

struct ChartLoanTerms {
  const char* amount = "100000";
  const char* rate = "10";
  int years = 30;
  int perYear = 12;
  int month = 1, day = 1, year = 89;
  std::map<int, const char*> extras = {};  // additional payments by payment number
  int months = 0;
};

// The terms into the loan state, as the forms and the payment grid enter them.
inline void EnterChartLoan(const ChartLoanTerms& loan) {
  ResetLoanState();
  LoanTerms = TypedTerms({loan.amount, loan.rate, loan.perYear, loan.years, loan.months, loan.month,
                          loan.day, loan.year});
  MenuLetter = loan.extras.empty() ? 'T' : 'A';
  for (const auto& [k, v] : loan.extras) ExtraPayments[k] = R(v);
}

inline ChartInput ChartInputOf(const ChartLoanTerms& loan) {
  kit::MemoryRecordFile store(ScheduleRecordSize);
  kit::RecordFile* saved = ScheduleStore;
  ScheduleStore = &store;
  EnterChartLoan(loan);
  ComputeSchedule();
  ChartInput input = ChartInputOfStore();
  ScheduleStore = saved;
  MenuLetter = ' ';
  return input;
}

}  // namespace orv::test
