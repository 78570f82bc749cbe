// The amortization summary: the loan terms, the payment, the total interest, the number
// of payments, the first and last payment dates with their weekdays, the options of the
// summary loop and a note when the schedule did not end normally. It only draws; the
// flow that shows it reads the keys.
#pragma once

namespace orv {

// Draws the summary into the main window, which the caller has cleared with the cursor
// hidden. A note is shown with a beep the first time only: ScheduleNote 1..4 becomes
// 5..8 once drawn.
void ShowSummary();

}  // namespace orv
