// `orvantis chart`: the balance, or the split of each calendar year's payments, of the
// schedule the loan options give (or a payment file), as an SVG or PNG image. The image is
// written whole under a temporary name and renamed into place, or to standard output
// with --output - and --format when that is not a terminal.

#include <cctype>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "batch/batch.h"
#include "batch/batch_command.h"
#include "batch/entered_chart.h"
#include "batch/schedule_output.h"
#include "chart/chart_cairo.h"
#include "chart/chart_model.h"
#include "print/pdf_file.h"

namespace orv {

namespace {

constexpr const char* Name = "chart";
constexpr int MinWidth = 200, MinHeight = 150, MaxSide = 8000;

struct ChartRequest {
  ChartKind kind = ChartKind::Balance;
  ChartFormat format = ChartFormat::Svg;
  int width = 900, height = 540;
  std::string output;  // "-" for standard output
  std::string title;
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool FormatNamed(const std::string& name, ChartFormat& format) {
  if (name == "svg") format = ChartFormat::Svg;
  if (name == "png") format = ChartFormat::Png;
  return name == "svg" || name == "png";
}

// A side of --size: 1 to 5 digits.
bool ReadSide(const std::string& text, int& side) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  side = std::stoi(text);
  return true;
}

std::string ReadSize(const std::string& text, ChartRequest& request) {
  const std::string refusal = "--size: WIDTHxHEIGHT from 200x150 to 8000x8000, not " + text;
  std::size_t x = Lower(text).find('x');
  if (x == std::string::npos || !ReadSide(text.substr(0, x), request.width) ||
      !ReadSide(text.substr(x + 1), request.height))
    return refusal;
  if (request.width < MinWidth || request.height < MinHeight || request.width > MaxSide ||
      request.height > MaxSide)
    return refusal;
  return "";
}

// Where the image goes and in which format: from the name's extension, or --format for
// standard output.
std::string ReadOutput(const ChartOptions& options, ChartRequest& request, bool toTerminal) {
  if (!options.output || options.output->empty())
    return "--output is required: FILE.svg, FILE.png, or - with --format svg|png";
  request.output = *options.output;
  const bool formatGiven = options.format.has_value();
  const std::string format = Lower(options.format.value_or(""));
  if (formatGiven && !FormatNamed(format, request.format))
    return "--format: svg or png, not " + *options.format;
  if (request.output == "-") {
    if (!formatGiven) return "--output - needs --format svg|png";
    if (toTerminal) return "--output -: standard output is a terminal; name a FILE or use a pipe";
    return "";
  }
  const std::size_t dot = request.output.find_last_of('.');
  ChartFormat named;
  if (dot == std::string::npos || request.output.find('/', dot) != std::string::npos ||
      !FormatNamed(Lower(request.output.substr(dot + 1)), named))
    return "--output: " + request.output + ": the name ends in .svg or .png";
  if (formatGiven && named != request.format)
    return "--format " + format + " does not match " + request.output;
  request.format = named;
  return "";
}

std::string ReadRequest(const ChartOptions& options, ChartRequest& request, bool toTerminal) {
  const std::string kind = options.kind.value_or("balance");
  if (kind == "years")
    request.kind = ChartKind::Years;
  else if (kind != "balance")
    return "--kind: balance or years, not " + kind;
  if (std::string refusal = ReadOutput(options, request, toTerminal); !refusal.empty())
    return refusal;
  if (options.size)
    if (std::string refusal = ReadSize(*options.size, request); !refusal.empty()) return refusal;
  request.title = options.title.value_or("");
  // cairo draws nothing more after a text that is not UTF-8; such a title is refused.
  if (PrintableText(request.title) != request.title) return "--title: not printable text";
  return "";
}

}  // namespace

int RunChart(const ChartOptions& options, std::ostream& out, std::ostream& err) {
  if (!options.problem.empty()) return RefuseInput(err, Name, options.problem);
  ScheduleLoanEntry entry;
  if (int status = EnterScheduleTerms(options.terms, Name, err, entry); status != 0) return status;
  std::optional<WhatIfPlan> plan;
  if (int status = EnterWhatIf(options.terms.whatIf, entry.terms, Name, err, plan); status != 0)
    return status;
  ChartRequest request;
  const bool toTerminal = IsTerminal(out);
  if (std::string refusal = ReadRequest(options, request, toTerminal); !refusal.empty())
    return RefuseInput(err, Name, refusal);
  ChartInput input = EnteredChartInput(entry.Entered(), plan ? &*plan : nullptr);
  input.title = request.title;
  std::string image;
  try {
    image =
        PaintChart(BuildChart(input, request.kind, request.width, request.height), request.format);
  } catch (const std::runtime_error& e) {
    RefuseInput(err, Name, e.what());
    return FileFailureStatus;
  }
  if (request.output == "-") {
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    return 0;
  }
  try {
    ReplaceFile(request.output, image);
  } catch (const std::system_error& e) {
    RefuseInput(err, Name, request.output + ": cannot be written: " + e.code().message());
    return FileFailureStatus;
  }
  return 0;
}

}  // namespace orv
