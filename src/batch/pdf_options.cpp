/*
 * Reads the paper choice and delivers a finished PDF, turning file errors into a message and an
 * exit status.
 */
#include "batch/pdf_options.h"

#include <cctype>
#include <system_error>

#include "batch/batch_command.h"
#include "print/pdf_file.h"

namespace orv {

std::string ReadPaperOption(const OptionValue& option, Paper& paper) {
  std::string text = option.value_or("letter");
  // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
  // which bytes above 127 can be.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (text == "letter") {
    paper = Paper::Letter;
  } else if (text == "a4") {
    paper = Paper::A4;
  } else {
    // On refusal `paper` keeps whatever value it had.
    return "--paper must be letter or a4";
  }
  return "";
}

int WritePdf(const std::string& pdf, const std::string& output, Existing existing,
             std::ostream& out, std::ostream& err, const char* command) {
  // Standard output has no name to protect, so `existing` plays no part here.
  if (output == "-") {
    out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    return 0;
  }
  try {
    if (existing == Existing::Replace)
      ReplaceFile(output, pdf);
    else
      WriteFreshFile(output, pdf);
  } catch (const std::system_error& e) {
    err << "orvantis " << command << ": " << e.what() << '\n';
    return FileFailureStatus;
  }
  return 0;
}

}  // namespace orv
