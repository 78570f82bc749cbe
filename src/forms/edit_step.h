// The field editor's handling of one key as a pure step: the state of a visit to one
// field and one key go in; the outcome for the form loop and the screen work to do come
// out, in order. A step touches no global, screen or keyboard, so it can be tested key
// by key and fuzzed; EditField (field_editor.h) reads the keys and does the screen work.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/backend.h"

namespace orv {

// Outcome codes a visit ends with; the form loop acts on them.
enum class Outcome : std::uint8_t {
  Stay = 0,
  Escape = 1,
  AllEntered = 2,
  Previous = 3,
  Next = 4,
  Up = 5,
  Down = 6,
  Help = 7,
  GridPageUp = 20,
  GridPageDown = 21,
  GridYearBack = 22,
  GridYearForward = 23,
};

// What may be typed into a field; the values are the kind letters the field table stores.
enum class FieldKind : char {
  Integer = 'I',  // blank and digits
  Real = 'R',     // blank, digits, "," and "."
  Text = 'T',     // any
  YesNo = 'Y',    // Y or N, upper-cased
  Upper = 'U',    // any, upper-cased
};

// One visit of one field. Before each step: 1 <= text.size() <= 40 and
// 1 <= cursor <= text.size(); a step keeps both true unless it ends the visit with Next
// after typing into the last position (the cursor is then one past the end).
struct EditState {
  std::string text;  // the field's text, exactly its length
  FieldKind kind = FieldKind::Text;
  bool takesDoublePrincipal = false;  // "*" or "D" may be typed in the first position
  bool gridPaging = false;            // PgUp, PgDn and Ctrl with them end the visit
  int cursor = 1;                     // position in the field, from 1
  bool insert = false;
};

// Screen work, each at a position of the field (from 1).
struct EditEffect {
  enum Kind : std::uint8_t {
    PlaceCursor,   // put the cursor at the position
    Echo,          // write the character at the position where the cursor is; it moves on
    Redraw,        // write the text from the position to the end, then put the cursor back
    Beep,          // sound the alarm
    NormalCursor,  // show the underline cursor
    InsertCursor,  // show the insert cursor
  };
  Kind kind;
  int position = 0;
  friend bool operator==(const EditEffect&, const EditEffect&) = default;
};

struct EditStepResult {
  Outcome outcome = Outcome::Stay;  // Stay: the visit goes on
  std::vector<EditEffect> effects;  // in the order they are done
};

// Handles one key: plain characters, or extended keys by their PC scan codes.
EditStepResult StepEdit(EditState& state, kit::KeyEvent key);

}  // namespace orv
