// The prompts around a print job: the blocking printer prompt, the wait until the
// printer is ready or the user gives up, and the stop test between printed lines.
#pragma once

#include <string>

namespace orv {

// Shows catalogue message n in ErrorW and reads one key; a plain Esc sets
// PrintCancelled to 99, any other key leaves it 0. The cursor stays hidden.
void PrinterPrompt(int n);
// Tests the printer until it is ready (PrintCancelled 0) or the user gives up at the
// "Printer ERROR!" prompt (PrintCancelled 99).
void WaitForPrinter();
// Never waits: reads one waiting character and is true when it is Esc; any other is used
// up and ignored (an extended key is two characters, its zero and its scan code).
bool CheckForStop();

}  // namespace orv
