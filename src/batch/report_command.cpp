// `orvantis report schedule|rates|lengths`: a printed report exactly as the full-screen
// program sends it to the printer, every copy: the amortization report from the loan
// options of `orvantis schedule`, the comparison reports of R and Y from the options of
// `orvantis compare`. The bytes, or with --pdf the PDF pages they print, go to standard
// output or, whole or not at all, to a file. The printer codes come from AMORTPRT.DRV when
// the current directory has one.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "batch/batch_command.h"
#include "batch/compare_commands.h"
#include "batch/entry_text.h"
#include "batch/pdf_options.h"
#include "batch/schedule_output.h"
#include "kit/record_file.h"
#include "loan/messages.h"
#include "loan/payment_file_format.h"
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

// The comparison reports: the subcommand and the menu letter whose options it takes.
struct ComparisonReport {
  const char* subcommand;
  const char* name;
  char letter;
  const char* description;
  const char* example;
};
const ComparisonReport ComparisonReports[] = {
    {"rates", "report rates", 'R',
     "The MORTGAGE RATE COMPARISON REPORT of R, from the options of compare amounts",
     "orvantis report rates --amount 50000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --loan-increment 5000 --type 1 > rates.prn"},
    {"lengths", "report lengths", 'Y',
     "The MULTI-YEAR COMPARISON REPORT of Y, from the options of compare lengths",
     "orvantis report lengths --amount 100000 --rate 6 --years 30 --per-year 12 "
     "--rate-increment .25 --decrement-years 5 --type 3 > lengths.prn"},
};

// The report form's answers and where the bytes go.
void DefineReportOptions(CLI::App& command) {
  AddFieldOption(command, "--type",
                 "Report type: 1 generic narrow, 2 generic wide, 3 special narrow (required)");
  AddFieldOption(command, "--copies", "Copies of the whole report, 1 to 9 (default 1)");
  AddFieldOption(command, "--title", "Report title, up to 40 characters");
  AddFieldOption(command, "--output", "Write the bytes to FILE instead of standard output");
  AddFieldOption(command, "--pdf", "Write the report as PDF pages to FILE (- for standard output)");
  AddPaperOption(command);
}

void Define(CLI::App& command) {
  CLI::App* schedule = command.add_subcommand(
      "schedule", "The amortization summary page and schedule, as printed from T");
  schedule->allow_extras();
  DefineScheduleTerms(*schedule);
  DefineReportOptions(*schedule);
  for (const ComparisonReport& report : ComparisonReports) {
    CLI::App* sub = command.add_subcommand(report.subcommand, report.description);
    sub->allow_extras();
    sub->footer(std::string("Example:\n  ") + report.example);
    DefineComparisonTerms(*sub, report.letter);
    DefineReportOptions(*sub);
  }
}

