// `orvantis schedule`: the typical mortgage schedule from the command line. The options
// are checked like the entry form's fields, in the form's order and with its messages,
// and the schedule is computed as values, so nothing is written to the directory.
// With --payment-file the terms and the additional payments come from a payment file, as
// the additional payment schedule reads it; the file is only read.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/input_file.h"
#include "batch/loan_batch.h"
#include "batch/loan_results.h"
#include "batch/schedule_output.h"
#include "kit/record_file.h"
#include "loan/calendar.h"
#include "loan/entry_checks.h"
#include "loan/messages.h"
#include "loan/number_text.h"
#include "loan/payment_file_format.h"
#include "loan/schedule_entry.h"

namespace orv {

namespace {

constexpr const char* Name = "schedule";

// The options that give the loan's terms, in the order of the entry form's fields.
struct TermOption {
  const char* name;
  OptionValue ScheduleTerms::*value;
  bool required;
};
const TermOption TermOptions[] = {
    {"--amount", &ScheduleTerms::amount, true},    {"--rate", &ScheduleTerms::rate, true},
    {"--years", &ScheduleTerms::years, true},      {"--months", &ScheduleTerms::months, false},
    {"--per-year", &ScheduleTerms::perYear, true}, {"--first", &ScheduleTerms::first, true},
    {"--payment", &ScheduleTerms::payment, false}, {"--extra", &ScheduleTerms::extra, false},
};

// A refusal of the command line's shape (missing or clashing options), or "".
std::string CheckUsage(const ScheduleTerms& terms) {
  const bool fromFile = terms.paymentFile.has_value();
  for (const TermOption& o : TermOptions) {
    const bool given = (terms.*o.value).has_value();
    if (fromFile && given)
      return std::string("--payment-file and ") + o.name + " cannot be used together";
    if (!fromFile && o.required && !given) return std::string(o.name) + " is required";
  }
  if (fromFile && terms.doublePrincipal)
    return "--payment-file and --double cannot be used together";
  if (terms.extra && terms.doublePrincipal) return "--extra and --double cannot be used together";
  return "";
}

// Loan amount, rate, length and payments per year into `t`, in the form's order.
Refusal EnterLoan(const ScheduleTerms& o, LoanTermsRecord& t) {
  if (Refusal r = EnterLoanAmount(o.amount.value_or(""), t)) return r;
  if (Refusal r = EnterAnnualRate(o.rate.value_or(""), t)) return r;
  if (Refusal r = EnterLoanLength(o.years.value_or(""), o.months.value_or("0"), t)) return r;
  return EnterPaymentsPerYear(o.perYear.value_or(""), t);
}

// The optional payment and additional payment. An accepted payment is shown again in the
// form as its field's text, and that text is what the engine reads: 877.567 becomes 877.57.
Refusal EnterPayments(const ScheduleTerms& o, LoanTermsRecord& t, std::string& paymentText) {
  const std::string payment = o.payment.value_or(""), extra = o.extra.value_or("");
  if (!payment.empty()) {
    int m = EnterReal(payment, t.PIPayment);
    if (m == 0) m = CheckPIPayment(t.PIPayment, t.LoanAmount, false, false);
    if (m != 0) return {m, "--payment"};
    paymentText = FormatReal(t.PIPayment, 13, 2, ' ');
  }
  if (o.doublePrincipal || (!extra.empty() && (extra[0] == '*' || extra[0] == 'D'))) {
    t.DoublePrincipal = true;
    t.AdditionalPayment = 0;
    return {};
  }
  int m = EnterReal(extra, t.AdditionalPayment);
  return {m != 0 ? m : CheckAdditionalPayment(t.AdditionalPayment, t.LoanAmount), "--extra"};
}

// The terms as the entry form takes them, into `t` (cleared terms), and the text of the
// payment field ("" when left out).
Refusal EnterTerms(const ScheduleTerms& o, LoanTermsRecord& t, std::string& paymentText) {
  if (Refusal r = EnterLoan(o, t)) return r;
  if (Refusal r = EnterFirstPayment(o.first.value_or(""), t)) return r;
  return EnterPayments(o, t, paymentText);
}

// Terms entered as options, with the text of their payment field: prepared, the payment
// counting as entered when one was given.
EnteredLoan TypedLoan(const LoanTermsRecord& entries, const std::string& paymentText) {
  const Real48 payment = ParseReal(paymentText);
  return {.terms = PreparedTerms(entries, payment), .paymentEntered = payment > 0};
}

// The terms and additional payments of a payment file into `loan`, or the line that says
// why the file cannot be used.
std::string LoadPaymentFile(const std::string& name, ScheduleLoanEntry& loan) {
  std::string bytes;
  if (InputRead read = ReadInputFile(name, MaxPaymentFileBytes, bytes); read != InputRead::Read)
    return name + ": " + InputReadText(read, "cannot be read: ", PaymentFileTooLarge);
  const auto* image = reinterpret_cast<const std::uint8_t*>(bytes.data());
  PaymentFile file;
  if (int message = DecodePaymentFile({image, bytes.size()}, file); message != 0)
    return name + ": " + std::string(MessageText(message));
  loan.terms = file.terms;
  // A payment file does not say whether its payment was typed: the payment its terms give
  // counts as computed.
  loan.paymentEntered = !(PrepareLoanOf(file.terms, 0).PIPayment == file.terms.PIPayment);
  // Payments beyond the file's records have none.
  loan.filePayments = std::move(file.ExtraPayments);
  loan.filePayments.resize(MaxPayments + 1);
  loan.keptTitle = std::move(file.KeptPaymentTitle);
  return "";
}

// The checked terms (or the payment file) into `loan`; 0 or the exit status of the
// refusal written on `err`.
int EnterCheckedTerms(const ScheduleTerms& terms, std::string_view name, std::ostream& err,
                      ScheduleLoanEntry& loan) {
  loan = {};
  loan.fromFile = terms.paymentFile.has_value();
  if (loan.fromFile) {
    if (std::string fault = LoadPaymentFile(*terms.paymentFile, loan); !fault.empty())
      return RefuseInput(err, name, fault);
    return 0;
  }
  LoanTermsRecord entries;
  std::string paymentText;
  if (Refusal r = EnterTerms(terms, entries, paymentText)) return RefuseEntry(err, name, r);
  const EnteredLoan typed = TypedLoan(entries, paymentText);
  loan.terms = typed.terms;
  loan.paymentEntered = typed.paymentEntered;
  return 0;
}

// The additional payment of every payment of a plan with one-offs: the payment file's, or
// the constant one (-1 for double principal), with each one-off in its payment's place.
std::vector<Real48> PerPaymentWithOneOffs(const EnteredLoan& entered, const WhatIfPlan& whatIf) {
  const LoanTermsRecord& t = entered.terms;
  const auto n = static_cast<std::size_t>(t.NumberOfPayments);
  std::vector<Real48> perPayment(n + 1, t.DoublePrincipal ? -1 : t.AdditionalPayment);
  if (!entered.filePayments.empty())
    perPayment.assign(entered.filePayments.begin(), entered.filePayments.begin() + n + 1);
  for (const OneOffPayment& p : whatIf.oneOffs)
    perPayment[static_cast<std::size_t>(p.k)] = p.amount;
  return perPayment;
}

// The engine's plan for the entered loan: a payment file's own additional payments, or the
// constant one of the terms.
PaymentPlan EnteredPlan(const EnteredLoan& entered) {
  PaymentPlan plan = PlanOf(entered.terms);
  plan.perPayment = entered.filePayments;
  return plan;
}

// The same with a what-if; `perPayment` keeps the additional payments it points at.
PaymentPlan PlanWithWhatIf(const EnteredLoan& entered, const WhatIfPlan& whatIf,
                           std::vector<Real48>& perPayment) {
  PaymentPlan plan = EnteredPlan(entered);
  if (!whatIf.oneOffs.empty()) {
    perPayment = PerPaymentWithOneOffs(entered, whatIf);
    plan.perPayment = perPayment;
    plan.doublePrincipal = false;
  }
  plan.rateChanges = whatIf.rateChanges;
  plan.interestOnly = whatIf.interestOnly;
  plan.balloon = whatIf.balloon;
  plan.paymentEntered = entered.paymentEntered;
  return plan;
}

// The same plan without any additional payment.
PaymentPlan WithoutAdditionalPayments(PaymentPlan plan) {
  plan.additional = 0;
  plan.doublePrincipal = false;
  plan.perPayment = {};
  return plan;
}

}  // namespace

void ScheduleWhatIf(const EnteredLoan& entered, const WhatIfPlan* whatIf, ScheduledLoan& loan) {
  loan.terms = entered.terms;
  std::vector<Real48> perPayment;
  const PaymentPlan plan =
      whatIf != nullptr ? PlanWithWhatIf(entered, *whatIf, perPayment) : EnteredPlan(entered);
  Amortize(loan.terms, plan, loan.schedule);
  loan.whatIf = whatIf != nullptr;
  loan.changesTerms = whatIf != nullptr && whatIf->ChangesTerms();
  loan.balloonPayment = whatIf != nullptr ? whatIf->balloon : 0;
  loan.baseline.reset();
  if (whatIf != nullptr && loan.schedule.ExtraPaymentMade) {
    Schedule baseline = Amortize(loan.terms, WithoutAdditionalPayments(plan));
    loan.baseline =
        Baseline{baseline.TotalInterest, baseline.NumberOfPayments, std::move(baseline.rows)};
  }
  loan.terms.NumberOfPayments = loan.schedule.NumberOfPayments;
}

ScheduledLoan EnteredSchedule(const EnteredLoan& entered, const WhatIfPlan* whatIf) {
  ScheduledLoan loan;
  ScheduleWhatIf(entered, whatIf, loan);
  return loan;
}

namespace {

// The loan the what-if options are read against: its amount and its payment dates.
WhatIfLoan WhatIfLoanOf(const LoanTermsRecord& terms) {
  WhatIfLoan loan{.amount = terms.LoanAmount};
  PaymentDates dates;
  StartDates(dates, terms);
  for (int k = 1; k <= terms.NumberOfPayments; ++k) {
    NextDate(dates, terms, k);
    loan.dates.push_back({1900 + dates.Year(), dates.Month(), dates.ShownDay()});
  }
  return loan;
}

}  // namespace

int EnterWhatIf(const WhatIfOptions& options, const LoanTermsRecord& terms, std::string_view name,
                std::ostream& err, std::optional<WhatIfPlan>& plan) {
  plan.reset();
  if (!options.Any()) return 0;
  std::string refusal;
  plan = ReadWhatIf(options, WhatIfLoanOf(terms), refusal);
  return plan ? 0 : RefuseInput(err, name, refusal);
}

int EnterScheduleTerms(const ScheduleTerms& terms, std::string_view name, std::ostream& err,
                       ScheduleLoanEntry& loan) {
  if (std::string usage = CheckUsage(terms); !usage.empty()) return RefuseInput(err, name, usage);
  return EnterCheckedTerms(terms, name, err, loan);
}

namespace {

// The what-if options a row may give, a column each; a field may hold several payments or
// rate changes, separated by ";".
struct WhatIfColumn {
  const char* name;
  std::vector<std::string> WhatIfOptions::*items;
  OptionValue WhatIfOptions::*value;
};
const WhatIfColumn WhatIfColumns[] = {
    {"--extra-at", &WhatIfOptions::extraAt, nullptr},
    {"--rate-change", &WhatIfOptions::rateChanges, nullptr},
    {"--interest-only", nullptr, &WhatIfOptions::interestOnly},
    {"--balloon", nullptr, &WhatIfOptions::balloon},
};

std::vector<std::string> ItemsOf(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find(';'), text.size());
    std::string_view item = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t first = item.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    item = item.substr(first, item.find_last_not_of(' ') - first + 1);
    items.emplace_back(item);
  }
  return items;
}

