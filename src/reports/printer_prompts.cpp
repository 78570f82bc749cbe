#include "reports/printer_prompts.h"

#include "kit/console.h"
#include "kit/screen.h"
#include "print/printer_channel.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

void PrinterPrompt(int n) {
  PrintCancelled = 0;
  kit::SetCursorShape(kit::CursorShape::Hidden);
  Beep();
  OpenWindow(ErrorW);
  WriteMessageLine(n);
  std::uint8_t key = kit::ReadKeyCode();
  if (kit::KeyIsPlain && key == kit::KeyEsc) PrintCancelled = PrintCancelMark;
  RemoveWindow();
}

void WaitForPrinter() {
  for (;;) {
    PrintCancelled = 0;
    if (!PrinterNotReady()) return;
    PrinterPrompt(Msg::PrinterError);
    if (PrintCancelled != PrintCancelMark) continue;
    // Given up: once, why the printer was not ready.
    if (std::string why = Printer().Fault(); !why.empty()) ShowTextMessage(why);
    return;
  }
}

bool CheckForStop() {
  if (!kit::KeyWaiting()) return false;
  // One character: an extended key gives its zero first and its scan code at the next
  // check point.
  return kit::ReadKeyCharacter() == kit::KeyEsc;
}

}  // namespace orv
