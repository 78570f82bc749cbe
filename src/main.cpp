// Runs the command line: a command-line command, or the full-screen program.
#include <unistd.h>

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
#include "print/pdf_destination.h"
#include "program/program.h"

namespace {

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
  if (!IsMonochromeWord(words[0])) return orv::UnknownCommandText(words[0]);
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

int RunFullScreen(const orv::ProgramArguments& arguments) {
  const std::vector<std::string>& words = arguments.words;
  if (std::string refused = RefusedWord(words); !refused.empty()) return Refuse(refused);
  if (std::string problem = orv::kit::TerminalProblem(); !problem.empty()) return Refuse(problem);
  orv::ProgramOptions options;
  // --monochrome is the long spelling of the one word, /M.
  options.firstArgument = !words.empty() ? words.front() : arguments.monochrome ? "/M" : "";
  const char* noColor = std::getenv("NO_COLOR");
  options.monochrome = noColor != nullptr && *noColor != '\0';
  const bool monochromeWord = !options.firstArgument.empty();  // the one word taken is /M
  auto backend = orv::kit::MakeTerminalBackend(options.monochrome || monochromeWord);
  options.backend = backend.get();
  options.helpFileFallbacks = HelpFileFallbacks();
  options.printer = arguments.printer;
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
  orv::ProgramArguments arguments;
  if (int status = orv::RunCommandLine(argc, argv, arguments); status >= 0)
    return CheckedOutput(status);
  orv::PdfPrinterPaper = arguments.paper == "a4" ? orv::Paper::A4 : orv::Paper::Letter;
  try {
    return RunFullScreen(arguments);
  } catch (const std::exception& e) {
    // Whatever went wrong, the terminal is given back first.
    orv::kit::StopConsole();
    std::cerr << "orvantis: " << e.what() << "\n";
    return 1;
  }
}
