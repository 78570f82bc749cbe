/*
 * Drives an entry form by alternating between editing a field and acting on the outcome. Apart
 * from Escape and Help, an outcome first runs the check of the field being left, and only an
 * accepted field lets the form move on or finish. Movement goes round the field table or, while a
 * grid is in use, to the grid's own hook. RunForm resets the shared form state first, so the table
 * must be filled beforehand.
 */
#include "forms/form_loop.h"

#include "forms/field_editor.h"
#include "forms/field_table.h"
#include "forms/field_targets.h"
#include "forms/help.h"
#include "forms/validators.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/number_text.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

// One flag for each field: index 0 belongs to field 1, and "N" keeps the form from being finished.
std::string FieldValidity(20, 'Y');
LastValueRecord LastValue;
GridHooks Grid;

namespace {
FieldDef& Field() {
  return FieldTable[CurrentField];
}

bool InGrid() {
  return Grid.inUse != nullptr && Grid.inUse();
}

// Steps through the fields round the form until one takes part in navigation.
void StepField(int direction) {
  // At least one field from FirstField to LastField must have StopFlag "N", or the search would go
  // round without end.
  do {
    int next = CurrentField + direction;
    if (next > LastField) next = FirstField;
    if (next < FirstField) next = LastField;
    CurrentField = static_cast<std::uint8_t>(next);
  } while (Field().StopFlag != 'N');
}

// Moves to the field above or below, keeping the cursor's screen column when it lies
// inside the new field.
void MoveVertically(bool up) {
  // From column 50 with the cursor at 4, the screen column is 53; a new field covering 52 to 57
  // then gets cursor position 2.
  int column = Field().Column + FieldCursor - 1;
  do {
    CurrentField = up ? Field().UpField : Field().DownField;
  } while (Field().StopFlag != 'N');
  int start = Field().Column;
  bool inside = column >= start && column <= start + Field().Length - 1;
  FieldCursor = static_cast<std::uint8_t>(inside ? column - start + 1 : 1);
}

void FinishIfAllValid() {
  std::size_t missing = FieldValidity.find('N');
  if (missing == std::string::npos) {
    FormDone = true;
    return;
  }
  CurrentField = static_cast<std::uint8_t>(missing + 1);
  // Makes the editor start the missing field at its first position.
  FieldRejected = true;
  ShowMessage(Msg::RequiredFieldsMissing);
  FormOutcome = Outcome::Stay;
}

void Navigate() {
  switch (FormOutcome) {
    case Outcome::AllEntered:
      FinishIfAllValid();
      break;
    case Outcome::Previous:
      FieldCursor = 1;
      if (InGrid())
        Grid.move(FormOutcome);
      else
        StepField(-1);
      break;
    case Outcome::Next:
      FieldCursor = 1;
      if (InGrid())
        Grid.move(FormOutcome);
      else if (FirstField == LastField)
        FormDone = true;
      else
        StepField(+1);
      break;
    case Outcome::Up:
    case Outcome::Down:
      if (InGrid())
        Grid.move(FormOutcome);
      else
        MoveVertically(FormOutcome == Outcome::Up);
      break;
    case Outcome::GridPageUp:
    case Outcome::GridPageDown:
    case Outcome::GridYearBack:
    case Outcome::GridYearForward:
      // These keys need only the hook itself, not a grid reported as in use.
      if (Grid.move != nullptr) Grid.move(FormOutcome);
      break;
    default:
      break;
  }
}
}  // namespace

void FormStep() {
  // Escape is handled before the check, so a form can be left with an unacceptable value in the
  // field.
  if (FormOutcome == Outcome::Escape) {
    FormDone = true;
    return;
  }
  // Cleared before each check, as the flag is how a refusal is noticed afterwards.
  FieldRejected = false;
  if (FormOutcome == Outcome::Help) {
    ShowHelp();
    return;
  }
  RunValidator(Field().Validator);
  if (FieldRejected) {
    // Drops the requested move, so the next round edits the same field again.
    FormOutcome = Outcome::Stay;
    return;
  }
  Navigate();
}

void ShowAcceptedReal() {
  FieldDef& f = Field();
  f.Text = FormatReal(LastValue.real, f.Length, f.Decimals, ' ');
  kit::WriteAt(f.Row, f.Column, f.Text, EntryAttribute(EntryFg, EntryBg));
}

void ShowAcceptedInteger() {
  // Overwrites the shared real value too, so integers go through the same formatting as reals.
  LastValue.real = Real48(LastValue.integer);
  ShowAcceptedReal();
}

bool RunForm(int first, int last, int start, std::uint8_t foreground, std::uint8_t background) {
  InsertMode = false;
  FormOutcome = Outcome::Stay;
  FormDone = false;
  FieldRejected = false;
  CurrentField = static_cast<std::uint8_t>(start);
  FieldCursor = 1;
  FirstField = static_cast<std::uint8_t>(first);
  LastField = static_cast<std::uint8_t>(last);
  EntryFg = foreground;
  EntryBg = background;
  kit::SetCursorShape(kit::CursorShape::Underline);
  while (!FormDone) {
    EditField();
    FormStep();
  }
  // Escape alone gives false; a form of a single field finishes on Next and gives true.
  return FormOutcome != Outcome::Escape;
}

}  // namespace orv
