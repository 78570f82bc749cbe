// A small entry form on the headless backend, for testing the editor, the form loop and
// the checks without a whole program run. Its fields are those of the typical schedule
// form (the layout every loan form follows).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/field_table.h"
#include "forms/field_targets.h"
#include "forms/form_loop.h"
#include "forms/validators.h"
#include "kit/console.h"
#include "kit/headless_backend.h"
#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "support/key_script.h"

namespace orv::test {

// One case of a numbered check, run on field 2 of a form whose field 1 is accepted.
struct CheckCase {
  const char* name;
  int validator;
  int length, decimals;
  const char* text;
  int message;             // 0 when accepted
  const char* shownAgain;  // text after acceptance ("" = unchanged)
  std::function<void()> before = [] {};
  std::function<bool()> target = [] { return true; };
  int outcome = Outcome::Next;
  char flag = 0;  // expected flag of the field (0: 'Y' when accepted, unchanged when refused)
};

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::UseBackend(&backend);
    kit::ResetScreen();
    ColourMode = true;
    SetPalette(true);
    CreateWindows();
    ResetLoanState();
    OpenWindow(MainW);
    MenuLetter = 'T';
    FieldRejected = false;
    InsertMode = false;
  }

  // The ten fields of the loan form, with its required fields.
  void DefineLoanForm() {
    static const FieldSpec loanForm[] = {
        // loan amount
        {.row = 6,
         .col = 52,
         .validator = 1,
         .helpTopic = 1,
         .upField = 10,
         .downField = 2,
         .length = 13,
         .decimals = 2,
         .kind = 'R'},
        // interest rate
        {.row = 8,
         .col = 58,
         .validator = 2,
         .helpTopic = 2,
         .upField = 1,
         .downField = 4,
         .length = 6,
         .decimals = 3,
         .kind = 'R'},
        // years
        {.row = 10,
         .col = 50,
         .validator = 3,
         .helpTopic = 3,
         .upField = 2,
         .downField = 5,
         .length = 2,
         .kind = 'I'},
        // months
        {.row = 10,
         .col = 63,
         .validator = 4,
         .helpTopic = 3,
         .upField = 2,
         .downField = 5,
         .length = 2,
         .kind = 'I'},
        // payments per year
        {.row = 12,
         .col = 63,
         .validator = 5,
         .helpTopic = 4,
         .upField = 4,
         .downField = 8,
         .length = 2,
         .kind = 'I'},
        // first payment month
        {.row = 14,
         .col = 57,
         .validator = 6,
         .helpTopic = 5,
         .upField = 5,
         .downField = 9,
         .length = 2,
         .kind = 'I'},
        // first payment day
        {.row = 14,
         .col = 60,
         .validator = 7,
         .helpTopic = 5,
         .upField = 5,
         .downField = 9,
         .length = 2,
         .kind = 'I'},
        // first payment year
        {.row = 14,
         .col = 63,
         .validator = 8,
         .helpTopic = 5,
         .upField = 5,
         .downField = 9,
         .length = 2,
         .kind = 'I'},
        // P and I payment
        {.row = 17,
         .col = 52,
         .validator = 9,
         .helpTopic = 6,
         .upField = 8,
         .downField = 10,
         .length = 13,
         .decimals = 2,
         .kind = 'R'},
        // additional payments
        {.row = 19,
         .col = 52,
         .validator = 15,
         .helpTopic = 7,
         .upField = 9,
         .downField = 1,
         .length = 13,
         .decimals = 2,
         .kind = 'R',
         .takesDoublePrincipal = true},
    };
    DefineBlankFields(loanForm);
    FieldValidity = "NNNNNNNNYYYYYYYYYYYY";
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
    CodeScreenMode = 1;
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
                       .kind = 'R',
                       .text = c.text});
    FormOutcome = static_cast<std::uint8_t>(c.outcome);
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

  // Runs the form until it finishes or the keys run out; true when it finished.
  bool RunLoanForm(int start = 1) {
    try {
      finishedWithEntry = RunForm(1, 10, start, ColEntryFg, ColEntryBg);
      return true;
    } catch (const kit::ScriptExhausted&) {
      return false;
    }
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
  bool finishedWithEntry = false;
};

}  // namespace orv::test
