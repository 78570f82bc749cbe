/*
 * Blanks the rows above and below the prompt, writes the prompt line and then Esc over its gap,
 * and turns the next key into go on or leave.
 */
#include "analysis/closing_prompt.h"

#include <string>

#include "kit/console.h"
#include "kit/screen.h"
#include "shell/palette.h"

namespace orv {

void DrawClosingPrompt(const char* line) {
  kit::WriteAt(21, 25, std::string(33, ' '), ColHidden);
  kit::WriteAt(23, 25, std::string(33, ' '), ColHidden);
  kit::WriteAt(22, 19, line, ColText);
  kit::WriteAt(22, 51, "Esc", ColTitle);
}

bool KeyToGoOn() {
  std::uint8_t key = kit::ReadKeyCode();
  return !(kit::KeyIsPlain && key == kit::KeyEsc);
}

}  // namespace orv
