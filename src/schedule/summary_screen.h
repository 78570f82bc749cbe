// The amortization summary: the loan terms, the payment, the total interest, the number
// of payments, the first and last payment dates with their weekdays, the options of the
// summary loop and a note when the schedule did not end normally. It only draws; the
// summary loop reads its keys.
#pragma once

namespace orv {

// Draws the summary into the main window, which the caller has cleared with the cursor
// hidden. A note is shown with a beep the first time only: ScheduleNote 1..4 becomes
// 5..8 once drawn.
void ShowSummary();

enum class SummaryExit { Menu, Modify };
// The summary and its keys until the user leaves it: P runs `print` (false: the print
// was given up and the function returns to the menu), D browses the schedule, M goes
// back to modify, R and Esc return to the menu; any other key beeps.
SummaryExit RunSummaryLoop(bool (*print)());

// P on the summary: the report form, then the report over the redrawn summary. False
// when the job was given up or failed, which leads back to the main menu.
bool PrintFromSummary();

}  // namespace orv
