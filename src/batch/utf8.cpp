/*
 * Decodes UTF-8 one sequence at a time: Utf8SequenceLength checks the one at the front, and IsUtf8
 * steps through the text by the lengths it returns, failing at the first 0.
 */
#include "batch/utf8.h"

namespace orv {

std::size_t Utf8SequenceLength(std::string_view text, char32_t& code) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  code = lead;
  if (lead < 0x80) return 1;
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || text.size() < length) return 0;
  // Keeps the lead byte's value bits: E2 82 AC has length 3 and mask 0x0F, and builds 2, 0x82,
  // then 0x20AC.
  code = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};  // below: an overlong form
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsUtf8(std::string_view text) {
  char32_t code = 0;
  while (!text.empty()) {
    const std::size_t n = Utf8SequenceLength(text, code);
    if (n == 0) return false;
    text.remove_prefix(n);
  }
  return true;
}

}  // namespace orv
