// F1 help: the topic's records from MORTHELP.FIL, the centred title, the missing-file
// notice, and a file too short for a topic passed over.
#include "forms/help.h"

#include <fstream>

#include "kit/record_file.h"
#include "support/form_fixture.h"

namespace orv::test {
namespace {

// Help window interior (row, column) to screen text.
std::string HelpText(const kit::Frame& f, int row, int col, int length) {
  return f.Text(7 + row, 18 + col, length);
}

void WriteHelpFile(int records, const std::string& title1, const std::string& title4) {
  std::ofstream out("MORTHELP.FIL", std::ios::binary);
  for (int n = 0; n < records; ++n) {
    std::string line = n == 0 ? title1 : n == 30 ? title4 : "record " + std::to_string(n);
    char record[41] = {};
    record[0] = static_cast<char>(line.size());
    line.copy(record + 1, 40);
    out.write(record, sizeof record);
  }
}

class HelpTest : public FormFixture {
 protected:
  // Runs one field of the given help topic, pressing F1 and then a key.
  void PressF1OnTopic(int topic) {
    DefineOneField(1, {.row = 6,
                       .col = 52,
                       .helpTopic = topic,
                       .upField = 1,
                       .downField = 1,
                       .length = 13,
                       .decimals = 2,
                       .kind = FieldKind::Real});
    Type("12{F1}{F10}");
    try {
      RunForm(1, 1, 1, ColEntryFg, ColEntryBg);
    } catch (const kit::ScriptExhausted&) {
    }
  }
  const kit::Frame& HelpFrame() const { return backend.FrameAtKey(3); }  // keys 1, 2, F1, then help
  TempWorkDir dir;
};

TEST_F(HelpTest, TopicRecordsWithTheTitleCentred) {
  WriteHelpFile(210, std::string(40, 'T'), "");
  OpenHelpFile({});
  ASSERT_TRUE(HelpAvailable);
  PressF1OnTopic(1);
  EXPECT_EQ(HelpText(HelpFrame(), 1, 3, 40), std::string(40, 'T'));
  EXPECT_EQ(HelpText(HelpFrame(), 3, 3, 8), "record 1");
  EXPECT_EQ(HelpText(HelpFrame(), 11, 3, 8), "record 9");
  EXPECT_EQ(HelpText(HelpFrame(), 13, 10, 26), "Press ANY key to continue.");
  EXPECT_EQ(HelpFrame().Attr(8, 21), 0x70);
  // Back on the field: text kept and unchecked, cursor at its first position.
  EXPECT_EQ(FieldTable[1].Text.substr(0, 2), "12");
  EXPECT_EQ(backend.FrameAtKey(4).cursorCol, 1 + 52);
  EXPECT_EQ(Messages(), std::vector<int>{});
  EXPECT_EQ(backend.FrameAtKey(4).text, backend.FrameAtKey(2).text);

  backend = kit::HeadlessBackend();
  PressF1OnTopic(4);
  EXPECT_EQ(HelpText(HelpFrame(), 3, 3, 9), "record 31");
  EXPECT_EQ(HelpText(HelpFrame(), 11, 3, 9), "record 39");
  EXPECT_EQ(HelpText(HelpFrame(), 1, 1, 44), std::string(44, ' '));  // empty title at column 23
}

TEST_F(HelpTest, MissingFileGivesTheNoticeWithABeep) {
  OpenHelpFile({"/nonexistent/MORTHELP.FIL"});
  ASSERT_FALSE(HelpAvailable);
  PressF1OnTopic(2);
  EXPECT_EQ(HelpText(HelpFrame(), 1, 14, 18), "NO HELP FILE FOUND");
  EXPECT_EQ(HelpText(HelpFrame(), 3, 3, 40), "The help file could  NOT be located when");
  EXPECT_EQ(HelpText(HelpFrame(), 10, 3, 39), "information on help file requirements. ");
  EXPECT_EQ(backend.Beeps(), 1);
}

TEST_F(HelpTest, ShippedCopyIsUsedWhenTheCurrentDirectoryHasNone) {
  WriteHelpFile(210, "shipped", "");
  std::filesystem::rename("MORTHELP.FIL", "shipped.FIL");
  OpenHelpFile({"missing.FIL", "shipped.FIL"});
  ASSERT_TRUE(HelpAvailable);
  PressF1OnTopic(1);
  EXPECT_EQ(HelpText(HelpFrame(), 1, (46 - 7) / 2, 7), "shipped");
}

// A file too short for the topic is passed over for the next in the lookup order, and
// with none left the missing-file notice is shown; help never ends the program.
TEST_F(HelpTest, FileTooShortForTheTopicIsPassedOver) {
  WriteHelpFile(210, "shipped", "shipped four");
  std::filesystem::rename("MORTHELP.FIL", "shipped.FIL");
  WriteHelpFile(35, "short", "short four");
  OpenHelpFile({"shipped.FIL"});
  PressF1OnTopic(1);
  EXPECT_EQ(HelpText(HelpFrame(), 1, (46 - 5) / 2, 5), "short");  // the topic it has
  backend = kit::HeadlessBackend();
  PressF1OnTopic(4);
  EXPECT_EQ(HelpText(HelpFrame(), 1, (46 - 12) / 2, 12), "shipped four");

  std::filesystem::remove("shipped.FIL");
  OpenHelpFile({});
  backend = kit::HeadlessBackend();
  PressF1OnTopic(4);
  EXPECT_EQ(HelpText(HelpFrame(), 1, 14, 18), "NO HELP FILE FOUND");
  EXPECT_EQ(FieldTable[1].Text.substr(0, 2), "12");
}

}  // namespace
}  // namespace orv::test