// The row's fields over the command line's options.
ScheduleTerms RowTerms(const InputRow& row, const ScheduleTerms& defaults) {
  ScheduleTerms terms = defaults;
  std::size_t i = 0;
  for (const TermOption& o : TermOptions) {
    const InputField& f = row.fields[i++];
    if (f.given) terms.*o.value = f.text;
  }
  for (const WhatIfColumn& c : WhatIfColumns) {
    const InputField& f = row.fields[i++];
    if (!f.given) continue;
    if (c.items != nullptr)
      terms.whatIf.*c.items = ItemsOf(f.text);
    else
      terms.whatIf.*c.value = f.text;
  }
  return terms;
}

// One row of --input: its terms over the command line's, checked and computed as the
// one-loan command checks and computes them.
bool ScheduleRow(const InputRow& row, const ScheduleTerms& defaults, const BatchInput& batch,
                 std::string& out) {
  const RowRefusal refuse{out, batch.results, row.number, CsvFieldCount(ScheduleCsvColumns)};
  const ScheduleTerms terms = RowTerms(row, defaults);
  if (std::string usage = CheckUsage(terms); !usage.empty()) return refuse.Usage(usage);
  LoanTermsRecord entries;
  std::string paymentText;
  if (Refusal r = EnterTerms(terms, entries, paymentText)) return refuse.Entry(r);
  const EnteredLoan entered = TypedLoan(entries, paymentText);
  std::optional<WhatIfPlan> whatIf;
  if (terms.whatIf.Any()) {
    std::string refusal;
    whatIf = ReadWhatIf(terms.whatIf, WhatIfLoanOf(entered.terms), refusal);
    if (!whatIf) return refuse.Prefixed(refusal);
  }
  thread_local ScheduledLoan loan;  // each thread's row storage, reused row after row
  ScheduleWhatIf(entered, whatIf ? &*whatIf : nullptr, loan);
  AppendScheduleResult(out, batch.results, row.number, loan, batch.withRows);
  return true;
}

