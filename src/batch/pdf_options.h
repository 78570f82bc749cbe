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

// Writes a finished PDF to `output` ("-" for `out`), replacing a file of that name only
// once the whole document is written. Gives the exit status; a failure is one line on `err`.
int WritePdf(const std::string& pdf, const std::string& output, std::ostream& out,
             std::ostream& err, const char* command);

}  // namespace orv
