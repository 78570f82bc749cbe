// The print run of the amortization report, as the T and A functions perform it after
// the report form: "Your report is being produced" stays up while every copy is
// written, then goes. A printer fault or a failed print command is reported once and
// ends the job, never the program.
#pragma once

namespace orv {

// Prints ReportCopies copies of the report chosen on the report form; the caller has
// redrawn its summary. True when the report was printed to its end.
bool RunScheduleReport();

}  // namespace orv
