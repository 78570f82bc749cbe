// A small entry form on the headless backend, for testing the editor, the form loop and
// the checks without a whole program run. Its fields are those of the typical schedule
// form (the layout every loan form follows).
#pragma once

#include <gtest/gtest.h>

#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/headless_backend.h"
#include "loan/loan_terms.h"
#include "loan/schedule_engine.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "support/key_script.h"

namespace orv::test {

class FormFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::UseBackend(&backend);
    kit::ResetScreen();
    ColourMode = true;
    SetPalette(true);
    CreateWindows();
    LoadMessageCatalogue();
    ResetLoanState();
    OpenWindow(MainW);
    MenuLetter = 'T';
    FieldRejected = false;
    InsertMode = false;
  }

  // The ten fields of the loan form, with its required fields.
  void DefineLoanForm() {
    CurrentField = 1;
    DefineField(6, 52, 1, 1, 10, 2, 13, 2, 'N', 'R', "");
    DefineField(8, 58, 2, 2, 1, 4, 6, 3, 'N', 'R', "");
    DefineField(10, 50, 3, 3, 2, 5, 2, 0, 'N', 'I', "");
    DefineField(10, 63, 4, 3, 2, 5, 2, 0, 'N', 'I', "");
    DefineField(12, 63, 5, 4, 4, 8, 2, 0, 'N', 'I', "");
    DefineField(14, 57, 6, 5, 5, 9, 2, 0, 'N', 'I', "");
    DefineField(14, 60, 7, 5, 5, 9, 2, 0, 'N', 'I', "");
    DefineField(14, 63, 8, 5, 5, 9, 2, 0, 'N', 'I', "");
    DefineField(17, 52, 9, 6, 8, 10, 13, 2, 'N', 'R', "");
    DefineField(19, 52, 15, 7, 9, 1, 13, 2, 'N', 'R', "");
    FieldValidity = "NNNNNNNNYYYYYYYYYYYY";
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
