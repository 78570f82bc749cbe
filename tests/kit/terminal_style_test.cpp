// How attribute bytes look on colour, 8-colour and monochrome terminals.
#include "kit/terminal_style.h"

#include <gtest/gtest.h>

namespace orv::kit {
namespace {

struct Case {
  int attr;
  int colours;
  CellLook look;  // fg, bg, bold, blink, reverse, invisible, underline
};

TEST(LookOfAttr, MapsAttributes) {
  const Case cases[] = {
      // 16 or more colours: PC order to curses order, bright colours as themselves.
      {0x1F, 256, {15, 4, false, false, false, false}},
      {0x1E, 16, {11, 4, false, false, false, false}},
      {0x4F, 256, {15, 1, false, false, false, false}},
      {0x78, 256, {8, 7, false, false, false, false}},
      {0x36, 256, {3, 6, false, false, false, false}},
      {0x9E, 256, {11, 4, false, true, false, false}},
      {0x11, 256, {4, 4, false, false, false, true}},
      {0x80, 256, {0, 0, false, true, false, true}},
      // 8 colours: a bright foreground is bold in its low colour.
      {0x1F, 8, {7, 4, true, false, false, false}},
      {0x78, 8, {0, 7, true, false, false, false}},
      {0x07, 8, {7, 0, false, false, false, false}},
      // No colours: light backgrounds reverse, bright foregrounds bold, equal ones vanish.
      {0x07, 0, {-1, -1, false, false, false, false}},
      {0x0F, 0, {-1, -1, true, false, false, false}},
      {0x70, 0, {-1, -1, false, false, true, false}},
      {0x78, 0, {-1, -1, true, false, true, false}},
      {0x71, 0, {-1, -1, false, false, true, false}},
      {0x47, 0, {-1, -1, false, false, false, false}},
      {0x1F, 0, {-1, -1, true, false, false, false}},
      {0x8F, 0, {-1, -1, true, true, false, false}},
      {0x00, 0, {-1, -1, false, false, false, true}},
      {0x01, 0, {-1, -1, false, false, false, false, true}},
      {0x11, 0, {-1, -1, false, false, false, true}},
  };
  for (const Case& c : cases) {
    CellLook got = LookOfAttr(static_cast<std::uint8_t>(c.attr), c.colours);
    EXPECT_EQ(got, c.look) << std::hex << "attr 0x" << c.attr << std::dec << " colours "
                           << c.colours << ": fg " << got.fg << " bg " << got.bg << " bold "
                           << got.bold << " blink " << got.blink << " reverse " << got.reverse
                           << " invisible " << got.invisible;
  }
}

}  // namespace
}  // namespace orv::kit
