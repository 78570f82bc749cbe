// The schedule browser: the computed schedule twelve payments at a time, read back from
// the schedule store, with keys for the first and last twelve, the next and previous
// twelve, and a calendar year picked in a small window. Opened from the summary; Esc
// goes back to it.
#pragma once

#include <cstdint>

namespace orv {

// Runs the browser from the first page until Esc on a page or in the year window.
void BrowseSchedule();
// Reads keys until one is a browser command and gives its code; others are ignored
// without a sound.
std::uint8_t ReadBrowseKey();
// The fixed parts of a page: header, loan and payment, column titles and key legend.
void DrawDetailFrame();

}  // namespace orv
