// Help screens: F1 on a field shows the ten lines of its topic from MORTHELP.FIL, or a
// notice when no help file was found at start-up.
#pragma once

#include <string>
#include <vector>

namespace orv {

extern bool HelpAvailable;

// Opens MORTHELP.FIL from the current directory and the shipped copies that exist, in
// that order: a topic comes from the first that can give it. A missing or unreadable
// help file is not an error.
void OpenHelpFile(const std::vector<std::string>& fallbacks);
void CloseHelpFile();

// Shows the help of the current field; ends with FormOutcome 0 and FieldRejected set.
void ShowHelp();

}  // namespace orv