// The report form's type, copies and title, checked as its fields check them.
Refusal EnterChoice(const CLI::App& command, ScheduleReportChoice& choice) {
  std::int32_t type = 0, copies = 0;
  const std::string typeText = OptionText(command, "--type");
  if (int m = EnterInteger(typeText, type); m != 0) return {m, "--type"};
  if (typeText.size() > 1 || type < 1 || type > 3) return {Msg::ReportTypeInvalid, "--type"};
  const std::string copiesText = OptionText(command, "--copies", "1");
  if (int m = EnterInteger(copiesText, copies); m != 0) return {m, "--copies"};
  if (copiesText.size() > 1 || copies < 1) return {Msg::CopiesRange, "--copies"};
  std::string title = OptionText(command, "--title");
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
                        bool prepared) {
  const ScheduledLoan loan = EnteredSchedule(prepared);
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
std::string CheckPdfOptions(const CLI::App& command, std::string& pdf, Paper& paper) {
  if (std::string refusal = ReadPaperOption(command, paper); !refusal.empty()) return refusal;
  if (command.count("--pdf") == 0)
    return command.count("--paper") > 0 ? "--paper goes with --pdf" : "";
  if (command.count("--output") > 0) return "--output and --pdf cannot be used together";
  pdf = OptionText(command, "--pdf");
  if (pdf.empty()) return "--pdf needs a FILE (- for standard output)";
  if (pdf == "-") pdf.clear();
  return "";
}

// The report form's answers and the printer codes; 0, or the exit status after one line
// on `err`.
int EnterReportSettings(const CLI::App& command, std::string_view name,
                        ScheduleReportChoice& choice, PrinterCodeSet& codes, std::ostream& err) {
  if (command.count("--type") == 0) return RefuseInput(err, name, "--type is required");
  // The title field holds 40 characters; a longer title is refused, not cut.
  if (OptionText(command, "--title").size() > TitleLength)
    return RefuseInput(err, name, "--title: at most 40 characters");
  if (Refusal r = EnterChoice(command, choice)) return RefuseEntry(err, name, r);
  std::string pdf;
  Paper paper = Paper::Letter;
  if (std::string refusal = CheckPdfOptions(command, pdf, paper); !refusal.empty())
    return RefuseInput(err, name, refusal);
  if (std::string fault = LoadCodes(codes); !fault.empty()) return RefuseInput(err, name, fault);
  return 0;
}

// The bytes, or their PDF pages with --pdf, to standard output or to the chosen file.
int WriteReport(const CLI::App& command, std::string_view name, std::string bytes,
                std::ostream& out, std::ostream& err) {
  std::string output = OptionText(command, "--output");
  Paper paper = Paper::Letter;
  if (CheckPdfOptions(command, output, paper).empty() && command.count("--pdf") > 0)
    bytes = PdfOfStream(bytes, paper);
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

int RunSchedule(const CLI::App& command, std::ostream& out, std::ostream& err) {
  bool prepared = false;
  if (int status = EnterScheduleTerms(command, Name, err, prepared); status != 0) return status;
  ScheduleReportChoice choice;
  PrinterCodeSet codes;
  if (int status = EnterReportSettings(command, Name, choice, codes, err); status != 0)
    return status;
  // As the report form offers it, a payment file's kept title stands unless one is given.
  if (prepared && command.count("--title") == 0) choice.title = KeptPaymentTitle;
  return WriteReport(command, Name, ReportBytes(choice, codes, prepared), out, err);
}

// Every byte kept; a report written here is never stopped.
class StringSink final : public ReportSink {
 public:
  void Write(std::string_view text) override { bytes.append(text); }
  bool Stop() override { return false; }
  std::string bytes;
};

// Every copy of the comparison report of the loan state, as printer bytes.
std::string ComparisonBytes(char letter, const ScheduleReportChoice& choice,
                            const PrinterCodeSet& codes) {
  const PrinterCodeSet savedCodes = PrinterCodes;
  PrinterCodes = codes;
  const ComparisonReportChoice report = {
      .type = choice.type, .title = choice.title, .date = ReportDate()};
  StringSink sink;
  for (int copy = 1; copy <= choice.copies; ++copy)
    letter == 'R' ? RateReport(report, sink) : TermReport(report, sink);
  PrinterCodes = savedCodes;
  return sink.bytes;
}

int RunComparison(const CLI::App& command, const ComparisonReport& report, std::ostream& out,
                  std::ostream& err) {
  if (std::string unknown = UnknownArguments(command); !unknown.empty())
    return RefuseInput(err, report.name, unknown);
  if (std::string missing = MissingComparisonTerm(command, report.letter); !missing.empty())
    return RefuseInput(err, report.name, missing);
  if (Refusal r = EnterComparisonTerms(command, report.letter))
    return RefuseEntry(err, report.name, r);
  ScheduleReportChoice choice;
  PrinterCodeSet codes;
  if (int status = EnterReportSettings(command, report.name, choice, codes, err); status != 0)
    return status;
  return WriteReport(command, report.name, ComparisonBytes(report.letter, choice, codes), out, err);
}

int Run(const CLI::App& command, std::ostream& out, std::ostream& err) {
  const CLI::App* schedule = command.get_subcommand("schedule");
  if (schedule->parsed()) return RunSchedule(*schedule, out, err);
  for (const ComparisonReport& report : ComparisonReports) {
    const CLI::App* sub = command.get_subcommand(report.subcommand);
    if (sub->parsed()) return RunComparison(*sub, report, out, err);
  }
  if (std::string unknown = UnknownArguments(command); !unknown.empty())
    return RefuseInput(err, "report", unknown);
  return RefuseInput(err, "report", "which report? orvantis report schedule|rates|lengths");
}

}  // namespace

const BatchCommand& ReportCommand() {
  static const BatchCommand command = {
      "report", "Write a printed report's exact printer bytes", Define, Run,
      "orvantis report schedule --amount 100000 --rate 10 --years 30 --per-year 12 "
      "--first 01/01/89 --type 2 --title \"Smith home\" > smith.prn"};
  return command;
}

}  // namespace orv
