/*
 * Turns one key into a changed edit state, a list of screen effects and an outcome. StepEdit sends
 * plain characters and extended keys to separate handlers, which change the text and cursor at
 * once and queue through Step what the screen has to show. An outcome other than Stay ends the
 * visit. The text keeps its length throughout: an insertion drops the last blank, and a removal
 * adds one.
 */
#include "forms/edit_step.h"

#include <cctype>

#include "kit/console.h"

namespace orv {

namespace {
// One step in progress: the state it changes and the result it builds.
struct Step {
  // A reference, so the caller's state has already changed when the result comes back.
  EditState& state;
  EditStepResult result;

  int Length() const { return static_cast<int>(state.text.size()); }
  void Do(EditEffect::Kind kind, int position = 0) { result.effects.push_back({kind, position}); }
  void End(Outcome outcome) { result.outcome = outcome; }
  void Redraw() { Do(EditEffect::Redraw, state.cursor); }
  void MoveTo(int position) {
    state.cursor = position;
    Do(EditEffect::PlaceCursor, position);
  }
  void LeaveInsertMode() {
    state.insert = false;
    Do(EditEffect::NormalCursor);
  }
};

char Upper(char c) {
  // toupper is undefined for negative values other than EOF, hence the cast to unsigned char
  // first.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// The character to type for a key, or 0 when the field's kind refuses it.
char AcceptedCharacter(const EditState& state, char c) {
  switch (state.kind) {
    case FieldKind::Integer:
      return c == ' ' || IsDigit(c) ? c : 0;
    case FieldKind::Real:
      if (c == ' ' || c == ',' || c == '.' || IsDigit(c)) return c;
      // The mark is taken only at position 1, where it can begin the text; elsewhere the same key
      // is refused.
      if ((c == '*' || c == 'D' || c == 'd') && state.takesDoublePrincipal && state.cursor == 1)
        return Upper(c);
      return 0;
    case FieldKind::YesNo:
      return Upper(c) == 'Y' || Upper(c) == 'N' ? Upper(c) : 0;
    case FieldKind::Upper:
      return Upper(c);
    default:
      return c;
  }
}

// In a field of 3 characters, typing at position 3 fills index 2, echoes it, moves the cursor to 4
// and so ends the visit with Next.
void TypeOverwrite(Step& s, char c) {
  s.state.text[s.state.cursor - 1] = c;
  s.Do(EditEffect::Echo, s.state.cursor);
  ++s.state.cursor;
  if (s.state.cursor > s.Length()) s.End(Outcome::Next);
}

// Typing in insert mode needs a blank at the end of the field to push out.
void TypeInsert(Step& s, char c) {
  std::string& text = s.state.text;
  // Pushing out anything but a blank would lose typed text, so the key is dropped and insert mode
  // ends.
  if (text.back() != ' ') {
    s.Do(EditEffect::Beep);
    s.LeaveInsertMode();
    return;
  }
  text.insert(text.begin() + (s.state.cursor - 1), c);
  text.pop_back();
  s.Redraw();
  if (s.state.cursor < s.Length()) {
    s.MoveTo(s.state.cursor + 1);
  } else {
    // The last position has just been filled; the cursor stays on it, unlike in overwriting, where
    // it ends one past the end.
    s.Do(EditEffect::Beep);
    s.LeaveInsertMode();
    s.End(Outcome::Next);
  }
}

void RemoveAtCursor(Step& s) {
  std::string& text = s.state.text;
  text.erase(text.begin() + (s.state.cursor - 1));
  // Restores the length after the erase, and the redraw to the end of the field then wipes the old
  // last character from the screen.
  text.push_back(' ');
  s.Redraw();
}

void PlainKey(Step& s, std::uint8_t key) {
  if (key == kit::KeyBackspace) {
    if (s.state.cursor > 1) {
      // Stepping back first makes the removal take the character before the cursor; Del removes
      // the one under it.
      --s.state.cursor;
      RemoveAtCursor(s);
    } else {
      s.Do(EditEffect::Beep);
    }
  } else if (key == kit::KeyTab || key == kit::KeyEnter || key == '+') {
    // "+" is caught ahead of the typing range, so it works as Enter and can't be entered in a
    // field of any kind.
    s.End(Outcome::Next);
  } else if (key == kit::KeyEsc) {
    s.End(Outcome::Escape);
  } else if (key >= 0x20 && key <= 0x7D) {
    char c = AcceptedCharacter(s.state, static_cast<char>(key));
    if (c == 0)
      s.Do(EditEffect::Beep);
    else if (s.state.insert)
      TypeInsert(s, c);
    else
      TypeOverwrite(s, c);
  }
}

void ToggleInsert(Step& s) {
  if (s.state.insert) {
    // Insert mode can be left whatever the text holds, but entered only while the last position is
    // blank.
    s.LeaveInsertMode();
  } else if (s.state.text.back() == ' ') {
    s.state.insert = true;
    s.Do(EditEffect::InsertCursor);
  } else {
    s.Do(EditEffect::Beep);
    s.LeaveInsertMode();
  }
}

void MoveCursor(Step& s, int step) {
  int target = s.state.cursor + step;
  if (target < 1 || target > s.Length())
    s.Do(EditEffect::Beep);
  else
    s.MoveTo(target);
}

void BlankToEnd(Step& s) {
  std::string& text = s.state.text;
  // Positions count from 1 and indexes from 0; the cursor stays put, and the text before it is
  // kept.
  for (std::size_t i = s.state.cursor - 1; i < text.size(); ++i) text[i] = ' ';
  s.Redraw();
}

void GridPagingKey(Step& s, Outcome outcome) {
  // Without grid paging the key does nothing, not even beep.
  if (s.state.gridPaging) s.End(outcome);
}

void ExtendedKey(Step& s, std::uint8_t scan) {
  namespace S = kit::Scan;
  switch (scan) {
    case S::F1:
      return s.End(Outcome::Help);
    case S::F5:
      return BlankToEnd(s);
    case S::F10:
      return s.End(Outcome::AllEntered);
    case S::ShiftTab:
      return s.End(Outcome::Previous);
    case S::Up:
      return s.End(Outcome::Up);
    case S::Down:
      return s.End(Outcome::Down);
    case S::Left:
      return MoveCursor(s, -1);
    case S::Right:
      return MoveCursor(s, +1);
    case S::Home:
      return s.MoveTo(1);
    case S::End:
      return s.MoveTo(s.Length());
    case S::Del:
      return RemoveAtCursor(s);
    case S::Ins:
      return ToggleInsert(s);
    case S::PgUp:
      return GridPagingKey(s, Outcome::GridPageUp);
    case S::PgDn:
      return GridPagingKey(s, Outcome::GridPageDown);
    case S::CtrlPgUp:
      return GridPagingKey(s, Outcome::GridYearBack);
    case S::CtrlPgDn:
      return GridPagingKey(s, Outcome::GridYearForward);
    default:
      return;
  }
}
}  // namespace

EditStepResult StepEdit(EditState& state, kit::KeyEvent key) {
  Step s{state, {}};
  if (key.plain)
    PlainKey(s, key.code);
  else
    ExtendedKey(s, key.code);
  // The result is a member of a local, which a plain return would copy, so it is moved out.
  return std::move(s.result);
}

}  // namespace orv
