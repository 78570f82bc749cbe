// Parses the command line; runs the full-screen program or a command-line command.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "kit/console.h"
#include "kit/terminal_backend.h"
#include "program/program.h"

namespace {

const char* const Description =
    "ORVANTIS 3.01 - mortgage and loan planner for the terminal.\n"
    "\n"
    "Run without a command for the full-screen program (an 80 x 25 window or larger).\n"
    "The first argument /M (any case), or NO_COLOR set to a non-empty value, selects\n"
    "monochrome colours. Data files are kept in the current directory.\n"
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

int RunFullScreen(const std::vector<std::string>& arguments) {
  auto backend = orv::kit::MakeTerminalBackend();
  orv::ProgramOptions options;
  options.backend = backend.get();
  options.firstArgument = arguments.empty() ? "" : arguments.front();
  const char* noColor = std::getenv("NO_COLOR");
  options.monochrome = noColor != nullptr && *noColor != '\0';
  std::string exeDir = ExecutableDir();
  options.helpFileFallbacks = {exeDir + "/MORTHELP.FIL", exeDir + "/../share/orvantis/MORTHELP.FIL",
                               std::string(ORV_DATA_DIR) + "/MORTHELP.FIL",
                               std::string(ORV_BUILD_DATA_DIR) + "/MORTHELP.FIL"};
  return orv::RunProgram(options);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{Description, "orvantis"};
  app.set_version_flag("--version", "ORVANTIS 3.01");
  std::vector<std::string> arguments;
  app.add_option("display", arguments, "/M for monochrome colours")->allow_extra_args();
  app.allow_windows_style_options(false);
  orv::AddBatchCommands(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion&) {
    std::cout << "ORVANTIS 3.01\n";
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "orvantis: " << e.what() << " (see orvantis --help)\n";
    return 2;
  }
  int status = orv::RunBatchCommand(app);
  if (status >= 0) return status;
  try {
    return RunFullScreen(arguments);
  } catch (const std::exception& e) {
    // Whatever went wrong, the terminal is given back first.
    orv::kit::StopConsole();
    std::cerr << "orvantis: " << e.what() << "\n";
    return 1;
  }
}
