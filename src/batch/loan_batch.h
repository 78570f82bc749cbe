// A command run over a stream of loans (--input): the rows are read as they arrive,
// computed on several threads and their results written in the order of the rows, so
// memory stays flat however long the input and the first results come out before it
// ends. A row that cannot be used gets an error record and the run goes on.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/command_options.h"
#include "batch/entry_text.h"
#include "batch/loan_input.h"
#include "batch/loan_results.h"

namespace orv {

struct BatchInput {
  std::string path;  // "-" for standard input
  InputFormat format = InputFormat::Detect;
  ResultFormat results = ResultFormat::Csv;
  int jobs = 1;
  bool withRows = false;  // JSON results hold the payments too: fewer rows a batch
};

// The input options of a command checked for their shape, with the output options given:
// "" with `batch` set, or the refusal. Without --input, none of the others may be given.
std::string SettleInput(const InputOptions& options, bool csv, bool json, BatchInput& batch);

// The column of the rows that gives an option: its name without the dashes, with "_" for
// "-" (--per-year is per_year).
std::string ColumnOf(std::string_view option);
// The error records of one row. Each appends its record to `out` and gives false, the row
// refused, so that a row's work can end with `return refuse.Entry(r);`.
struct RowRefusal {
  std::string& out;
  ResultFormat format;
  std::int64_t row;
  std::size_t summaryFields;  // the CSV summary fields the record leaves empty

  // A refusal of the options' shape ("--amount is required"), under the column of the
  // option it begins with.
  bool Usage(std::string_view usage) const;
  // A refused entry: the column of its option and the catalogue message.
  bool Entry(const Refusal& refusal) const;
  // A refusal that begins with its option ("--balloon: 400 is not ..."): under that
  // option's column, the text after it.
  bool Prefixed(std::string_view refusal) const;
};

// Computes one row read without a fault and appends its result, or its error record, to
// `out`; false when the row was refused. Called from several threads at once, each on rows
// of its own.
using RowWork = std::function<bool(const InputRow& row, std::string& out)>;

// Reads every row of `input`, whose columns are `names`, runs `work` on each and writes
// the results to `out` in the order of the rows; a row read with a fault gets its error
// record after `summaryFields` empty CSV fields. Exit status: 0 every row computed, 1
// some row refused (or the input failed on the way, one line on `err`), 2 the input
// refused before any output (one line on `err`: it cannot be opened or read, it has no
// header, the header names an unknown column).
int RunOverInput(std::string_view command, const BatchInput& input,
                 const std::vector<std::string>& names, std::size_t summaryFields,
                 const RowWork& work, std::ostream& out, std::ostream& err);

// The number of processors this process may run on (at least 1): the default of --jobs.
int UsableProcessors();

}  // namespace orv
