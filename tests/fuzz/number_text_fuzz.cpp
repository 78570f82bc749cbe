// Number text on any input: a text parsed as an entry field would be, then written back
// as screens and reports write numbers. The width rule holds for every value, and a
// value written with up to three decimals reads back as the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "loan/number_text.h"
#include "loan/real48.h"

namespace {

// A text of `width` asterisks, or the number right-aligned after at most 20 fill
// characters: never wider than the width.
void CheckWidthRule(const std::string& text, int width, char fill) {
  if (static_cast<int>(text.size()) > width) std::abort();
  if (text.find('*') != std::string::npos) {
    if (text != std::string(static_cast<std::size_t>(width), '*')) std::abort();
    return;
  }
  if (static_cast<int>(text.size()) < width) {
    const char pad = fill == '$' ? ' ' : fill;
    if (text.size() < 20 || text.find_first_not_of(pad) < 20) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  if (size < 2) return 0;
  const int width = data[0] % 48;
  const int decimals = data[1] % 4;
  const char fills[] = {' ', '$', '0', '_'};
  const char fill = fills[(data[1] >> 2) % 4];
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  const Real48 value = ParseReal(text);
  const std::string shown = FormatReal(value, width, decimals, fill);
  CheckWidthRule(shown, width, fill);

  // Read back: a value of an entry field's range gives the same text again.
  if (!(value < Real48(0)) && value < Real48(100000000)) {
    const std::string wide = FormatReal(value, 30, decimals, ' ');
    if (FormatReal(ParseReal(wide), 30, decimals, ' ') != wide) std::abort();
  }
  const std::int32_t whole = ParseInteger(text);
  if (whole >= 0 && ParseInteger(FormatReal(Real48(whole), 15, 0, ' ')) != whole) std::abort();
  return 0;
}
