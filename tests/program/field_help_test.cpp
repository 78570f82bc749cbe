// F1 on the money and rate fields shows, with the topic, how typing works there: it
// writes over the entry from the left, and F5 clears the field first.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "support/program_run.h"

namespace orv::test {
namespace {

using FieldHelpTest = ProgramTest;

// The screen row holding a text and the column it starts at (1-based; row 0: not shown).
std::pair<int, int> Find(const kit::Frame& f, const std::string& text) {
  for (int row = 1; row <= 25; ++row) {
    const std::string line = f.Text(row);
    std::size_t at = line.find(text);
    if (at == std::string::npos) continue;
    int col = 1;  // one a character: the frame's rows are UTF-8
    for (std::size_t i = 0; i < at; ++i)
      col += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return {row, col};
  }
  return {0, 0};
}

TEST_F(FieldHelpTest, MoneyAndRateTopicsSayHowTypingWorks) {
  const std::string newFile =
      "Apay30{Enter}110000{Tab}12{Tab}2{Tab}6{Tab}12{Tab}060189{F10}";  // to the grid
  struct Case {
    const char* field;
    std::string keys;
    const char* title;
  } cases[] = {
      {"T's loan amount", "T{F1}", "LOAN AMOUNT"},
      {"T's rate", "T100000{Tab}{F1}", "INTEREST RATE"},
      {"T's additional payments", "T100000{Tab}10{Tab}300{Tab}12010189{Tab}{F1}",
       "ADDITIONAL PAYMENTS"},
      {"M's rate", "Mp100000{Tab}{F1}", "INTEREST RATE"},
      {"R's loan amount", "R{F1}", "LOAN AMOUNT"},
      {"A's payment grid", newFile + "{F1}", "ADDITIONAL PAYMENT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const kit::Frame& help = Play(c.keys).Last();
    ASSERT_TRUE(Shows(help, "Press ANY key to continue.")) << help.Dump();
    EXPECT_NE(Find(help, std::string(" ") + c.title + " ").first, 0) << help.Dump();
    auto [row, col] = Find(help, "Typing writes over the entry from the");
    ASSERT_NE(row, 0) << help.Dump();
    EXPECT_EQ(help.Text(row + 1, col, 33), "left: press F5 first to clear it.");
  }
}

}  // namespace
}  // namespace orv::test
