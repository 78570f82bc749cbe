// Colours by role. Each entry holds its colour value; when the display or the user asks
// for monochrome, every entry is overwritten once at start-up with its monochrome value.
// Nothing else in the program names an attribute byte.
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

// Fixed attributes that are the same on colour and monochrome screens.
constexpr std::uint8_t AttrAlarm = 0x9C;       // blinking light red on blue
constexpr std::uint8_t AttrHeaderBox = 0x50;   // black on magenta
constexpr std::uint8_t AttrHeaderText = 0x5F;  // bright white on magenta
constexpr std::uint8_t AttrMonoHeader = 0x0F;
constexpr std::uint8_t AttrPlain = 0x07;  // light grey on black

// Fills every entry with its colour value, or its monochrome value.
void SetPalette(bool colour);

}  // namespace orv
