// Help screens: F1 on a field shows the ten lines of its topic from MORTHELP.FIL, or a
// notice when no help file was found at start-up.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "kit/record_file.h"

namespace orv {

extern bool HelpAvailable;

// A topic's title and nine lines, as screen text.
using HelpTopicLines = std::array<std::string, 10>;
// The topic's ten records from a help file, or nothing when the file cannot give them all.
std::optional<HelpTopicLines> ReadHelpTopic(kit::RecordFile& file, int topic);

// Opens MORTHELP.FIL from the current directory and the shipped copies that exist, in
// that order: a topic comes from the first that can give it. A missing or unreadable
// help file is not an error.
void OpenHelpFile(const std::vector<std::string>& fallbacks);
void CloseHelpFile();

// Shows the help of the current field; ends with FormOutcome 0 and FieldRejected set.
void ShowHelp();

}  // namespace orv
