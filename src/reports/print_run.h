// One print job as every printing flow runs it after the report form: "Your report is
// being produced" stays up while the copies are written, then goes. A printer fault or
// a failed print command is reported once and ends the job, never the program.
#pragma once

namespace orv {

// Runs printCopies inside one job; true when the report was printed to its end (false
// when the user stopped it or the printer failed, with PrintCancelled then 99).
bool RunPrintJob(void (*printCopies)());

}  // namespace orv
