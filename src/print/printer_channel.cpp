/*
 * Sends report bytes to one current destination and tracks the state of the job. BeginPrintJob
 * clears both job flags, so it comes before a job's first PrintBytes; once either flag is set,
 * later PrintBytes calls drop their bytes. Destinations call back into StopWhileStalled during a
 * write, which is how a stop reaches this state.
 */
#include "print/printer_channel.h"

#include <cstdlib>

namespace orv {

std::uint8_t PrintCancelled = 0;

namespace {
std::unique_ptr<PrinterDestination> owned;
PrinterDestination* channel = nullptr;
bool jobFailed = false;
bool jobStopped = false;
bool (*stopTest)() = nullptr;
}  // namespace

std::uint8_t MemoryPrinter::Status() {
  ++statusQueries;
  if (statuses.empty()) return PrinterReadyBusyClear;
  std::uint8_t status = statuses.front();
  if (statuses.size() > 1) statuses.pop_front();
  return status;
}

bool MemoryPrinter::BeginJob() {
  ++jobs;
  return true;
}

bool MemoryPrinter::Write(std::string_view data) {
  if (failAfterBytes >= 0 && static_cast<long>(bytes.size() + data.size()) > failAfterBytes) {
    // Keeps only what still fits: with a limit of 10 and 8 bytes held, 5 more leave 2 stored and
    // the write fails.
    bytes.append(data.substr(0, static_cast<std::size_t>(failAfterBytes) - bytes.size()));
    return false;
  }
  bytes.append(data);
  return true;
}

std::string MemoryPrinter::EndJob() {
  return "";
}

std::string ChosenPrinterName(const std::string& option) {
  if (!option.empty()) return option;
  const char* environment = std::getenv("ORVANTIS_PRINTER");
  if (environment != nullptr && *environment != '\0') return environment;
  return DefaultPrinterFile;
}

void UsePrinter(std::unique_ptr<PrinterDestination> destination) {
  owned = std::move(destination);
  channel = owned.get();
}

PrinterDestination& Printer() {
  if (channel == nullptr) UsePrinter(std::make_unique<MemoryPrinter>());
  return *channel;
}

ScopedPrinter::ScopedPrinter(PrinterDestination& destination) : previous_(channel) {
  channel = &destination;
}

ScopedPrinter::~ScopedPrinter() {
  channel = previous_;
}

bool PrinterNotReady() {
  std::uint8_t status = Printer().Status();
  return status != PrinterReadyBusyClear && status != PrinterReadySelected;
}

void BeginPrintJob() {
  jobStopped = false;
  jobFailed = !Printer().BeginJob();
}

void PrintBytes(std::string_view bytes) {
  // jobStopped is tested again because Write itself may set it through StopWhileStalled; that
  // false return is a stop, not a failure.
  if (!jobFailed && !jobStopped && !Printer().Write(bytes) && !jobStopped) jobFailed = true;
}

bool PrintJobFailed() {
  return jobFailed;
}

bool PrintJobStopped() {
  return jobStopped;
}

std::string EndPrintJob() {
  return Printer().EndJob();
}

void SetStopTest(bool (*test)()) {
  stopTest = test;
}

bool ReportShouldStop() {
  if (jobFailed || jobStopped) return true;
  // The answer is not stored, so PrintBytes still passes bytes on afterwards.
  return stopTest != nullptr && stopTest();
}

bool StopWhileStalled() {
  if (!jobStopped && stopTest != nullptr && stopTest()) jobStopped = true;
  return jobStopped;
}

void AbandonPrintJob() {
  // Uses channel directly, since Printer() would create a destination just to abandon it.
  if (channel != nullptr) channel->Abandon();
}

}  // namespace orv
