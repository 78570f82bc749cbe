// The printer channel: where every printed report goes. A destination is a small
// interface (status, begin a job, hand over bytes, end the job) with one implementation
// per kind: an appended file, a printer device, a command fed through a pipe, and memory
// for the tests and the command-line commands. The channel holds the one destination of
// the run and the state of the job being printed. Printer faults never end the program:
// a destination that cannot take bytes is "not ready", and a write that fails ends only
// the job.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "chart/chart_input.h"

namespace orv {

// The status byte of a parallel printer: only these two mean ready.
constexpr std::uint8_t PrinterReadyBusyClear = 0x90;
constexpr std::uint8_t PrinterReadySelected = 0x10;
// What a destination that cannot be used at all reports (I/O error, selected).
constexpr std::uint8_t PrinterFault = 0x18;

class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // One status query, as the printer's status byte.
  virtual std::uint8_t Status() = 0;
  // Starts a job; false when the destination cannot take one.
  virtual bool BeginJob() = 0;
  // Hands bytes to the destination; false when it did not take them all.
  virtual bool Write(std::string_view bytes) = 0;
  // Ends the job: "" when all went well, otherwise one line saying what went wrong.
  virtual std::string EndJob() = 0;
  // After a job that went well: where the report is now ("" when there is nothing to
  // tell, as for a printer or a command).
  virtual std::string Delivered() { return ""; }
  // Why the destination is not ready: its name and the system's error ("" when there
  // are no words for it).
  virtual std::string Fault() { return ""; }
  // A destination that can draw charts takes those of the schedule just printed and puts
  // them after the job's pages; the others take none.
  virtual bool TakesCharts() const { return false; }
  virtual void AddCharts(ChartInput /*charts*/) {}
  // The program ends at once (a termination signal): a print command still running is
  // ended with it.
  virtual void Abandon() {}
};

// Every job's bytes, kept in memory. The status answers come from a queue (the last one
// repeats); writes can be made to fail.
class MemoryPrinter final : public PrinterDestination {
 public:
  std::uint8_t Status() override;
  bool BeginJob() override;
  bool Write(std::string_view bytes) override;
  std::string EndJob() override;

  std::string bytes;
  std::deque<std::uint8_t> statuses;  // empty: always ready
  long failAfterBytes = -1;           // >= 0: writes beyond this many bytes fail
  int jobs = 0;
  int statusQueries = 0;
};

// The destination named by DEST: "|command" runs the command for each job, a path ending
// in ".pdf" gets one new PDF a job, a path under /dev/ or naming a character device or
// FIFO is a printer device, any other path is a file that every job is appended to.
std::unique_ptr<PrinterDestination> MakePrinterDestination(const std::string& dest);
// The destination text of the run: the command-line option when given, otherwise the
// environment's ORVANTIS_PRINTER, otherwise ORVANTIS.PRN in the current directory.
std::string ChosenPrinterName(const std::string& option);
constexpr const char* DefaultPrinterFile = "ORVANTIS.PRN";

// The channel's destination (a memory printer until one is chosen).
void UsePrinter(std::unique_ptr<PrinterDestination> destination);
PrinterDestination& Printer();

// Makes a destination that the caller keeps alive the channel's for the scope's life.
class ScopedPrinter {
 public:
  explicit ScopedPrinter(PrinterDestination& destination);
  ~ScopedPrinter();
  ScopedPrinter(const ScopedPrinter&) = delete;
  ScopedPrinter& operator=(const ScopedPrinter&) = delete;

 private:
  PrinterDestination* previous_;
};

// 99 ("c") while the user has given up the current print job.
constexpr std::uint8_t PrintCancelMark = 99;
extern std::uint8_t PrintCancelled;

// One status query: true unless the status byte is 0x90 or 0x10.
bool PrinterNotReady();

// The frame of one job. Bytes handed over after a failed or stopped write are dropped,
// and the report writers stop at their next check point.
void BeginPrintJob();
void PrintBytes(std::string_view bytes);
bool PrintJobFailed();
// True when the user stopped the job while the destination took no bytes.
bool PrintJobStopped();
// Ends the job: "" or the destination's line about what went wrong after the bytes left.
std::string EndPrintJob();

// The report writers' check point: true when the user asked to stop (the installed test,
// which reads the keyboard in the full-screen program) or the job has failed.
void SetStopTest(bool (*test)());
bool ReportShouldStop();
// Asked by a destination between short waits while its printer or command takes no bytes
// (or does not end): true when the user asks to stop, which stops the job. The installed
// test also sees termination signals, so a stalled printer never holds the program.
bool StopWhileStalled();
// Ends a print command still running with the program (see PrinterDestination::Abandon).
void AbandonPrintJob();

}  // namespace orv
