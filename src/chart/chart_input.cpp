/*
 * Turns loan terms and a computed schedule into the plain values a chart is drawn from, and words
 * the loan's title. ChartInputOf has to come first: AddBaseline amortizes the same loan with an
 * empty plan and counts the saving against the payments already stored in the input.
 */
#include "chart/chart_input.h"

#include "loan/loan_terms.h"
#include "loan/number_text.h"
#include "loan/schedule_engine.h"

namespace orv {

namespace {
std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string NumberText(Real48 value, int decimals) {
  std::string text = FormatReal(value, 30, decimals, ' ');
  return text.substr(text.find_first_not_of(' '));
}

std::string LoanTitle(const ChartLoan& loan) {
  std::string title = NumberText(loan.amount, 2) + " at " + NumberText(loan.rate, 3) + " %, ";
  if (loan.years > 0) title += Plural(loan.years, "year", "years");
  // Needed only between two parts: 0 years and 6 months give "6 months" alone.
  if (loan.years > 0 && loan.months > 0) title += " ";
  if (loan.months > 0) title += Plural(loan.months, "month", "months");
  return title + ", " + std::to_string(loan.perYear) + " a year";
}

ChartInput ChartInputOf(const LoanTermsRecord& terms, std::vector<ScheduleEntry> payments) {
  ChartInput input;
  input.loan = {.amount = terms.LoanAmount,
                .rate = terms.AnnualRate,
                .years = terms.LoanYears,
                .months = terms.LoanMonths,
                .perYear = terms.PaymentsPerYear};
  input.payments = std::move(payments);
  return input;
}

void AddBaseline(ChartInput& input, const LoanTermsRecord& terms, Real48 totalInterest) {
  Schedule baseline = Amortize(PreparedTerms(terms, terms.PIPayment), PaymentPlan{});
  // A baseline of 360 payments against 300 stored ones gives 60 payments sooner.
  input.saving =
      ChartSaving{.interest = baseline.TotalInterest - totalInterest,
                  .payments = baseline.NumberOfPayments - static_cast<int>(input.payments.size())};
  input.baseline = std::move(baseline.rows);
}

}  // namespace orv
