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
// The longest line the message window shows whole, centred as the messages are.
constexpr std::size_t MessageWidth = 74;
// `text` made to fit the message window: a path in it gives up its beginning ("..." in
// its place) so that the words after it stay whole; only a text without one is cut.
std::string FitMessageText(std::string text);
// Shows a line of the program's own text as a message is shown: 1.5 seconds, a beep.
void ShowTextMessage(const std::string& text);
// The same for news that is no fault (where a report went): 1.5 seconds, no beep.
void ShowTextNotice(const std::string& text);
// Shows the OpenPopup with the "not found" notice; the caller removes it.
void ShowFileCreationNotice(const std::string& name);
void Beep();

}  // namespace orv
