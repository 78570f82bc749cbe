#include "batch/entry_text.h"

#include <algorithm>

#include "loan/number_text.h"

namespace orv {

namespace {
// The characters the form's real and integer fields let the user type.
constexpr std::string_view RealCharacters = " ,.0123456789";
constexpr std::string_view IntegerCharacters = " 0123456789";

bool TypedAs(std::string_view text, std::string_view accepted) {
  return text.find_first_not_of(accepted) == std::string_view::npos;
}
}  // namespace

int EnterReal(std::string_view text, Real48& value) {
  if (!TypedAs(text, RealCharacters)) return InvalidEntry;
  value = ParseReal(text);
  return 0;
}

int EnterInteger(std::string_view text, std::int32_t& value) {
  if (!TypedAs(text, IntegerCharacters)) return InvalidEntry;
  value = ParseInteger(text);
  return 0;
}

std::string ResultLine(std::string_view label, std::string_view value) {
  constexpr std::size_t labelWidth = 22, valueWidth = 16;
  std::string line(label);
  line.resize(std::max(labelWidth, line.size()), ' ');
  if (value.size() < valueWidth) line.append(valueWidth - value.size(), ' ');
  return line.append(value);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace orv