int RunScheduleRows(const ScheduleOptions& options, const BatchInput& batch, std::ostream& out,
                    std::ostream& err) {
  if (options.terms.paymentFile)
    return RefuseInput(err, Name, "--input and --payment-file cannot be used together");
  // A file of one-offs and the year totals are for one loan.
  if (options.terms.whatIf.extras)
    return RefuseInput(err, Name, "--input and --extras cannot be used together");
  if (options.terms.whatIf.yearly)
    return RefuseInput(err, Name, "--input and --yearly cannot be used together");
  std::vector<std::string> columns;
  for (const TermOption& o : TermOptions) columns.push_back(ColumnOf(o.name));
  for (const WhatIfColumn& c : WhatIfColumns) columns.push_back(ColumnOf(c.name));
  return RunOverInput(
      Name, batch, columns, CsvFieldCount(ScheduleCsvColumns),
      [&](const InputRow& row, std::string& text) {
        return ScheduleRow(row, options.terms, batch, text);
      },
      out, err);
}

}  // namespace

int RunSchedule(const ScheduleOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  BatchInput batch;
  if (std::string usage = SettleInput(options.many, options.csv, options.json, batch);
      !usage.empty())
    return RefuseInput(err, Name, usage);
  if (options.many.input) return RunScheduleRows(options, batch, out, err);
  std::string usage = CheckUsage(options.terms);
  if (usage.empty() && options.csv && options.json)
    usage = "--csv and --json cannot be used together";
  if (!usage.empty()) return RefuseInput(err, Name, usage);
  ScheduleLoanEntry entry;
  if (int status = EnterCheckedTerms(options.terms, Name, err, entry); status != 0) return status;
  std::optional<WhatIfPlan> whatIf;
  if (int status = EnterWhatIf(options.terms.whatIf, entry.terms, Name, err, whatIf); status != 0)
    return status;
  ScheduleFormat format = ScheduleFormat::Text;
  if (options.csv) format = ScheduleFormat::Csv;
  if (options.json) format = ScheduleFormat::Json;
  ScheduledLoan loan = EnteredSchedule(entry.Entered(), whatIf ? &*whatIf : nullptr);
  loan.yearly = options.terms.whatIf.yearly;
  WriteSchedule(out, format, loan);
  return 0;
}

}  // namespace orv
