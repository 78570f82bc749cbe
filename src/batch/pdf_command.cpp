// `orvantis pdf IN [OUT]`: a saved printer byte stream (for example ORVANTIS.PRN, or "-"
// for standard input) as PDF pages, the way the printer would have put it on paper. OUT,
// named, replaces a file of its name; the name made from IN never does, unless --force.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "batch/batch_command.h"
#include "batch/input_file.h"
#include "batch/pdf_options.h"
#include "print/pdf_document.h"
#include "print/pdf_file.h"

namespace orv {

namespace {

constexpr const char* Name = "pdf";
constexpr const char* StandardStream = "-";

// The PDF's destination: OUT, or IN with its extension replaced.
std::string OutputName(const std::string& in, const std::string& out) {
  if (!out.empty()) return out;
  if (in == StandardStream) return StandardStream;
  return std::filesystem::path(in).replace_extension(".pdf").string();
}

// Printer bytes enough for the most pages a PDF holds at about 1.5 KiB a page, and little
// enough that a refused input never takes more memory than this.
constexpr std::size_t MaxStreamBytes = 48u << 20;

InputRead ReadStream(const std::string& in, std::string& bytes) {
  if (in == StandardStream) return ReadStandardInput(MaxStreamBytes, bytes);
  return ReadInputFile(in, MaxStreamBytes, bytes);
}

// The PDF of the bytes, or a line on `err` and exit status 1 (too many pages, or a
// failure of the PDF library).
int WriteStreamPdf(const std::string& in, std::string_view bytes, Paper paper,
                   const std::string& output, Existing existing, std::ostream& out,
                   std::ostream& err) {
  std::string pdf;
  try {
    pdf = PdfOfStream(bytes, paper);
  } catch (const PdfTooLong& e) {
    err << "orvantis " << Name << ": " << in << ": " << e.what() << '\n';
    return FileFailureStatus;
  } catch (const std::runtime_error& e) {
    err << "orvantis " << Name << ": " << e.what() << '\n';
    return FileFailureStatus;
  }
  return WritePdf(pdf, output, existing, out, err, Name);
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// Whether anything has the name, a dangling symbolic link included.
bool NameTaken(const std::string& name) {
  std::error_code ec;
  return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

}  // namespace

int RunPdf(const PdfOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  std::string in = options.in.value_or("");
  if (in.empty()) return RefuseInput(err, Name, "IN is required (a file of printer bytes, or -)");
  Paper paper;
  if (std::string refusal = ReadPaperOption(options.paper, paper); !refusal.empty())
    return RefuseInput(err, Name, refusal);
  std::string output = OutputName(in, options.out.value_or(""));
  if (output != StandardStream && in != StandardStream && SameFile(in, output))
    return RefuseInput(err, Name, "the PDF would replace " + in);
  const Existing existing = options.out || options.force ? Existing::Replace : Existing::Keep;
  if (existing == Existing::Keep && output != StandardStream && NameTaken(output))
    return RefuseInput(err, Name,
                       output + " already exists: name OUT, or give --force to replace it");
  // Binary bytes would garble the terminal.
  if (output == StandardStream && IsTerminal(out))
    return RefuseInput(err, Name,
                       "a PDF is not written to a terminal: name OUT, or redirect standard output");
  std::string bytes;
  if (InputRead read = ReadStream(in, bytes); read != InputRead::Read) {
    const std::string shown = in == StandardStream ? "standard input" : in;
    err << "orvantis " << Name << ": "
        << (read == InputRead::Failed ? "cannot read " + shown + ": " : shown + ": ")
        << InputReadText(read, "", "more than 48 MiB of printer bytes: split it into smaller files")
        << '\n';
    return FileFailureStatus;
  }
  return WriteStreamPdf(in, bytes, paper, output, existing, out, err);
}

}  // namespace orv
