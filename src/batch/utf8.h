// UTF-8 sequences, for the texts the commands read from outside: whether they are
// UTF-8 at all, and which of their characters can be shown as they are.
#pragma once

#include <string_view>

namespace orv {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to 4) with its
// character in `code`, or 0 for a byte that does not begin one (a stray continuation
// byte, an overlong form, a surrogate, beyond U+10FFFF, cut short).
std::size_t Utf8SequenceLength(std::string_view text, char32_t& code);

// Whether `text` is UTF-8 throughout.
bool IsUtf8(std::string_view text);

}  // namespace orv
