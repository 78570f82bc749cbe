/*
 * Keeps a stack of pointers to the callers' windows, each holding the cells and cursor it covers,
 * so closing them in reverse order rebuilds the screen. A shown Window must therefore stay alive
 * and at the same address until it is removed. Saved cells fit only the frame they were taken
 * from, so the frame must not change meanwhile either.
 */
#include "kit/window.h"

#include <algorithm>
#include <cassert>

namespace orv::kit {

namespace {
std::vector<Window*> stack;

// Copies row by row with both edges included; RestoreRect reads back in the same order, so it
// needs the same rectangle size.
std::vector<Cell> SaveRect(const Rect& r) {
  std::vector<Cell> cells;
  cells.reserve(r.Width() * r.Height());
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) cells.push_back(Screen().At(row, col));
  return cells;
}

void RestoreRect(const Rect& r, const std::vector<Cell>& cells) {
  std::size_t i = 0;
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) Screen().At(row, col) = cells[i++];
}

void DrawFrame(const Window& w) {
  const Rect& f = w.frame;
  ScreenState& s = Screen();
  for (int col = f.left + 1; col < f.right; ++col) {
    s.At(f.top, col) = {U'═', w.attr};
    s.At(f.bottom, col) = {U'═', w.attr};
  }
  for (int row = f.top + 1; row < f.bottom; ++row) {
    s.At(row, f.left) = {U'│', w.attr};
    s.At(row, f.right) = {U'│', w.attr};
  }
  s.At(f.top, f.left) = {U'╒', w.attr};
  s.At(f.top, f.right) = {U'╕', w.attr};
  s.At(f.bottom, f.left) = {U'╘', w.attr};
  s.At(f.bottom, f.right) = {U'╛', w.attr};
}

void MakeCurrent(const Window& w) {
  SetWindow(w.Interior(), w.attr);
}

void SaveCursor(Window& w) {
  w.savedRow = Screen().cursorRow;
  w.savedCol = Screen().cursorCol;
  w.savedShape = Screen().cursorShape;
}

void RestoreCursor(const Window& w) {
  Screen().cursorRow = w.savedRow;
  Screen().cursorCol = w.savedCol;
  Screen().cursorShape = w.savedShape;
}

// Takes the top window off the screen, returning its current look.
std::vector<Cell> Unshow(Window& w) {
  // The look must be copied before the cells beneath overwrite it. The window has to be the top
  // one, since pop_back drops whichever entry is last.
  std::vector<Cell> look = SaveRect(w.frame);
  if (w.keepContents) {
    w.ownCells = SaveRect(w.Interior());
    w.hasOwnCells = true;
  }
  RestoreRect(w.frame, w.beneath);
  RestoreCursor(w);
  stack.pop_back();
  return look;
}

// Puts a window back on top with a given look.
void Reshow(Window& w, const std::vector<Cell>& look) {
  SaveCursor(w);
  w.beneath = SaveRect(w.frame);
  RestoreRect(w.frame, look);
  stack.push_back(&w);
}
}  // namespace

Window MakeWindow(Rect frame, std::uint8_t attr, bool keepContents) {
  Window w;
  w.frame = frame;
  w.attr = attr;
  w.keepContents = keepContents;
  return w;
}

bool IsShown(const Window& w) {
  return std::find(stack.begin(), stack.end(), &w) != stack.end();
}

void ShowWindow(Window& w) {
  assert(!IsShown(w));
  // Cursor and cells are saved before DrawFrame touches the screen; otherwise the window would
  // later restore its own frame.
  SaveCursor(w);
  w.beneath = SaveRect(w.frame);
  stack.push_back(&w);
  DrawFrame(w);
  MakeCurrent(w);
  if (w.keepContents && w.hasOwnCells)
    RestoreRect(w.Interior(), w.ownCells);
  else
    ClearWindow();
}

void BringToTop(Window& w) {
  assert(IsShown(w));
  std::vector<std::pair<Window*, std::vector<Cell>>> above;
  while (stack.back() != &w) {
    Window* top = stack.back();
    above.emplace_back(top, Unshow(*top));
  }
  std::vector<Cell> look = Unshow(w);
  // Going backwards keeps the lifted windows in their old order, and each saves afresh what now
  // lies beneath it. With A, B, C stacked, raising A takes off C, B, A and puts back B, C, A.
  for (auto it = above.rbegin(); it != above.rend(); ++it) Reshow(*it->first, it->second);
  Reshow(w, look);
  MakeCurrent(w);
}

void RemoveTopWindow() {
  assert(!stack.empty());
  Unshow(*stack.back());
  if (!stack.empty())
    MakeCurrent(*stack.back());
  else
    SetWindow(Rect{}, 0x07);
}

Window* TopWindow() {
  return stack.empty() ? nullptr : stack.back();
}
std::size_t WindowDepth() {
  return stack.size();
}
// Only the pointers go: the screen and the windows' saved cells stay as they are.
void ResetWindowStack() {
  stack.clear();
}

}  // namespace orv::kit
