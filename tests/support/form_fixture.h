// Entry forms on the headless backend, for testing the editor, the form loop and the
// checks without a whole program run: one field alone, or a function's own form (the
// typical schedule's, in tests/schedule), and the check cases of the numbered checks.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "forms/field_table.h"
#include "forms/field_targets.h"
#include "forms/form_loop.h"
#include "forms/validators.h"
#include "kit/console.h"
#include "kit/headless_backend.h"
#include "loan/loan_state.h"
#include "loan/schedule_state.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "support/key_script.h"

namespace orv {
// Failing expectations show an outcome by its number.
inline void PrintTo(Outcome outcome, std::ostream* os) {
  *os << static_cast<int>(outcome);
}
}  // namespace orv

namespace orv::test {

// One case of a numbered check, run on field 2 of a form whose field 1 is accepted.
struct CheckCase {
  const char* name;
  Check validator;
  int length, decimals;
  const char* text;
  int message;             // a Msg:: number, 0 when accepted
  const char* shownAgain;  // text after acceptance ("" = unchanged)
  std::function<void()> before = [] {};
  std::function<bool()> target = [] { return true; };
  Outcome outcome = Outcome::Next;
  char flag = 0;  // expected flag of the field (0: 'Y' when accepted, unchanged when refused)
};

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::UseBackend(&backend);
    kit::ResetScreen();
    SetPalette(true);
    CreateWindows();
    ResetLoanState();
    OpenWindow(MainW);
    MenuLetter = 'T';
    FieldRejected = false;
    InsertMode = false;
  }

  // One field alone as field n, for checking a key or a check in isolation.
  void DefineOneField(int n, FieldSpec spec) {
    CurrentField = static_cast<std::uint8_t>(n);
    DefineField(spec);
    CurrentField = static_cast<std::uint8_t>(n);
  }

  // Runs the case's check and compares the message, the flag, the text shown again and
  // the target with what the case expects.
  void ExpectCheck(const CheckCase& c) {
    SCOPED_TRACE(c.name);
    ResetLoanState();
    MenuLetter = 'T';
    AnalysisChoice = ' ';
    FieldValidity = std::string(20, 'N');
    FieldValidity[0] = 'Y';  // the field before the checked one
    c.before();
    DefineOneField(2, {.row = 10,
                       .col = 20,
                       .validator = c.validator,
                       .helpTopic = 1,
                       .upField = 2,
                       .downField = 2,
                       .length = c.length,
                       .decimals = c.decimals,
                       .kind = FieldKind::Real,
                       .text = c.text});
    FormOutcome = c.outcome;
    FieldRejected = false;
    std::size_t shownBefore = Messages().size();
    RunValidator(c.validator);
    std::vector<int> shown = Messages();
    int message = shown.size() > shownBefore ? shown.back() : 0;
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(FieldRejected, c.message != 0);
    if (c.message == 0 && *c.shownAgain) {
      EXPECT_EQ(FieldTable[2].Text, c.shownAgain);
    }
    char flag = c.flag != 0 ? c.flag : c.message == 0 ? 'Y' : 'N';
    EXPECT_EQ(FieldValidity[1], flag);
    EXPECT_TRUE(c.target());
  }

  void Type(const std::string& script) {
    for (kit::KeyEvent key : Keys(script)) backend.Type(key);
  }

  std::string Text(int field) const { return FieldTable[field].Text; }
  // Message numbers shown, in order.
  std::vector<int> Messages() const {
    std::vector<int> shown;
    for (const kit::Frame& f : backend.Frames()) {
      if (f.reason != "delay") continue;
      for (int n = 1; n <= MessageCount; ++n)
        if (f.Text(23, 2 + (80 - static_cast<int>(MessageText(n).size())) / 2,
                   static_cast<int>(MessageText(n).size())) == MessageText(n))
          shown.push_back(n);
    }
    return shown;
  }

  kit::HeadlessBackend backend;
};

}  // namespace orv::test
