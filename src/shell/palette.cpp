#include "shell/palette.h"

namespace orv {

bool ColourMode = true;

std::uint8_t ColKeyLetter, ColText, ColBanner, ColBannerText, ColTitle, ColHeaderShadow, ColMessage,
    ColHelpText, ColHelpWindow, ColRowMarker, ColPopupHighlight, ColPopup, ColBlink, ColLabel,
    ColNotice, ColHidden, ColWarning, ColRule, ColShadow, ColPopupConfirm;
std::uint8_t ColPopupEntryFg, ColPopupEntryBg, ColEntryFg, ColEntryBg, ColGridEntryFg;

namespace {
struct PaletteEntry {
  std::uint8_t* target;
  std::uint8_t colour;
  std::uint8_t mono;
};

const PaletteEntry Entries[] = {
    {&ColKeyLetter, 0x0E, 0x0F},      {&ColText, 0x1F, 0x0F},
    {&ColBanner, 0x04, 0x07},         {&ColBannerText, 0x0F, 0x0F},
    {&ColTitle, 0x1E, 0x07},          {&ColHeaderShadow, 0x10, 0x07},
    {&ColMessage, 0x4F, 0x0F},        {&ColHelpText, 0x70, 0x70},
    {&ColHelpWindow, 0x78, 0x70},     {&ColRowMarker, 0x74, 0x70},
    {&ColPopupHighlight, 0x7E, 0x70}, {&ColPopup, 0x71, 0x70},
    {&ColBlink, 0x9E, 0x8F},          {&ColLabel, 0x17, 0x07},
    {&ColNotice, 0x47, 0x07},         {&ColHidden, 0x11, 0x00},
    {&ColWarning, 0x1C, 0x0F},        {&ColRule, 0x07, 0x07},
    {&ColShadow, 0x80, 0x00},         {&ColPopupConfirm, 0x75, 0x70},
    {&ColPopupEntryFg, 0x08, 0x0F},   {&ColPopupEntryBg, 0x07, 0x07},
    {&ColEntryFg, 0x0F, 0x0F},        {&ColEntryBg, 0x01, 0x00},
    {&ColGridEntryFg, 0x04, 0x00},
};
}  // namespace

void SetPalette(bool colour) {
  for (const PaletteEntry& e : Entries) *e.target = colour ? e.colour : e.mono;
}

}  // namespace orv

namespace orv {
namespace {
// Every entry starts with its colour value.
const bool PaletteReady = (SetPalette(true), true);
}  // namespace
}  // namespace orv
