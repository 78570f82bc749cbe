/*
 * Edits the forty printer codes in two passes that reuse field numbers 1 to 20. CodeScreenMode
 * tells the drawing and the field check which half of CodeEdit is on screen, so it must be set
 * before either runs. SetPrinterCodes fills CodeEdit from the file, runs both forms on it, and
 * copies it back to the file only after both were accepted. Leaving either form early keeps the
 * file and the strings as they were, while CodeEdit holds what was typed.
 */
#include "reports/printer_codes_screen.h"

#include "forms/field_checks.h"
#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/number_text.h"
#include "reports/printer_code_file.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/popup.h"
#include "shell/screen_text.h"

namespace orv {

std::array<std::uint8_t, CodeEditSize + 1> CodeEdit{};
int CodeScreenMode = 1;

namespace {
constexpr int CodesPerRow = 10;
constexpr int CodeFields = 2 * CodesPerRow;

// The four texts that differ between the two screens: heading, name, starting and
// cancelling line.
const ScreenText ModeTexts[2][4] = {
    {{1, 10, "SET               CONTROL CHARACTERS", &ColPopup},
     {1, 14, "REPORT TITLES", &ColPopupHighlight},
     {3, 8, " String for initializing report titles. ", &ColPopup},
     {6, 9, " String for cancelling report titles. ", &ColPopup}},
    {{1, 12, "SET           CONTROL CHARACTERS", &ColPopup},
     {1, 16, "CONDENSED", &ColPopupHighlight},
     {3, 8, "String for initializing condensed print.", &ColPopup},
     {6, 9, "String for cancelling condensed print.", &ColPopup}},
};

const ScreenText CommonTexts[] = {
    {4, 3, "[   ][   ][   ][   ][   ][   ][   ][   ][   ][   ]", &ColPopup},
    {7, 3, "[   ][   ][   ][   ][   ][   ][   ][   ][   ][   ]", &ColPopup},
    {9, 4, "Enter the printer control character combinations", &ColPopup},
    {10, 4, "that your printer requires to create and cancel", &ColPopup},
    {11, 4, "the type of character desired above.", &ColPopup},
    {11, 42, "BE CAREFUL!", &ColPopupHighlight},
    {13, 13, "- When finished             - Exit", &ColPopup},
    {13, 9, "F10", &ColHelpWindow},
    {13, 37, "Esc", &ColHelpWindow},
};

const ScreenText ConfirmTexts[] = {
    {2, 7, "The REPORT TITLES are now set!", &ColPopupConfirm},
    {4, 2, "To continue with printer configuration,", &ColPopupConfirm},
    {5, 11, "Press ANY key .......", &ColPopupConfirm},
};

// A field's value goes to the code of its screen; a value above 255 is refused.
void PrinterCodeCheck() {
  // Field 3 writes entry 3 on the first screen and entry 23 on the second. The low byte is stored
  // before the range test, so 300 puts 44 into CodeEdit and is then refused; a negative value is
  // refused too.
  std::int32_t v = ParseFieldInteger();
  CodeEdit[(CodeScreenMode == 2 ? 2 * CodesPerRow : 0) + CurrentField] =
      static_cast<std::uint8_t>(v & 0xFF);
  if (v < 0 || v > 255) Refuse(Msg::PrinterCodeTooLarge);
}

// Fields 1 to 20 over the codes of one screen: the starting codes on row 4, the
// cancelling codes on row 7; Up and Down move between the two rows in one column.
void DefineCodeFields(int firstEntry, int helpTopic) {
  CurrentField = 1;
  for (int field = 1; field <= CodeFields; ++field) {
    // Field 13, for example, gives k = 3: it stands on row 7 at column 14, and both Up and Down
    // lead to field 3 above it.
    int k = (field - 1) % CodesPerRow + 1;
    bool secondRow = field > CodesPerRow;
    int other = secondRow ? k : k + CodesPerRow;
    DefineField({.row = secondRow ? 7 : 4,
                 .col = 4 + 5 * (k - 1),
                 .validator = Check::PrinterCode,
                 .helpTopic = helpTopic,
                 .upField = other,
                 .downField = other,
                 .length = 3,
                 .kind = FieldKind::Integer});
    FieldTable[field].Text = FormatReal(Real48(CodeEdit[firstEntry + field - 1]), 3, 0, ' ');
  }
  // The fields already show stored codes, so none is marked as still to be entered.
  FieldValidity = std::string(MaxFields, 'Y');
}

bool RunCodeForm() {
  return RunForm(1, CodeFields, 1, ColPopupEntryFg, ColPopupEntryBg);
}

void ConfirmTitleCodes() {
  ShowPopup(TinyPopup);
  DrawTexts(ConfirmTexts);
  kit::ReadKeyCode();
  RemovePopup(TinyPopup);
}
}  // namespace

void InstallPrinterCodeCheck() {
  InstallCheck(Check::PrinterCode, PrinterCodeCheck);
}

void DrawCodeScreen() {
  DrawTexts(ModeTexts[CodeScreenMode == 2 ? 1 : 0]);
  DrawTexts(CommonTexts);
  DrawFieldTexts(1, CodeFields, ColHelpWindow);
}

void SetPrinterCodes() {
  InstallPrinterCodeCheck();
  PrinterCodeRecord record = ReadPrinterCodeRecord();
  for (int i = 1; i <= CodeEditSize; ++i) CodeEdit[i] = record[i - 1];
  DefineCodeFields(1, 12);
  CodeScreenMode = 1;
  ShowPopup(CtrlPopup);
  DrawCodeScreen();
  if (!RunCodeForm()) {
    RemovePopup(CtrlPopup);
    return;
  }
  // The same twenty fields are now loaded from entries 21 to 40, which replaces the title texts;
  // the title codes remain in entries 1 to 20.
  DefineCodeFields(2 * CodesPerRow + 1, 13);
  CodeScreenMode = 2;
  // The title codes are so far only in CodeEdit; the file is written after the second form.
  ConfirmTitleCodes();
  kit::ClearWindow();
  DrawCodeScreen();
  if (!RunCodeForm()) {
    RemovePopup(CtrlPopup);
    return;
  }
  for (int i = 1; i <= CodeEditSize; ++i) record[i - 1] = CodeEdit[i];
  SavePrinterCodes(record);
  // Reading the record back rebuilds the PrinterCodes strings, so new codes apply without a
  // restart.
  LoadPrinterCodes();
  RemovePopup(CtrlPopup);
}

}  // namespace orv
