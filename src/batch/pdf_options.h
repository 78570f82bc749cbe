// What the commands that write PDF share: the --paper option and writing the document to
// a file or to standard output.
#pragma once

#include <ostream>
#include <string>

#include "batch/command_options.h"
#include "print/pdf_document.h"

namespace orv {

// The paper --paper chose (letter when not given), or a refusal ("" when the value is good).
std::string ReadPaperOption(const OptionValue& option, Paper& paper);

// Whether a PDF may take the place of a file of its name: one the user named may.
enum class Existing { Replace, Keep };

// Writes a finished PDF to `output` ("-" for `out`), taking its name only once the whole
// document is written; with Existing::Keep, only while no file has that name. Gives the
// exit status; a failure is one line on `err`.
int WritePdf(const std::string& pdf, const std::string& output, Existing existing,
             std::ostream& out, std::ostream& err, const char* command);

}  // namespace orv
