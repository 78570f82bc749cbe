#include "forms/help.h"

#include <memory>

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
std::unique_ptr<kit::DiskRecordFile> helpFile;

const char* const MissingHelpLines[] = {
    "The help file could  NOT be located when", "ORVANTIS was started.  Check to see that",
    "MORTHELP.FIL is in the same directory as", "the program.   If you want the help file",
    "loaded ..... Exit the program.  Make the", "required changes.   Restart the program.",
    "Consult the documentation for additional", "information on help file requirements. ",
};

// Reads help record n as screen text (the file holds the PC character set).
std::string ReadHelpLine(int n) {
  std::uint8_t record[HelpRecordSize];
  helpFile->Seek(n);
  helpFile->Read(record);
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

void ShowTopic(int topic) {
  int first = 10 * (topic - 1);
  std::string title = ReadHelpLine(first);
  kit::WriteAt(1, (46 - TrimmedLength(title)) / 2, title, ColHelpText);
  for (int i = 1; i <= 9; ++i) kit::WriteAt(2 + i, 3, ReadHelpLine(first + i), ColHelpText);
}
}  // namespace

void OpenHelpFile(const std::vector<std::string>& fallbacks) {
  HelpAvailable = false;
  helpFile.reset();
  std::string name = "MORTHELP.FIL";
  if (!kit::FileExists(name)) {
    name.clear();
    for (const std::string& candidate : fallbacks)
      if (kit::FileExists(candidate)) {
        name = candidate;
        break;
      }
  }
  if (name.empty()) return;
  helpFile = std::make_unique<kit::DiskRecordFile>(name, HelpRecordSize,
                                                   kit::DiskRecordFile::Mode::ReadOnly);
  HelpAvailable = true;
}

void CloseHelpFile() {
  helpFile.reset();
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
