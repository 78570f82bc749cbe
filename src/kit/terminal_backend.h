// The backend of a real terminal, on ncursesw: presents the 80 x 25 cells at the top
// left of the terminal, reads keys as PC codes, and keeps the terminal sane on every way
// out (Stop, termination signals, crashes).
#pragma once

#include <memory>

#include "kit/backend.h"

namespace orv::kit {

std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace orv::kit
