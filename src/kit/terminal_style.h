// How a PC attribute byte looks on a terminal: curses colour numbers and the few video
// attributes a terminal has. Pure, so the mapping for colour, 8-colour and monochrome
// terminals can be checked without a terminal.
#pragma once

#include <cstdint>

namespace orv::kit {

struct CellLook {
  int fg = -1, bg = -1;  // curses colour numbers; -1 on a terminal without colours
  bool bold = false, blink = false, reverse = false;
  bool invisible = false;  // foreground and background are the same: show a blank
  bool underline = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The curses colour of a PC colour number (PC order blue, green, cyan, red; curses
// order red, green, yellow, blue).
int CursesColourOfPc(int pc);

// The look of an attribute on a terminal with a number of colours (0: no colours).
CellLook LookOfAttr(std::uint8_t attr, int colours);

}  // namespace orv::kit
