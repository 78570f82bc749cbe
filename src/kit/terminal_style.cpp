#include "kit/terminal_style.h"

namespace orv::kit {

namespace {

constexpr int kCursesOfPc[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Brightness of the PC colours (VGA values weighed as the eye sees them), used to
// decide on a monochrome terminal which of foreground and background is the light one.
constexpr int kLumaOfPc[16] = {0,  19,  100, 119, 51,  70,  101, 170,
                               85, 104, 185, 204, 136, 155, 236, 255};

CellLook ColourLook(int fg, int bg, int colours) {
  CellLook look;
  bool sixteen = colours >= 16;
  look.fg = CursesColourOfPc(sixteen ? fg : fg & 7);
  look.bg = CursesColourOfPc(bg);
  look.bold = !sixteen && fg >= 8;
  return look;
}

// Without colours a light background becomes reverse video and a bright foreground bold;
// blue on black is the monochrome display's underline.
CellLook MonochromeLook(int fg, int bg) {
  CellLook look;
  look.reverse = kLumaOfPc[bg] > kLumaOfPc[fg];
  look.bold = fg >= 8;
  look.underline = (fg & 7) == 1 && bg == 0;
  return look;
}

}  // namespace

int CursesColourOfPc(int pc) {
  return kCursesOfPc[pc & 15];
}

CellLook LookOfAttr(std::uint8_t attr, int colours) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  CellLook look = colours > 0 ? ColourLook(fg, bg, colours) : MonochromeLook(fg, bg);
  look.blink = (attr & 0x80) != 0;
  look.invisible = fg == bg;
  return look;
}

}  // namespace orv::kit
