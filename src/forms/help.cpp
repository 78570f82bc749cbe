#include "forms/help.h"

#include <array>
#include <memory>
#include <optional>

#include "forms/field_table.h"
#include "kit/console.h"
#include "kit/record_file.h"
#include "loan/number_text.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/popup.h"

namespace orv {

bool HelpAvailable = false;

namespace {
constexpr int HelpRecordSize = 41;
// The help files found at start-up, in the order of the lookup: the current directory's
// first, then the shipped copies.
std::vector<std::unique_ptr<kit::RecordFile>> helpFiles;

const char* const MissingHelpLines[] = {
    "The help file could  NOT be located when", "ORVANTIS was started.  Check to see that",
    "MORTHELP.FIL is in the same directory as", "the program.   If you want the help file",
    "loaded ..... Exit the program.  Make the", "required changes.   Restart the program.",
    "Consult the documentation for additional", "information on help file requirements. ",
};

// A help record as screen text (the file holds the PC character set).
std::string HelpLineOf(const std::uint8_t* record) {
  int length = record[0] > 40 ? 40 : record[0];
  std::u32string line;
  for (int i = 1; i <= length; ++i) line += kit::GlyphOfPcByte(record[i]);
  return kit::EncodeUtf8(line);
}

void ShowMissingHelpNotice() {
  kit::WriteAt(1, 14, "NO HELP FILE FOUND", ColHelpText);
  for (int i = 0; i < 8; ++i) kit::WriteAt(3 + i, 3, MissingHelpLines[i], ColHelpText);
  Beep();
}

void ShowLines(const HelpTopicLines& lines) {
  kit::WriteAt(1, (46 - TrimmedLength(lines[0])) / 2, lines[0], ColHelpText);
  for (int i = 1; i <= 9; ++i) kit::WriteAt(2 + i, 3, lines[i], ColHelpText);
}

// A file that cannot give the topic (cut short, unreadable) is passed over for the next
// one; help never ends the program. With none left, the missing-file notice.
void ShowTopic(int topic) {
  for (const auto& file : helpFiles)
    if (auto lines = ReadHelpTopic(*file, topic)) return ShowLines(*lines);
  ShowMissingHelpNotice();
}
}  // namespace

std::optional<HelpTopicLines> ReadHelpTopic(kit::RecordFile& file, int topic) {
  HelpTopicLines lines;
  std::uint8_t record[HelpRecordSize];
  file.Seek(10 * (topic - 1));
  for (std::string& line : lines) {
    if (!file.TryRead(record)) return std::nullopt;
    line = HelpLineOf(record);
  }
  return lines;
}

void OpenHelpFile(const std::vector<std::string>& fallbacks) {
  CloseHelpFile();
  std::vector<std::string> names = {"MORTHELP.FIL"};
  names.insert(names.end(), fallbacks.begin(), fallbacks.end());
  for (const std::string& name : names) {
    if (!kit::FileExists(name)) continue;
    if (auto file = kit::TryOpenRecordFile(name, HelpRecordSize))
      helpFiles.push_back(std::move(file));
  }
  HelpAvailable = !helpFiles.empty();
}

void CloseHelpFile() {
  helpFiles.clear();
  HelpAvailable = false;
}

void ShowHelp() {
  ShowPopup(HelpPopup);
  if (HelpAvailable)
    ShowTopic(FieldTable[CurrentField].HelpTopic);
  else
    ShowMissingHelpNotice();
  kit::WriteAt(13, 10, "Press ANY key to continue.", ColHelpWindow);
  kit::ReadKeyCode();
  RemovePopup(HelpPopup);
  FieldRejected = true;
  FormOutcome = Outcome::Stay;
}

}  // namespace orv
