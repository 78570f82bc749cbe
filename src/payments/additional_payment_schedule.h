// The additional payment schedule (menu letter A): a loan kept in a payment file, with
// an additional payment or double principal for any single payment, set in an editor
// of twelve payments a page, then computed, summarized, browsed and printed.
#pragma once

#include <cstdint>

namespace orv {

// The editor's page and rows: the page shows EditorPageFirst .. EditorPageFirst + 11;
// EditorPayment is the row with the cursor (or the row being drawn); MarkedPayment is
// the row drawn with the marker.
extern std::int32_t EditorPageFirst, EditorPayment, MarkedPayment;
// True only while the editor's form runs: its row moves and page keys act.
extern bool& EditorActive;

void AdditionalPaymentSchedule();
// Draws the row of payment EditorPayment on field CurrentField, then moves CurrentField
// on by one.
void DrawPaymentRow();

}  // namespace orv
