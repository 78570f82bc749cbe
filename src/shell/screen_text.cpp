#include "shell/screen_text.h"

#include "kit/screen.h"

namespace orv {

void DrawText(const ScreenText& t) {
  kit::WriteAt(t.row, t.col, t.text, *t.attr);
}

void DrawTexts(std::span<const ScreenText> texts) {
  for (const ScreenText& t : texts) DrawText(t);
}

}  // namespace orv
