/*
 * Writes a table's texts in order, reading each colour when drawn.
 */
#include "shell/screen_text.h"

#include "kit/screen.h"

namespace orv {

void DrawTexts(std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) kit::WriteAt(t.row, t.col, t.text, *t.attr);
}

}  // namespace orv
