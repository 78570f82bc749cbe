// The closing prompt of the M and C result screens: the footer's key caps blanked out and
// one line asking for a key, with Esc standing out; Esc leaves for the menu, any other
// key goes round again.
#pragma once

namespace orv {

// Draws the prompt line, e.g. "Press ANY key to start over ...     to exit."; its "Esc"
// goes into the gap at column 51.
void DrawClosingPrompt(const char* line);
// Waits for one key; false when it was Esc.
bool KeyToGoOn();

}  // namespace orv
