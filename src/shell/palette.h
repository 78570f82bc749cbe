// Colours by role. The palette is one table with a colour and a monochrome value for
// each role; every role holds its colour value from the start, and SetPalette settles
// colour or monochrome once at start-up. Nothing else in the program names an attribute
// byte or decides between the two looks.
#pragma once

#include <cstdint>

namespace orv {

extern bool ColourMode;

extern std::uint8_t ColKeyLetter, ColText, ColBanner, ColBannerText, ColTitle, ColHeaderShadow,
    ColMessage, ColHelpText, ColHelpWindow, ColRowMarker, ColPopupHighlight, ColPopup, ColBlink,
    ColLabel, ColNotice, ColHidden, ColWarning, ColRule, ColShadow, ColPopupConfirm;
// Colour numbers (0 to 15) rather than attribute bytes: the form engine sets them as
// the text colours of the entry it is editing.
extern std::uint8_t ColPopupEntryFg, ColPopupEntryBg, ColEntryFg, ColEntryBg, ColGridEntryFg;
// The header box: its blank rows and its text on a colour screen, its frame on a
// monochrome one. The alarm line of the calculations, and the plain screen of the title
// and the closing lines, are the same on both.
extern std::uint8_t ColHeaderBox, ColHeaderText, ColHeaderFrame, ColAlarm, ColPlain;

// Settles colour or monochrome: ColourMode, and every role filled with its colour value
// or its monochrome value.
void SetPalette(bool colour);

// Of two looks of a screen part whose layout differs between the palettes, the one in
// use (the colour one before start-up settles the palette).
template <typename Look>
Look ByPalette(Look colour, Look mono) {
  return ColourMode ? colour : mono;
}

// The attribute of text in a pair of entry colours (colour numbers).
std::uint8_t EntryAttribute(std::uint8_t foreground, std::uint8_t background);
// The foreground the field editor types in: the entry foreground, or bright white on a
// monochrome screen whatever the form's entry colours.
std::uint8_t TypingForeground(std::uint8_t entryForeground);

}  // namespace orv
