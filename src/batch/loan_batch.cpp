/*
 * Runs a command's work over many loans, in batches passed through three stages. The read stage
 * fills a batch from the input, the work stage computes its rows into the batch's own text, and
 * the write stage sends that text out and adds up the refused rows. The input options are settled
 * first into a BatchInput, which fixes the formats, the thread count and the batch size. The
 * header is checked before the stages start, so a bad one is refused with no output written.
 */
#include "batch/loan_batch.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <thread>

#include "batch/batch_command.h"
#include "batch/ordered_pipeline.h"
#include "loan/messages.h"

namespace orv {

namespace {

// Rows a batch: enough that handing batches between threads costs little, few enough
// that the first results come out soon. A JSON row with its payments is much longer (up to
// 2,600 payments, about 290 KB): two a batch keep a run of such rows near 40 MB.
constexpr std::size_t RowsABatch = 256;
constexpr std::size_t RowsABatchWithPayments = 2;
constexpr int MaxJobs = 1024;

// `rows` can be longer than `count`; only the first `count` hold rows of the current fill. Output
// and refusals are kept here so that workers share no counter or stream.
struct LoanBatch {
  std::vector<InputRow> rows;
  std::size_t count = 0;
  std::string out;
  std::size_t refused = 0;
};

class InputFile {
 public:
  explicit InputFile(const std::string& path)
      : fd_(path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)), owned_(path != "-") {}
  // Standard input is not opened here, so it is not closed here either.
  ~InputFile() {
    if (owned_ && fd_ >= 0) ::close(fd_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
  bool owned_;
};

// Fills a batch with the rows the input has: until it is full, or until the next row
// would have to be waited for (so a slow input still gets its results soon).
Fill ReadBatch(LoanInput& input, std::size_t size, LoanBatch& batch) {
  if (batch.rows.size() < size) batch.rows.resize(size);
  batch.count = 0;
  while (batch.count < size) {
    // The first row of a batch may be waited for, so a Short batch holds at least one row.
    if (batch.count > 0 && !input.RowBuffered()) return Fill::Short;
    // The rows read before the end still count: a Last batch may be partly filled or empty.
    if (!input.Next(batch.rows[batch.count])) return Fill::Last;
    ++batch.count;
  }
  return Fill::Full;
}

}  // namespace

std::string SettleInput(const InputOptions& options, bool csv, bool json, BatchInput& batch) {
  // Without --input the others have nothing to act on, and `batch` is left untouched.
  if (!options.input) {
    if (options.inputFormat) return "--input-format needs --input";
    if (options.jobs) return "--jobs needs --input";
    if (options.rows) return "--rows needs --input";
    return "";
  }
  if (!csv && !json) return "--input needs --csv or --json (text output is for one loan)";
  if (csv && json) return "--csv and --json cannot be used together";
  if (options.rows && !json) return "--rows needs --json";
  batch.path = *options.input;
  batch.results = json ? ResultFormat::JsonLines : ResultFormat::Csv;
  batch.withRows = options.rows;
  if (options.inputFormat) {
    if (*options.inputFormat == "csv")
      batch.format = InputFormat::Csv;
    else if (*options.inputFormat == "jsonl")
      batch.format = InputFormat::JsonLines;
    else
      return "--input-format must be csv or jsonl";
  }
  batch.jobs = UsableProcessors();
  if (options.jobs) {
    const std::string& text = *options.jobs;
    int jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // The number must take up the whole text: "8x" stops before its end, "+8" is not accepted by
    // from_chars, and a number too large for an int sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs < 1 ||
        jobs > MaxJobs)
      return "--jobs must be a whole number from 1 to " + std::to_string(MaxJobs);
    batch.jobs = jobs;
  }
  return "";
}

std::string ColumnOf(std::string_view option) {
  // --per-year loses its leading dashes and becomes per_year. The option must hold a character
  // other than a dash, since substr throws when given npos.
  std::string column(option.substr(option.find_first_not_of('-')));
  std::replace(column.begin(), column.end(), '-', '_');
  return column;
}

namespace {
// The column of the option a refusal's text begins with.
std::string LeadingColumn(std::string_view refusal) {
  // The option ends at the first blank or colon, so "--amount is required" gives amount.
  return ColumnOf(refusal.substr(0, refusal.find_first_of(" :")));
}
}  // namespace

bool RowRefusal::Usage(std::string_view usage) const {
  AppendRowError(out, format, row, summaryFields, LeadingColumn(usage), usage);
  return false;
}

bool RowRefusal::Entry(const Refusal& refusal) const {
  AppendRowError(out, format, row, summaryFields, ColumnOf(refusal.option),
                 MessageText(refusal.message));
  return false;
}

bool RowRefusal::Prefixed(std::string_view refusal) const {
  const std::size_t colon = refusal.find(": ");
  // "--balloon: 400 is not ..." is cut after the colon and blank, leaving "400 is not ..."; a text
  // without them is kept whole.
  const std::string_view text =
      colon == std::string_view::npos ? refusal : refusal.substr(colon + 2);
  AppendRowError(out, format, row, summaryFields, LeadingColumn(refusal), text);
  return false;
}

int UsableProcessors() {
  cpu_set_t set;
  // The affinity mask counts just the processors this process may use. If it cannot be read, the
  // hardware count serves, which may be 0 when unknown and is then raised to 1.
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int RunOverInput(std::string_view command, const BatchInput& input,
                 const std::vector<std::string>& names, std::size_t summaryFields,
                 const RowWork& work, std::ostream& out, std::ostream& err) {
  InputFile file(input.path);
  if (file.fd() < 0)
    return RefuseInput(err, command, input.path + ": cannot be read: " + std::strerror(errno));
  LineReader lines(file.fd());
  LoanInput rows(lines, input.format, names);
  if (std::string refusal = rows.Start(); !refusal.empty())
    return RefuseInput(err, command, input.path + ": " + refusal);

  const std::size_t size = input.withRows ? RowsABatchWithPayments : RowsABatch;
  std::size_t refused = 0;
  OrderedStages<LoanBatch> stages;
  // `rows` keeps the reading position and the row count, so no other stage may touch it while the
  // stages run.
  stages.read = [&](LoanBatch& batch) { return ReadBatch(rows, size, batch); };
  stages.work = [&](LoanBatch& batch) {
    batch.out.clear();
    batch.refused = 0;
    for (std::size_t i = 0; i < batch.count; ++i) {
      const InputRow& row = batch.rows[i];
      // A row with a fault has had its fields emptied, so it is reported here and never handed to
      // `work`.
      if (!row.fault.empty()) {
        AppendRowError(batch.out, input.results, row.number, summaryFields, row.faultColumn,
                       row.fault);
        ++batch.refused;
      } else if (!work(row, batch.out)) {
        ++batch.refused;
      }
    }
  };
  stages.write = [&](LoanBatch& batch) {
    refused += batch.refused;
    out.write(batch.out.data(), static_cast<std::streamsize>(batch.out.size()));
    // A stream that has failed gives false, telling the pipeline that the write did not succeed.
    return static_cast<bool>(out);
  };
  stages.flush = [&] { out.flush(); };
  // Two batches a thread keep every worker busy while the writer catches up.
  RunOrdered(input.jobs, 2 * static_cast<std::size_t>(input.jobs) + 2, stages);
  out.flush();
  // A read error can come after good rows whose results are already out. It is tested before the
  // refused rows, so it decides the status.
  if (rows.Failed()) {
    RefuseInput(err, command, input.path + ": cannot be read: " + std::strerror(rows.Error()));
    return FileFailureStatus;
  }
  return refused > 0 ? 1 : 0;
}

}  // namespace orv
