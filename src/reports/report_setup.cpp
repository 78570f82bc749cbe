/*
 * Runs the report form on fields 12 to 14 of the shared field table and leaves the answers in
 * globals for the print run. The field checks set the type and copies while the form runs; the
 * title is taken from its field only once the form is accepted. PrintCancelled carries the
 * outcome: it is cleared before the form, set when the form is left, and otherwise decided by the
 * printer prompt and the wait for the printer.
 */
#include "reports/report_setup.h"

#include <iterator>

#include "forms/field_checks.h"
#include "forms/field_table.h"
#include "forms/form_loop.h"
#include "loan/loan_state.h"
#include "print/printer_channel.h"
#include "reports/printer_prompts.h"
#include "shell/frame.h"
#include "shell/messages.h"
#include "shell/palette.h"
#include "shell/popup.h"
#include "shell/screen_text.h"

namespace orv {

std::int32_t ReportType = 0;
std::int32_t ReportCopies = 0;
std::string ReportTitle(MaxFieldLength, ' ');
// Both pointers start null, and each is tested before it is called, so the form also works with no
// keeper set.
ReportTitleKeeper PaymentFileTitle;

namespace {
constexpr int TypeField = 12, TitleFieldNumber = 14;  // the copies field is 13

// Fields 12 to 14 in the interior of ReportW.
const FieldSpec Fields[] = {
    {.row = 3,
     .col = 38,
     .validator = Check::ReportType,
     .helpTopic = 9,
     .upField = 14,
     .downField = 13,
     .length = 1,
     .decimals = 0,
     .kind = FieldKind::Integer},
    {.row = 8,
     .col = 38,
     .validator = Check::ReportCopies,
     .helpTopic = 10,
     .upField = 12,
     .downField = 14,
     .length = 1,
     .decimals = 0,
     .kind = FieldKind::Integer},
    {.row = 11,
     .col = 3,
     .validator = Check::None,
     .helpTopic = 11,
     .upField = 13,
     .downField = 12,
     .length = 40,
     .decimals = 0,
     .kind = FieldKind::Text},
};
// The type and the copies must be entered; the title may stay blank.
const char* const InitialValidity = "YYYYYYYYYYYNNYYYYYYY";

const ScreenText FormTexts[] = {
    {1, 14, "REPORT INFORMATION", &ColPopup},
    {3, 6, "Type of report desired ....... [ ]", &ColPopup},
    {4, 14, "1", &ColHelpWindow},
    {4, 16, "- Generic narrow", &ColPopup},
    {5, 14, "2", &ColHelpWindow},
    {5, 16, "- Generic wide", &ColPopup},
    {6, 14, "3", &ColHelpWindow},
    {6, 16, "- Special narrow", &ColPopup},
    {8, 6, "Number of copies ............. [ ]", &ColPopup},
    {10, 17, "Report Title", &ColPopup},
    {11, 2, "[                                        ]", &ColPopup},
    {13, 8, "- When finished             - Exit", &ColPopup},
    {13, 4, "F10", &ColHelpWindow},
    {13, 32, "Esc", &ColHelpWindow},
};

void ReportTypeCheck() {
  ReportType = ParseFieldInteger();
  Settle(ReportType >= 1 && ReportType <= 3 ? 0 : Msg::ReportTypeInvalid, nullptr);
}

// A blank copies field passed over backwards is only marked as still to be entered.
void ReportCopiesCheck() {
  // Testing the lower bound is enough: the field is one character long, so 9 is the largest entry.
  if (StoreInteger(ReportCopies)) Settle(ReportCopies >= 1 ? 0 : Msg::CopiesRange, nullptr);
}

bool KeepsTitleInPaymentFile() {
  return MenuLetter == 'A';
}

// The kept title goes in after the fields are blanked, or it would be lost. It is padded or cut to
// MaxFieldLength first.
void DefineReportFields() {
  DefineBlankFields(Fields, TypeField);
  if (KeepsTitleInPaymentFile() && PaymentFileTitle.kept != nullptr) {
    std::string title = PaymentFileTitle.kept();
    title.resize(MaxFieldLength, ' ');
    FieldTable[TitleFieldNumber].Text = title;
  }
  FieldValidity = InitialValidity;
}

}  // namespace

void InstallReportChecks() {
  InstallCheck(Check::ReportType, ReportTypeCheck);
  InstallCheck(Check::ReportCopies, ReportCopiesCheck);
}

void ReportSetup() {
  InstallReportChecks();
  DefineReportFields();
  ShowPopup(ReportPopup);
  DrawTexts(FormTexts);
  // Only the title can hold text at this point; the type and copies start blank.
  DrawFieldTexts(TitleFieldNumber, TitleFieldNumber, ColHelpWindow);
  PrintCancelled = 0;
  if (!RunForm(TypeField, TitleFieldNumber, TypeField, ColPopupEntryFg, ColPopupEntryBg)) {
    RemovePopup(ReportPopup);
    // Removes the N marks that this form put on fields 12 and 13 in the shared validity string.
    FieldValidity = std::string(MaxFields, 'Y');
    PrintCancelled = PrintCancelMark;
    return;
  }
  ReportTitle = FieldTable[TitleFieldNumber].Text;
  // The title is stored before the printer prompt, so it is kept even if the user presses Esc
  // there.
  if (KeepsTitleInPaymentFile() && PaymentFileTitle.store != nullptr)
    PaymentFileTitle.store(ReportTitle);
  PrinterPrompt(Msg::CheckPrinter);
  // WaitForPrinter starts by clearing PrintCancelled, so calling it after an Esc would lose the
  // cancellation.
  if (PrintCancelled != PrintCancelMark) WaitForPrinter();
  RemovePopup(ReportPopup);
}

}  // namespace orv
