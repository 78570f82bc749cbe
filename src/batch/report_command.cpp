// `orvantis report schedule|rates|lengths`: a printed report exactly as the full-screen
// program sends it to the printer, every copy: the amortization report from the loan
// options of `orvantis schedule`, the comparison reports of R and Y from the options of
// `orvantis compare`. The bytes, or with --pdf the PDF pages they print, go to standard
// output or, whole or not at all, to a file. The printer codes come from AMORTPRT.DRV when
// the current directory has one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

#include "batch/batch_command.h"
#include "batch/compare_commands.h"
#include "batch/entered_chart.h"
#include "batch/entry_text.h"
#include "batch/pdf_options.h"
#include "batch/schedule_output.h"
#include "kit/record_file.h"
#include "loan/messages.h"
#include "print/comparison_reports.h"
#include "print/pdf_document.h"
#include "print/pdf_file.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "print/report_text.h"
#include "print/schedule_report.h"

namespace orv {

namespace {

constexpr const char* Name = "report schedule";
constexpr const char* CodeFileName = "AMORTPRT.DRV";
constexpr std::size_t TitleLength = 40;

// The comparison reports: the names they are asked by and the menu letter whose options
// they take.
struct ComparisonReport {
  const char* subcommand;
  const char* name;
  char letter;
};
const ComparisonReport ComparisonReports[] = {
    {"amounts", "report amounts", 'R'},
    {"rates", "report rates", 'R'},
    {"lengths", "report lengths", 'Y'},
};

// The report form's type, copies and title, checked as its fields check them.
Refusal EnterChoice(const ReportSettings& settings, ScheduleReportChoice& choice) {
  std::int32_t type = 0, copies = 0;
  const std::string typeText = settings.type.value_or("");
  if (int m = EnterInteger(typeText, type); m != 0) return {m, "--type"};
  if (typeText.size() > 1 || type < 1 || type > 3) return {Msg::ReportTypeInvalid, "--type"};
  const std::string copiesText = settings.copies.value_or("1");
  if (int m = EnterInteger(copiesText, copies); m != 0) return {m, "--copies"};
  if (copiesText.size() > 1 || copies < 1) return {Msg::CopiesRange, "--copies"};
  std::string title = settings.title.value_or("");
  for (char c : title)
    if (c < 0x20 || c > 0x7D) return {Msg::InvalidEntry, "--title"};
  title.resize(TitleLength, ' ');
  choice = {.type = type, .copies = copies, .title = title};
  return {};
}

// The codes of AMORTPRT.DRV in the current directory, or the defaults without one; a
// line saying why the file cannot be used, or "".
std::string LoadCodes(PrinterCodeSet& codes) {
  PrinterCodeRecord record = DefaultPrinterCodeRecord();
  if (kit::FileExists(CodeFileName)) {
    std::FILE* file = std::fopen(CodeFileName, "rb");
    if (file == nullptr) return std::string(CodeFileName) + ": " + std::strerror(errno);
    std::size_t got = std::fread(record.data(), 1, record.size(), file);
    std::fclose(file);
    if (got != record.size()) return std::string(CodeFileName) + ": shorter than its record";
  }
  codes = CodesOfRecord(record);
  return "";
}

// The report of the entered schedule as printer bytes.
std::string ReportBytes(const ScheduleReportChoice& choice, const PrinterCodeSet& codes,
                        const EnteredLoan& entered, const WhatIfPlan* oneOffs) {
  const ScheduledLoan loan = EnteredSchedule(entered, oneOffs);
  MemoryPrinter printer;
  {
    const PrinterCodeSet savedCodes = PrinterCodes;
    PrinterCodes = codes;
    ScopedPrinter use(printer);
    PrintCancelled = 0;
    BeginPrintJob();
    PrintScheduleCopies(choice, ReportedScheduleOf(loan.terms, loan.schedule));
    EndPrintJob();
    PrinterCodes = savedCodes;
  }
  return printer.bytes;
}

// Writes the file under a temporary name beside it and renames it into place, so it is
// never left half-written; "" or why it failed.
std::string WriteWholeFile(const std::string& name, const std::string& bytes) {
  try {
    ReplaceFile(name, bytes);
  } catch (const std::system_error& e) {
    return e.code().message();
  }
  return "";
}

// Where --pdf puts the PDF ("" for standard output) and on which paper, or a refusal.
std::string CheckPdfOptions(const ReportSettings& settings, std::string& pdf, Paper& paper) {
  if (std::string refusal = ReadPaperOption(settings.paper, paper); !refusal.empty())
    return refusal;
  if (!settings.pdf) return settings.paper ? "--paper goes with --pdf" : "";
  if (settings.output) return "--output and --pdf cannot be used together";
  pdf = *settings.pdf;
  if (pdf.empty()) return "--pdf needs a FILE (- for standard output)";
  if (pdf == "-") pdf.clear();
  return "";
}

// The report form's answers and the printer codes; 0, or the exit status after one line
// on `err`.
int EnterReportSettings(const ReportSettings& settings, std::string_view name,
                        ScheduleReportChoice& choice, PrinterCodeSet& codes, std::ostream& err) {
  if (!settings.type) return RefuseInput(err, name, "--type is required");
  // The title field holds 40 characters; a longer title is refused, not cut.
  if (settings.title.value_or("").size() > TitleLength)
    return RefuseInput(err, name, "--title: at most 40 characters");
  if (Refusal r = EnterChoice(settings, choice)) return RefuseEntry(err, name, r);
  std::string pdf;
  Paper paper = Paper::Letter;
  if (std::string refusal = CheckPdfOptions(settings, pdf, paper); !refusal.empty())
    return RefuseInput(err, name, refusal);
  if (std::string fault = LoadCodes(codes); !fault.empty()) return RefuseInput(err, name, fault);
  return 0;
}

// The bytes, or their PDF pages with --pdf, to standard output or to the chosen file; with
// `charts`, the PDF ends with their page.
int WriteReport(const ReportSettings& settings, std::string_view name, std::string bytes,
                std::ostream& out, std::ostream& err, const ChartInput* charts = nullptr) {
  std::string output = settings.output.value_or("");
  Paper paper = Paper::Letter;
  // Binary bytes would garble the terminal.
  if (settings.pdf && *settings.pdf == "-" && IsTerminal(out))
    return RefuseInput(
        err, name,
        "--pdf -: a PDF is not written to a terminal: name a FILE, or redirect standard output");
  if (CheckPdfOptions(settings, output, paper).empty() && settings.pdf) {
    // Too many pages, or the PDF library failing (or not there): one line, no file.
    try {
      bytes = PdfOfStream(bytes, paper, charts);
    } catch (const std::runtime_error& e) {
      RefuseInput(err, name, e.what());
      return FileFailureStatus;
    }
  }
  if (output.empty()) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return 0;
  }
  if (std::string fault = WriteWholeFile(output, bytes); !fault.empty()) {
    RefuseInput(err, name, output + ": cannot be written: " + fault);
    return FileFailureStatus;
  }
  return 0;
}

// The what-if options the printed report cannot show: its layouts have one payment for
// the whole loan. "" when none is given.
std::string WhatIfBeyondTheReport(const WhatIfOptions& w) {
  const char* option = !w.rateChanges.empty() ? "--rate-change"
                       : w.interestOnly       ? "--interest-only"
                       : w.balloon            ? "--balloon"
                                              : nullptr;
  if (option == nullptr) return "";
  return std::string(option) +
         ": the printed layouts show one payment for the whole loan; rate changes, an "
         "interest-only start and a balloon are for orvantis schedule";
}

int RunScheduleReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.reportProblem.empty()) return RefuseInput(err, Name, options.reportProblem);
  if (std::string refusal = WhatIfBeyondTheReport(options.schedule.whatIf); !refusal.empty())
    return RefuseInput(err, Name, refusal);
  ScheduleLoanEntry entry;
  if (int status = EnterScheduleTerms(options.schedule, Name, err, entry); status != 0)
    return status;
  std::optional<WhatIfPlan> oneOffs;
  if (int status = EnterWhatIf(options.schedule.whatIf, entry.terms, Name, err, oneOffs);
      status != 0)
    return status;
  ScheduleReportChoice choice;
  PrinterCodeSet codes;
  if (int status = EnterReportSettings(options.settings, Name, choice, codes, err); status != 0)
    return status;
  if (options.chart && !options.settings.pdf)
    return RefuseInput(err, Name, "--chart goes with --pdf");
  // As the report form offers it, a payment file's kept title stands unless one is given.
  if (entry.fromFile && !options.settings.title) choice.title = entry.keptTitle;
  const WhatIfPlan* plan = oneOffs ? &*oneOffs : nullptr;
  const EnteredLoan entered = entry.Entered();
  std::string bytes = ReportBytes(choice, codes, entered, plan);
  if (!options.chart) return WriteReport(options.settings, Name, std::move(bytes), out, err);
  const ChartInput input = EnteredChartInput(entered, plan);
  return WriteReport(options.settings, Name, std::move(bytes), out, err, &input);
}

