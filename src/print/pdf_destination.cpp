#include "print/pdf_destination.h"

#include <unistd.h>

#include <cctype>
#include <filesystem>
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
    return FolderWritable();
  }
  bool Write(std::string_view bytes) override {
    job_ += bytes;
    return true;
  }
  std::string EndJob() override;

 private:
  bool FolderWritable() const {
    std::string folder = std::filesystem::path(path_).parent_path().string();
    return ::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) == 0;
  }

  std::string path_;
  std::string job_;
};

// A job that sent nothing makes no file; one stopped with Esc keeps the pages it printed.
std::string PdfDestination::EndJob() {
  if (job_.empty()) return "";
  std::string bytes = std::move(job_);
  job_.clear();
  try {
    WriteNewFile(path_, PdfOfStream(bytes, PdfPrinterPaper));
  } catch (const std::exception& e) {
    return std::string("PDF not written: ") + e.what();
  }
  return "";
}

}  // namespace

bool NamesPdfFile(const std::string& dest) {
  if (dest.size() < 4 || dest.front() == '|') return false;
  std::string end = dest.substr(dest.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".pdf";
}

std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path) {
  return std::make_unique<PdfDestination>(path);
}

}  // namespace orv
