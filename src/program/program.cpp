/*
 * Runs the full-screen program from the directory lock to the exit status. RunProgram sets up the
 * screen, the printer channel, the loan state and the data files in that order, then loops: it
 * draws the menu, waits for a valid letter and calls that entry's function. The Menu table drives
 * both the drawing and the key lookup. The loop ends when ExitProgram, itself a menu entry, sets
 * exitChosen; a signal instead runs EndOnSignal, which closes the same files.
 */
#include "program/program.h"

#include <cctype>
#include <cstdio>
#include <optional>

#include "analysis/loan_payoff.h"
#include "analysis/mortgage_part_analysis.h"
#include "analysis/rate_comparisons.h"
#include "forms/help.h"
#include "kit/console.h"
#include "kit/record_file.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"
#include "payments/additional_payment_schedule.h"
#include "print/printer_channel.h"
#include "reports/printer_code_file.h"
#include "reports/printer_codes_screen.h"
#include "reports/printer_prompts.h"
#include "schedule/schedule_store.h"
#include "schedule/typical_schedule.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

namespace {
// The maker's banner, eight rows of block letters.
const char* const Banner[] = {
    "██   ██   ███   ██████  ██   ██ ███████ ██       █████ ",
    "██  ██   ██ ██  ██   ██ ██   ██ ██      ██      ██   ██",
    "██ ██   ██   ██ ██   ██ ██   ██ ██      ██      ██   ██",
    "████    ██   ██ ██████  ██   ██ █████   ██      ██   ██",
    "████    ███████ ██ ██    ██ ██  ██      ██      ██   ██",
    "██ ██   ██   ██ ██  ██   ██ ██  ██      ██      ██   ██",
    "██  ██  ██   ██ ██   ██   ███   ██      ██      ██   ██",
    "██   ██ ██   ██ ██   ██    █    ███████ ███████  █████ ",
};

// The letter is kept apart from the label because it is drawn in its own colour; the label
// therefore lacks its first letter.
struct MenuEntry {
  char letter;
  const char* label;
  int row;
  void (*function)();
};

void ExitProgram();

const MenuEntry Menu[] = {
    {'T', "ypical Mortgage Schedule", 9, TypicalSchedule},
    {'A', "dditional Payment Schedule", 10, AdditionalPaymentSchedule},
    {'M', "ortgage Part Analysis", 11, MortgagePartAnalysis},
    {'C', "alculate Loan Payoff", 12, LoanPayoff},
    {'R', "ates vs Amounts Comparisons", 13, RateAmountComparison},
    {'Y', "ears vs Rates Comparisons", 14, RateTermComparison},
    {'S', "et Printer Control Characters", 16, SetPrinterCodes},
    {'E', "xit the program", 18, ExitProgram},
};

// Tested only after a menu function has returned, so ExitProgram finishes its work before the loop
// ends.
bool exitChosen = false;

// Takes a string because the rule glyphs are longer than one char in UTF-8.
std::string Repeat(const char* glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

void CloseDataFiles() {
  CloseScheduleStore();
  ClosePrinterCodes();
}

// Before the program ends on a signal: a print command still running ends with it.
void EndOnSignal() {
  // The print job goes first, while the data files are still open.
  AbandonPrintJob();
  CloseDataFiles();
}

// Closes the files before drawing anything. The farewell is shown on the program's screen and
// written again as plain lines once the console has stopped.
void ExitProgram() {
  CloseDataFiles();
  kit::SetWindow(kit::Rect{}, ColPlain);
  kit::SetCursorShape(kit::CursorShape::Underline);
  kit::ClearWindow();
  const char* const lines[] = {"", "                         Thank you for using ORVANTIS!",
                               "                Your support of KARVELO SOFTWARE is appreciated.",
                               "", ""};
  // The 5 must match the number of strings in lines.
  for (int i = 0; i < 5; ++i) kit::WriteAbsolute(i + 1, 1, lines[i], ColPlain);
  kit::GotoRowCol(6, 1);
  kit::Present();
  kit::StopConsole();
  for (const char* line : lines) kit::WriteLine(line);
  exitChosen = true;
}

const MenuEntry* FindMenuEntry(std::uint8_t key) {
  // Folding to upper case lets small letters choose too; the unsigned parameter keeps the value in
  // the range toupper accepts.
  char letter = static_cast<char>(std::toupper(key));
  for (const MenuEntry& entry : Menu)
    if (entry.letter == letter) return &entry;
  return nullptr;
}

// Reads keys until one is a menu letter; anything else is one invalid entry.
const MenuEntry& ReadMenuChoice() {
  for (;;) {
    std::uint8_t key = kit::ReadKeyCode();
    // A key that is not plain is never looked up, so it cannot select an entry even if its code
    // equals a letter.
    const MenuEntry* entry = kit::KeyIsPlain ? FindMenuEntry(key) : nullptr;
    if (entry != nullptr) return *entry;
    ShowMessage(Msg::InvalidEntry);
    kit::SetCursorShape(kit::CursorShape::Hidden);
  }
}

// The printer channel of the run; a file destination is opened by the first job only.
void OpenPrinterChannel(const ProgramOptions& options, std::optional<ScopedPrinter>& given) {
  // A destination passed in the options wins over a printer name. It is held in the caller's
  // optional, so it stays in use until RunProgram returns.
  if (options.printerDestination != nullptr)
    given.emplace(*options.printerDestination);
  else
    UsePrinter(MakePrinterDestination(ChosenPrinterName(options.printer)));
  SetStopTest(CheckForStop);
}

void OpenDataFiles(const ProgramOptions& options) {
  OpenScheduleStore();
  OpenHelpFile(options.helpFileFallbacks);
  OpenPrinterCodes();
}
}  // namespace

void TitleScreen(bool monochromeAsked) {
  kit::SetWindow(kit::Rect{}, ColPlain);
  kit::ClearWindow();
  // Colour needs both a backend that has it and no request for monochrome. The choice is made
  // before the first banner row is drawn.
  SetPalette(kit::ActiveBackend().HasColour() && !monochromeAsked);
  kit::SetCursorShape(kit::CursorShape::Hidden);
  for (int i = 0; i < 8; ++i) kit::WriteAbsolute(3 + i, 10, Banner[i], ColBanner);
  kit::Delay(1000);
  kit::WriteAbsolute(14, 11, Repeat("═", 59), ColRule);
  kit::WriteAbsolute(15, 12, "S       O       F       T       W       A       R       E",
                     ColBannerText);
  kit::WriteAbsolute(16, 11, Repeat("─", 59), ColRule);
  kit::Delay(1000);
  kit::WriteAbsolute(20, 37, "PRESENTS", ColKeyLetter);
  kit::Delay(1200);
  kit::ClearWindow();
}

void DrawMainMenu() {
  DrawHeader();
  for (const MenuEntry& entry : Menu) {
    kit::WriteAt(entry.row, 28, std::string(1, entry.letter), ColKeyLetter);
    kit::WriteAt(entry.row, 29, entry.label, ColLabel);
  }
  kit::WriteAt(21, 21, "ENTER THE LETTER OF THE DESIRED FUNCTION", ColText);
}

// The lock comes first, so a refused start leaves the screen and data files untouched and returns
// AlreadyRunningStatus.
int RunProgram(const ProgramOptions& options) {
  // Before anything is drawn or written: one program to a directory.
  if (!LockScheduleStore()) {
    std::fprintf(stderr, "orvantis: %s\n", AlreadyRunningText);
    return AlreadyRunningStatus;
  }
  kit::UseBackend(options.backend);
  kit::ResetScreen();
  kit::SetTerminationHook(EndOnSignal);
  std::optional<ScopedPrinter> givenPrinter;
  OpenPrinterChannel(options, givenPrinter);
  kit::StartConsole();
  std::string first = options.firstArgument;
  // Makes "/m" work like "/M".
  for (char& c : first) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  TitleScreen(options.monochrome || first == "/M");
  CreateWindows();
  // Drops one key pressed during the title screen, so that it does not choose from the menu.
  if (kit::KeyWaiting()) kit::ReadKeyCode();
  ResetLoanState();
  OpenWindow(MainW);
  OpenDataFiles(options);
  // Cleared here so that a second call in the same process does not end at once.
  exitChosen = false;
  while (!exitChosen) {
    kit::SetCursorShape(kit::CursorShape::Hidden);
    kit::ClearWindow();
    DrawMainMenu();
    const MenuEntry& entry = ReadMenuChoice();
    // Set before the call, so the chosen function can already read it.
    MenuLetter = entry.letter;
    entry.function();
  }
  return 0;
}

}  // namespace orv
