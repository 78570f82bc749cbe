/*
 * Buffers a print job in memory and turns it into a PDF when the job ends. BeginJob drops leftover
 * bytes and charts, so AddCharts has to come between it and EndJob, which passes both to
 * PdfOfStream and the result to WriteNewFile. EndJob returns its failures as text, while Fault
 * reports only the last folder check.
 */
#include "print/pdf_destination.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "print/pdf_file.h"

namespace orv {

Paper PdfPrinterPaper = Paper::Letter;

namespace {

class PdfDestination final : public PrinterDestination {
 public:
  explicit PdfDestination(std::string path) : path_(std::move(path)) {}

  // Ready while the folder can take a new file.
  std::uint8_t Status() override { return FolderWritable() ? PrinterReadyBusyClear : PrinterFault; }
  bool BeginJob() override {
    job_.clear();
    charts_.reset();
    return FolderWritable();
  }
  bool Write(std::string_view bytes) override {
    job_ += bytes;
    return true;
  }
  std::string EndJob() override;
  std::string Delivered() override {
    return written_.empty() ? "" : "Report written to " + written_;
  }
  std::string Fault() override { return fault_; }
  bool TakesCharts() const override { return PdfChartsWanted(); }
  void AddCharts(ChartInput charts) override { charts_ = std::move(charts); }

 private:
  // Sets fault_ anew on each call, so a folder that recovers clears the old message. A bare
  // "report.pdf" has no parent and checks ".".
  bool FolderWritable() {
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    const std::string folder = parent.empty() ? std::string(".") : parent.string();
    bool writable = ::access(folder.c_str(), W_OK | X_OK) == 0;
    fault_ = writable ? "" : folder + ": " + std::strerror(errno);
    return writable;
  }

  std::string path_;
  std::string job_;
  std::string written_;  // the name of the job's PDF
  std::string fault_;
  std::optional<ChartInput> charts_;
};

// A job that sent nothing makes no file; one stopped with Esc keeps the pages it printed.
std::string PdfDestination::EndJob() {
  // Cleared first, so after an empty or failed job Delivered does not name an earlier file.
  written_.clear();
  if (job_.empty()) return "";
  // Bytes and charts leave the members before anything can throw, so a failed job leaves none
  // behind.
  std::string bytes = std::move(job_);
  job_.clear();
  std::optional<ChartInput> charts = std::move(charts_);
  charts_.reset();
  try {
    written_ =
        WriteNewFile(path_, PdfOfStream(bytes, PdfPrinterPaper, charts ? &*charts : nullptr));
  } catch (const PdfTooLong&) {
    // PdfTooLong is also a std::exception, so its handler must stay first.
    return "PDF not written: more than 32,767 pages, the most one PDF can hold";
  } catch (const std::exception& e) {
    return std::string("PDF not written: ") + e.what();
  }
  return "";
}

}  // namespace

bool PdfChartsWanted() {
  const char* wanted = std::getenv("ORVANTIS_CHART");
  return wanted != nullptr && std::string_view(wanted) == "1";
}

bool NamesPdfFile(const std::string& dest) {
  // The length test keeps the subtraction below from wrapping. "Report.PDF" passes, "|x.pdf" does
  // not.
  if (dest.size() < 4 || dest.front() == '|') return false;
  std::string end = dest.substr(dest.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path) {
  return std::make_unique<PdfDestination>(path);
}

}  // namespace orv
