// Parses the command line; runs the full-screen program or a command-line command.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "batch/batch_command.h"
#include "kit/console.h"
#include "kit/terminal_backend.h"
#include "orvantis_version.h"
#include "print/pdf_destination.h"
#include "program/program.h"

namespace {

const std::string VersionLine = std::string("ORVANTIS ") + orv::VersionNumber;

const std::string Description =
    VersionLine +
    " - mortgage and loan planner for the terminal.\n"
    "\n"
    "Run without a command for the full-screen program (an 80 x 25 window or larger).\n"
    "Its one word, /M (any case), or NO_COLOR set to a non-empty value, selects\n"
    "monochrome colours. Data files are kept in the current directory; man orvantis\n"
    "tells the rest.\n"
    "\n"
    "Keys: F1 help, F5 clear to end of field, F10 all items entered, Esc back.\n"
    "Terminals that keep the function keys for themselves: Alt+1 .. Alt+0 act as\n"
    "F1 .. F10 (Esc pressed alone still acts at once).";

std::string ExecutableDir() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(n));
  return exe.substr(0, exe.find_last_of('/'));
}

bool IsMonochromeWord(std::string word) {
  for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return word == "/M";
}

// The full-screen program takes one word, /M; any other word is a mistyped command (or a
// word in the wrong place), refused before anything is drawn or created.
std::string RefusedWord(const std::vector<std::string>& words) {
  if (words.empty()) return "";
  if (!IsMonochromeWord(words[0])) {
    const std::string text = "unknown command '" + words[0] + "'";
    const std::string near = orv::NearestBatchCommand(words[0]);
    return text + (near.empty() ? " (see orvantis --help)" : " (did you mean '" + near + "'?)");
  }
  if (words.size() > 1) return "unexpected argument '" + words[1] + "'";
  return "";
}

int Refuse(const std::string& text) {
  std::cerr << "orvantis: " << orv::PrintableText(text) << "\n";
  return orv::BadInputStatus;
}

// The shipped help file: in the installed data directory beside the program's own
// directory, then next to the program (where the build puts a copy).
std::vector<std::string> HelpFileFallbacks() {
  const std::string exeDir = ExecutableDir();
  return {exeDir + "/" ORV_DATA_FROM_BIN "/MORTHELP.FIL", exeDir + "/MORTHELP.FIL"};
}

int RunFullScreen(const std::vector<std::string>& words, const std::string& printer) {
  if (std::string refused = RefusedWord(words); !refused.empty()) return Refuse(refused);
  if (std::string problem = orv::kit::TerminalProblem(); !problem.empty()) return Refuse(problem);
  orv::ProgramOptions options;
  options.firstArgument = words.empty() ? "" : words.front();
  const char* noColor = std::getenv("NO_COLOR");
  options.monochrome = noColor != nullptr && *noColor != '\0';
  const bool monochromeWord = !words.empty();  // the one word taken is /M
  auto backend = orv::kit::MakeTerminalBackend(options.monochrome || monochromeWord);
  options.backend = backend.get();
  options.helpFileFallbacks = HelpFileFallbacks();
  options.printer = printer;
  return orv::RunProgram(options);
}

// A command's output must have reached its file: a full disk or a failed device is an
// error of its own (a closed pipe has already ended the process quietly).
int CheckedOutput(int status) {
  std::cout.flush();
  if (std::cout) return status;
  const int error = errno;
  std::cerr << "orvantis: write error"
            << (error != 0 ? std::string(": ") + std::strerror(error) : "") << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Over a file-size limit a write fails with EFBIG and is reported, instead of the
  // process being killed halfway through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  CLI::App app{Description, "orvantis"};
  app.set_version_flag("--version", VersionLine);
  std::vector<std::string> arguments;
  app.add_option("display", arguments, "/M for monochrome colours")
      ->allow_extra_args()
      ->type_name("/M");
  std::string printer;
  app.add_option("--printer", printer,
                 "Where reports go: a file (appended; default ORVANTIS.PRN, or\n"
                 "ORVANTIS_PRINTER), a PDF file (name.pdf: one new PDF a report),\n"
                 "a printer device such as /dev/usb/lp0, or |command")
      ->type_name("DEST");
  std::string paper = "letter";
  app.add_option("--paper", paper, "Paper of the PDF pages a .pdf printer makes: letter or a4")
      ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case));
  app.allow_windows_style_options(false);
  orv::AddBatchCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return CheckedOutput(app.exit(e));
  } catch (const CLI::CallForVersion&) {
    std::cout << VersionLine << "\n";
    return CheckedOutput(0);
  } catch (const CLI::ParseError& e) {
    return Refuse(std::string(e.what()) + " (see orvantis --help)");
  }
  orv::PdfPrinterPaper = CLI::detail::to_lower(paper) == "a4" ? orv::Paper::A4 : orv::Paper::Letter;
  int status = orv::RunBatchCommand(app);
  if (status >= 0) return CheckedOutput(status);
  try {
    return RunFullScreen(arguments, printer);
  } catch (const std::exception& e) {
    // Whatever went wrong, the terminal is given back first.
    orv::kit::StopConsole();
    std::cerr << "orvantis: " << e.what() << "\n";
    return 1;
  }
}
