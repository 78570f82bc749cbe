#include "forms/field_editor.h"

#include <cctype>

#include "forms/field_table.h"
#include "kit/console.h"
#include "kit/screen.h"
#include "loan/loan_terms.h"
#include "shell/messages.h"
#include "shell/palette.h"

namespace orv {

namespace {
using kit::CursorShape;

FieldDef& Field() {
  return FieldTable[CurrentField];
}

void PlaceCursor() {
  kit::GotoRowCol(Field().Row, Field().Column + FieldCursor - 1);
}

// Redraws the field from the cursor position to its end and puts the cursor back.
void RedrawFromCursor() {
  PlaceCursor();
  kit::WriteAtCursor(Field().Text.substr(FieldCursor - 1));
  PlaceCursor();
}

// The double-principal mark may start the additional payment of the typical schedule
// and any field of the additional payment forms.
bool DoublePrincipalMarkAllowed() {
  return FieldCursor == 1 && ((MenuLetter == 'T' && CurrentField == 10) || MenuLetter == 'A');
}

// The character to type for a key, or 0 when the field's kind refuses it.
char AcceptedCharacter(char c) {
  switch (Field().Kind) {
    case 'I':
      return c == ' ' || std::isdigit(static_cast<unsigned char>(c)) ? c : 0;
    case 'R':
      if (c == ' ' || c == ',' || c == '.' || std::isdigit(static_cast<unsigned char>(c))) return c;
      if ((c == '*' || c == 'D' || c == 'd') && DoublePrincipalMarkAllowed())
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return 0;
    case 'Y': {
      char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return upper == 'Y' || upper == 'N' ? upper : 0;
    }
    case 'U':
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    default:
      return c;
  }
}

void LeaveInsertMode() {
  InsertMode = false;
  kit::SetCursorShape(CursorShape::Underline);
}

void TypeOverwrite(char c) {
  Field().Text[FieldCursor - 1] = c;
  kit::WriteAtCursor(std::string(1, c));
  ++FieldCursor;
  if (FieldCursor > Field().Length) FormOutcome = Outcome::Next;
}

void TypeInsert(char c) {
  std::string& text = Field().Text;
  if (text.back() != ' ') {
    Beep();
    LeaveInsertMode();
    return;
  }
  text.insert(text.begin() + (FieldCursor - 1), c);
  text.pop_back();
  RedrawFromCursor();
  if (FieldCursor < Field().Length) {
    ++FieldCursor;
    PlaceCursor();
  } else {
    Beep();
    LeaveInsertMode();
    FormOutcome = Outcome::Next;
  }
}

void RemoveAtCursor() {
  std::string& text = Field().Text;
  text.erase(text.begin() + (FieldCursor - 1));
  text.push_back(' ');
  RedrawFromCursor();
}

void HandlePlainKey(std::uint8_t key) {
  if (key == kit::KeyBackspace) {
    if (FieldCursor > 1) {
      --FieldCursor;
      RemoveAtCursor();
    } else {
      Beep();
    }
  } else if (key == kit::KeyTab || key == kit::KeyEnter || key == '+') {
    FormOutcome = Outcome::Next;
  } else if (key == kit::KeyEsc) {
    FormOutcome = Outcome::Escape;
  } else if (key >= 0x20 && key <= 0x7D) {
    char c = AcceptedCharacter(static_cast<char>(key));
    if (c == 0)
      Beep();
    else if (InsertMode)
      TypeInsert(c);
    else
      TypeOverwrite(c);
  }
}

void ToggleInsert() {
  if (InsertMode) {
    LeaveInsertMode();
  } else if (Field().Text.back() == ' ') {
    InsertMode = true;
    kit::SetCursorShape(CursorShape::Insert);
  } else {
    Beep();
    LeaveInsertMode();
  }
}

void MoveCursor(int step) {
  int target = FieldCursor + step;
  if (target < 1 || target > Field().Length) {
    Beep();
    return;
  }
  FieldCursor = static_cast<std::uint8_t>(target);
  PlaceCursor();
}

void JumpCursor(int position) {
  FieldCursor = static_cast<std::uint8_t>(position);
  PlaceCursor();
}

void BlankToEnd() {
  std::string& text = Field().Text;
  for (std::size_t i = FieldCursor - 1; i < text.size(); ++i) text[i] = ' ';
  RedrawFromCursor();
}

void GridPagingKey(std::uint8_t outcome) {
  if (MenuLetter == 'A' && GridPaging) FormOutcome = outcome;
}

void HandleExtendedKey(std::uint8_t scan) {
  namespace S = kit::Scan;
  switch (scan) {
    case S::F1:
      FormOutcome = Outcome::Help;
      break;
    case S::F5:
      BlankToEnd();
      break;
    case S::F10:
      FormOutcome = Outcome::AllEntered;
      break;
    case S::ShiftTab:
      FormOutcome = Outcome::Previous;
      break;
    case S::Up:
      FormOutcome = Outcome::Up;
      break;
    case S::Down:
      FormOutcome = Outcome::Down;
      break;
    case S::Left:
      MoveCursor(-1);
      break;
    case S::Right:
      MoveCursor(+1);
      break;
    case S::Home:
      JumpCursor(1);
      break;
    case S::End:
      JumpCursor(Field().Length);
      break;
    case S::Del:
      RemoveAtCursor();
      break;
    case S::Ins:
      ToggleInsert();
      break;
    case S::PgUp:
      GridPagingKey(Outcome::GridPageUp);
      break;
    case S::PgDn:
      GridPagingKey(Outcome::GridPageDown);
      break;
    case S::CtrlPgUp:
      GridPagingKey(Outcome::GridYearBack);
      break;
    case S::CtrlPgDn:
      GridPagingKey(Outcome::GridYearForward);
      break;
    default:
      break;
  }
}
}  // namespace

void EditField() {
  kit::SetTextColours(ColourMode ? EntryFg : 15, EntryBg);
  if (FieldRejected) FieldCursor = 1;
  PlaceCursor();
  FormOutcome = Outcome::Stay;
  while (FormOutcome == Outcome::Stay) {
    std::uint8_t key = kit::ReadKeyCode();
    if (kit::KeyIsPlain)
      HandlePlainKey(key);
    else
      HandleExtendedKey(key);
  }
}

}  // namespace orv
