// The printer-or-screen check of the comparison forms.
#include <gtest/gtest.h>

#include "analysis/rate_comparisons.h"
#include "forms/form_fixture.h"
#include "forms/validators.h"

namespace orv::test {
namespace {

TEST_F(FormFixture, OutputChoiceAcceptsOnlyPOrS) {
  struct Case {
    const char* text;
    int outcome;
    int message;
    char flag;    // the field's flag afterwards
    char choice;  // OutputChoice afterwards
  } cases[] = {
      {"X", Outcome::Next, 27, 'Y', 'X'},    {"S", Outcome::Next, 0, 'Y', 'S'},
      {"P", Outcome::Previous, 0, 'Y', 'P'}, {" ", Outcome::Next, 27, 'Y', ' '},
      {" ", Outcome::Previous, 0, 'Y', '-'},  // not checked, the flag left as it was
  };
  InstallOutputChoiceCheck();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' outcome " << c.outcome);
    OutputChoice = '-';
    FieldValidity = std::string(20, 'Y');
    CurrentField = 8;
    DefineField(19, 63, 19, 20, 7, 1, 1, 0, 'N', 'U', c.text);
    CurrentField = 8;
    FormOutcome = static_cast<std::uint8_t>(c.outcome);
    FieldRejected = false;
    const std::size_t shownBefore = Messages().size();
    RunValidator(19);
    const std::vector<int> shown = Messages();
    EXPECT_EQ(shown.size() > shownBefore ? shown.back() : 0, c.message);
    EXPECT_EQ(FieldRejected, c.message != 0);
    EXPECT_EQ(FieldValidity[7], c.flag);
    EXPECT_EQ(OutputChoice, c.choice);
  }
}

}  // namespace
}  // namespace orv::test
