/*
 * Looks an ink up in a constant table whose colour channels are fractions of 1, worked out from
 * 24-bit hexadecimal values, so 0x33 becomes 51 / 255 = 0.2.
 */
#include "chart/chart_inks.h"

namespace orv {

namespace {
constexpr InkColour Rgb(int rgb) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

struct InkEntry {
  Ink ink;
  InkColour colour;
};
constexpr InkEntry Inks[] = {
    {Ink::Text, Rgb(0x1A1A1A)},      {Ink::Axis, Rgb(0x333333)},
    {Ink::Grid, Rgb(0xDDDDDD)},      {Ink::Balance, Rgb(0x0072B2)},
    {Ink::Baseline, Rgb(0xD55E00)},  {Ink::Interest, Rgb(0xE69F00)},
    {Ink::Principal, Rgb(0x0072B2)}, {Ink::Additional, Rgb(0xF0E442)},
    {Ink::Mark, Rgb(0x555555)},
};
}  // namespace

InkColour ColourOf(Ink ink) {
  for (const InkEntry& e : Inks)
    if (e.ink == ink) return e.colour;
  // An ink without an entry in the table is painted black.
  return Rgb(0);
}

}  // namespace orv
