// The program's main line: start-up, the timed title screen, the main menu and its
// dispatch, and Exit.
#pragma once

#include <string>
#include <vector>

#include "kit/backend.h"

namespace orv {

class PrinterDestination;

struct ProgramOptions {
  kit::Backend* backend = nullptr;
  // The first command-line argument (only it is looked at: "/M" selects monochrome).
  std::string firstArgument;
  bool monochrome = false;  // also asked for by NO_COLOR
  // Where to look for the shipped help file when the current directory has none.
  std::vector<std::string> helpFileFallbacks;
  // Where reports go: "|command", a device or a file ("" leaves the choice to
  // ORVANTIS_PRINTER, then ORVANTIS.PRN). A destination given here wins (tests).
  std::string printer;
  PrinterDestination* printerDestination = nullptr;
};

// Runs the full-screen program until Exit; gives the exit status.
int RunProgram(const ProgramOptions& options);
// The exit status of a start refused because ORVANTIS runs in the directory already.
constexpr int AlreadyRunningStatus = 2;

void TitleScreen(bool monochromeAsked);
void DrawMainMenu();

}  // namespace orv
