#include "batch/entered_chart.h"

#include "loan/loan_state.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"
#include "loan/schedule_state.h"

namespace orv {

ChartInput EnteredChartInput(bool prepared) {
  const LoanTermsRecord terms =
      prepared ? LoanTerms : PreparedTerms(LoanTerms, ParseReal(EnteredPIPaymentText));
  PaymentPlan plan = PlanOf(terms);
  if (prepared) plan.perPayment = ExtraPayments;
  Schedule schedule = Amortize(terms, plan);
  ChartInput input = ChartInputOf(terms, std::move(schedule.rows));
  if (!schedule.ExtraPaymentMade) return input;
  Schedule baseline = Amortize(terms, PaymentPlan{});
  input.baseline = std::move(baseline.rows);
  input.saving = ChartSaving{.interest = baseline.TotalInterest - schedule.TotalInterest,
                             .payments = baseline.NumberOfPayments - schedule.NumberOfPayments};
  return input;
}

}  // namespace orv
