// Fixed texts of a screen as tables: where each goes and in which palette colour. The
// colour is held by address because the palette is chosen at start-up (colour or
// monochrome), after the tables are built.
#pragma once

#include <cstdint>
#include <span>

namespace orv {

struct ScreenText {
  int row, col;  // in the work window, from 1
  const char* text;
  const std::uint8_t* attr;
};

void DrawTexts(std::span<const ScreenText> texts);

}  // namespace orv
