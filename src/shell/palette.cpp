#include "shell/palette.h"

namespace orv {

bool ColourMode = true;

// The table: each role with its colour value and its monochrome value. Expanded once to
// define the roles, constant-initialised with their colour values, and once to list the
// two values of each for SetPalette.
#define ORV_PALETTE(ROLE)             \
  ROLE(ColKeyLetter, 0x0E, 0x0F)      \
  ROLE(ColText, 0x1F, 0x0F)           \
  ROLE(ColBanner, 0x04, 0x07)         \
  ROLE(ColBannerText, 0x0F, 0x0F)     \
  ROLE(ColTitle, 0x1E, 0x07)          \
  ROLE(ColHeaderShadow, 0x10, 0x07)   \
  ROLE(ColMessage, 0x4F, 0x0F)        \
  ROLE(ColHelpText, 0x70, 0x70)       \
  ROLE(ColHelpWindow, 0x78, 0x70)     \
  ROLE(ColRowMarker, 0x74, 0x70)      \
  ROLE(ColPopupHighlight, 0x7E, 0x70) \
  ROLE(ColPopup, 0x71, 0x70)          \
  ROLE(ColBlink, 0x9E, 0x8F)          \
  ROLE(ColLabel, 0x17, 0x07)          \
  ROLE(ColNotice, 0x47, 0x07)         \
  ROLE(ColHidden, 0x11, 0x00)         \
  ROLE(ColWarning, 0x1C, 0x0F)        \
  ROLE(ColRule, 0x07, 0x07)           \
  ROLE(ColShadow, 0x80, 0x00)         \
  ROLE(ColPopupConfirm, 0x75, 0x70)   \
  ROLE(ColPopupEntryFg, 0x08, 0x0F)   \
  ROLE(ColPopupEntryBg, 0x07, 0x07)   \
  ROLE(ColEntryFg, 0x0F, 0x0F)        \
  ROLE(ColEntryBg, 0x01, 0x00)        \
  ROLE(ColGridEntryFg, 0x04, 0x00)    \
  ROLE(ColHeaderBox, 0x50, 0x0F)      \
  ROLE(ColHeaderText, 0x5F, 0x0F)     \
  ROLE(ColHeaderFrame, 0x0F, 0x0F)    \
  ROLE(ColAlarm, 0x9C, 0x9C)          \
  ROLE(ColPlain, 0x07, 0x07)

#define ORV_DEFINE_ROLE(name, colour, mono) std::uint8_t name = colour;
ORV_PALETTE(ORV_DEFINE_ROLE)
#undef ORV_DEFINE_ROLE

namespace {
// The foreground of typed text on a monochrome screen.
constexpr std::uint8_t MonoTypingForeground = 0x0F;

struct PaletteEntry {
  std::uint8_t* role;
  std::uint8_t colour;
  std::uint8_t mono;
};

#define ORV_LIST_ROLE(name, colour, mono) {&name, colour, mono},
const PaletteEntry Entries[] = {ORV_PALETTE(ORV_LIST_ROLE)};
#undef ORV_LIST_ROLE
}  // namespace

#undef ORV_PALETTE

void SetPalette(bool colour) {
  ColourMode = colour;
  for (const PaletteEntry& e : Entries) *e.role = colour ? e.colour : e.mono;
}

std::uint8_t EntryAttribute(std::uint8_t foreground, std::uint8_t background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}

std::uint8_t TypingForeground(std::uint8_t entryForeground) {
  return ByPalette(entryForeground, MonoTypingForeground);
}

}  // namespace orv
