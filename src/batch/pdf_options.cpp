#include "batch/pdf_options.h"

#include <system_error>

#include "batch/batch_command.h"
#include "print/pdf_file.h"

namespace orv {

void AddPaperOption(CLI::App& command) {
  command.add_option("--paper", CLI::callback_t{}, "Paper: letter (US forms, the default) or a4")
      ->type_name("PAPER")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::string ReadPaperOption(const CLI::App& command, Paper& paper) {
  std::string text = CLI::detail::to_lower(OptionText(command, "--paper", "letter"));
  if (text == "letter") {
    paper = Paper::Letter;
  } else if (text == "a4") {
    paper = Paper::A4;
  } else {
    return "--paper must be letter or a4";
  }
  return "";
}

int WritePdf(const std::string& pdf, const std::string& output, std::ostream& out,
             std::ostream& err, const char* command) {
  if (output == "-") {
    out.write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    return 0;
  }
  try {
    ReplaceFile(output, pdf);
  } catch (const std::system_error& e) {
    err << "orvantis " << command << ": " << e.what() << '\n';
    return FileFailureStatus;
  }
  return 0;
}

}  // namespace orv
