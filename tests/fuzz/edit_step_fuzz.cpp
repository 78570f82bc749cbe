// The field editor's step on any keys, for every kind of field: the text keeps its
// length, the cursor stays in the field (one past its end only when typing into the last
// position ends the visit), and the text holds only characters the kind lets in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/edit_step.h"

namespace {

bool Allowed(orv::FieldKind kind, bool doublePrincipal, char c) {
  using orv::FieldKind;
  switch (kind) {
    case FieldKind::Integer:
      return c == ' ' || (c >= '0' && c <= '9');
    case FieldKind::Real:
      return c == ' ' || c == ',' || c == '.' || (c >= '0' && c <= '9') ||
             (doublePrincipal && (c == '*' || c == 'D'));
    case FieldKind::YesNo:
      return c == 'Y' || c == 'N' || c == ' ';
    case FieldKind::Upper:
      return !(c >= 'a' && c <= 'z');
    default:
      return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  if (size < 2) return 0;
  const FieldKind kinds[] = {FieldKind::Integer, FieldKind::Real, FieldKind::Text, FieldKind::YesNo,
                             FieldKind::Upper};
  EditState state;
  state.kind = kinds[data[0] % 5];
  state.takesDoublePrincipal = (data[0] & 0x10) != 0;
  state.gridPaging = (data[0] & 0x20) != 0;
  state.insert = (data[0] & 0x40) != 0;
  const std::size_t length = 1 + data[1] % 40;
  state.text.assign(length, ' ');
  for (std::size_t i = 2; i < size; ++i) {
    // 0xE0 and above: an extended key given by the next byte's scan code.
    const bool extended = data[i] >= 0xE0 && i + 1 < size;
    const kit::KeyEvent key =
        extended ? kit::KeyEvent{false, data[++i]} : kit::KeyEvent{true, data[i]};
    const EditStepResult result = StepEdit(state, key);
    if (state.text.size() != length) std::abort();
    const bool endedPastTheEnd =
        result.outcome == Outcome::Next && state.cursor == static_cast<int>(length) + 1;
    if (state.cursor < 1 || (state.cursor > static_cast<int>(length) && !endedPastTheEnd))
      std::abort();
    for (std::size_t k = 0; k < length; ++k)
      if (!Allowed(state.kind, state.takesDoublePrincipal, state.text[k])) std::abort();
    // A visit that ended starts again at the field's first position, as the form loop does.
    if (result.outcome != Outcome::Stay) state.cursor = 1;
  }
  return 0;
}
