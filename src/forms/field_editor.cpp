/*
 * Runs a visit to the current field: it builds an edit state from the shared form variables, feeds
 * it keys through StepEdit and carries out the returned effects on the screen. After each key the
 * text, cursor and insert mode are written back to the shared variables. The loop ends when a step
 * gives an outcome other than Stay, which is left in FormOutcome for the form loop.
 */
#include "forms/field_editor.h"

#include "forms/edit_step.h"
#include "forms/field_table.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/loan_state.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

namespace {
FieldDef& Field() {
  return FieldTable[CurrentField];
}

void PlaceCursor(int position) {
  // Position 1 is the field's own column, so a field at column 52 shows position 3 at column 54.
  kit::GotoRowCol(Field().Row, Field().Column + position - 1);
}

// Every field of the additional payment forms takes the double-principal mark; elsewhere
// the field says so itself. The paging keys belong to that function's grid.
EditState StateOfCurrentField() {
  return {.text = Field().Text,
          .kind = Field().Kind,
          .takesDoublePrincipal = Field().TakesDoublePrincipal || MenuLetter == 'A',
          .gridPaging = MenuLetter == 'A' && GridPaging,
          .cursor = FieldCursor,
          .insert = InsertMode};
}

void Draw(const EditEffect& effect, const std::string& text) {
  switch (effect.kind) {
    case EditEffect::PlaceCursor:
      PlaceCursor(effect.position);
      break;
    case EditEffect::Echo:
      kit::WriteAtCursor(text.substr(effect.position - 1, 1));
      break;
    case EditEffect::Redraw:
      PlaceCursor(effect.position);
      kit::WriteAtCursor(text.substr(effect.position - 1));
      PlaceCursor(effect.position);
      break;
    case EditEffect::Beep:
      Beep();
      break;
    case EditEffect::NormalCursor:
      kit::SetCursorShape(kit::CursorShape::Underline);
      break;
    case EditEffect::InsertCursor:
      kit::SetCursorShape(kit::CursorShape::Insert);
      break;
  }
}
}  // namespace

void EditField() {
  kit::SetTextColours(TypingForeground(EntryFg), EntryBg);
  // A visit that typed into the last position leaves the cursor one past the end, so a refused
  // field has to start again at 1.
  if (FieldRejected) FieldCursor = 1;
  PlaceCursor(FieldCursor);
  EditState state = StateOfCurrentField();
  FormOutcome = Outcome::Stay;
  while (FormOutcome == Outcome::Stay) {
    EditStepResult step = StepEdit(state, kit::ReadKey());
    Field().Text = state.text;
    FieldCursor = static_cast<std::uint8_t>(state.cursor);
    InsertMode = state.insert;
    // A step changes the text at most once, so its final text serves for every effect, whatever
    // the order of drawing.
    for (const EditEffect& effect : step.effects) Draw(effect, state.text);
    FormOutcome = step.outcome;
  }
}

}  // namespace orv
