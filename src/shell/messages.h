// Short feedback on the bottom line: the numbered messages of the catalogue (a constant
// table, loan/messages.h, so there is nothing to load), shown for 1.5 seconds or left up
// while work is done, the notice shown while a missing data file is created,
// and the beep.
#pragma once

#include <string>

#include "loan/messages.h"

namespace orv {

// Shows message n for 1.5 seconds with a beep; keys typed meanwhile stay queued.
void ShowMessage(int n);
// Shows message n and returns with ErrorW left up; the caller removes it.
void PostMessage(int n);
// Writes message n centred in ErrorW, which must be the current window.
void WriteMessageLine(int n);
// Shows the OpenPopup with the "not found" notice; the caller removes it.
void ShowFileCreationNotice(const std::string& name);
void Beep();

}  // namespace orv
