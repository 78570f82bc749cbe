// The numbered catalogue of the program's short messages (1 to 28), shared by the
// screens and the command-line commands.
#pragma once

#include <string_view>

namespace orv {

constexpr int MessageCount = 28;

// Message n, 1 to 28.
std::string_view MessageText(int n);

}  // namespace orv
