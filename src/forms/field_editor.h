// The key-by-key editor of one entry field. It never checks the value: it ends the
// visit with an outcome code for the form loop. The key handling itself is the pure
// step of edit_step.h; this is the part that reads keys and draws.
#pragma once

namespace orv {

// Edits FieldTable[CurrentField] until a key ends the visit; leaves FormOutcome.
void EditField();

}  // namespace orv