// Every byte kept; a report written here is never stopped.
class StringSink final : public ReportSink {
 public:
  void Write(std::string_view text) override { bytes.append(text); }
  bool Stop() override { return false; }
  std::string bytes;
};

// Every copy of the comparison report of the terms, as printer bytes.
std::string ComparisonBytes(char letter, const LoanTermsRecord& terms,
                            const ScheduleReportChoice& choice, const PrinterCodeSet& codes) {
  const PrinterCodeSet savedCodes = PrinterCodes;
  PrinterCodes = codes;
  const ComparisonReportChoice report = {
      .type = choice.type, .title = choice.title, .date = ReportDate()};
  StringSink sink;
  for (int copy = 1; copy <= choice.copies; ++copy)
    letter == 'R' ? RateReport(report, terms, sink) : TermReport(report, terms, sink);
  PrinterCodes = savedCodes;
  return sink.bytes;
}

int RunComparison(const ReportOptions& options, const ComparisonReport& report, std::ostream& out,
                  std::ostream& err) {
  if (!options.reportProblem.empty()) return RefuseInput(err, report.name, options.reportProblem);
  if (std::string missing = MissingComparisonTerm(options.comparison, report.letter);
      !missing.empty())
    return RefuseInput(err, report.name, missing);
  LoanTermsRecord terms;
  if (Refusal r = EnterComparisonTerms(options.comparison, report.letter, terms))
    return RefuseEntry(err, report.name, r);
  ScheduleReportChoice choice;
  PrinterCodeSet codes;
  if (int status = EnterReportSettings(options.settings, report.name, choice, codes, err);
      status != 0)
    return status;
  return WriteReport(options.settings, report.name,
                     ComparisonBytes(report.letter, terms, choice, codes), out, err);
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (options.report == "schedule") return RunScheduleReport(options, out, err);
  for (const ComparisonReport& report : ComparisonReports)
    if (options.report == report.subcommand) return RunComparison(options, report, out, err);
  if (!options.problem.empty()) return RefuseInput(err, "report", options.problem);
  return RefuseInput(err, "report", "which report? orvantis report schedule|amounts|lengths");
}

}  // namespace orv
