// Framed windows over the cell buffer. Showing a window saves the cells beneath it,
// draws its frame, clears (or restores) its interior and makes the interior current.
// Removing always takes the top window and restores what lay beneath. The stack saves
// and restores the cursor with the cells.
#pragma once

#include <vector>

#include "kit/screen.h"

namespace orv::kit {

struct Window {
  Rect frame;
  std::uint8_t attr = 0x07;
  bool keepContents = false;

  // Filled while the window is on the stack, or (own cells) kept while it is hidden.
  std::vector<Cell> beneath;
  std::vector<Cell> ownCells;
  bool hasOwnCells = false;
  int savedRow = 1, savedCol = 1;
  CursorShape savedShape = CursorShape::Underline;

  Rect Interior() const {
    return {frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
  }
};

Window MakeWindow(Rect frame, std::uint8_t attr, bool keepContents);

bool IsShown(const Window& w);
// Shows a window on top of the stack.
void ShowWindow(Window& w);
// Brings a window that is already shown to the top, keeping its look and the looks of
// the windows that were above it.
void BringToTop(Window& w);
// Removes the top window, restoring what lay beneath and making the one below current.
void RemoveTopWindow();
Window* TopWindow();
std::size_t WindowDepth();
// Forgets every window (start-up, tests).
void ResetWindowStack();

}  // namespace orv::kit
