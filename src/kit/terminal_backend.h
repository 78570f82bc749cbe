// The backend of a real terminal, on ncursesw: presents the 80 x 25 cells at the top
// left of the terminal, reads keys as PC codes, and keeps the terminal sane on every way
// out (Stop, termination signals, crashes).
#pragma once

#include <memory>
#include <string>

#include "kit/backend.h"

namespace orv::kit {

// Monochrome: the terminal's own default colours, with only bold, reverse, underline and
// blink, and no colour escapes at all.
std::unique_ptr<Backend> MakeTerminalBackend(bool monochrome);

// Why the full-screen program cannot run here ("" when it can): standard input or output
// is not a terminal, TERM is unset or unknown, or the terminal cannot address the cursor.
std::string TerminalProblem();

}  // namespace orv::kit
