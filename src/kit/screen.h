// The 80 x 25 cell buffer: the single source of truth for what is on screen. Every
// drawing operation of the program writes cells here; a backend only presents them.
// Positions given to the drawing calls are rows and columns of the current window's
// interior, counted from 1, as the screens are laid out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::kit {

constexpr int ScreenRows = 25;
constexpr int ScreenCols = 80;

// One character cell: a Unicode code point and a PC text attribute byte (low nibble
// foreground, next three bits background, top bit blink).
struct Cell {
  char32_t ch = U' ';
  std::uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : std::uint8_t { Hidden, Underline, Block, Insert };

// A rectangle of screen cells, corners included, counted from 1.
struct Rect {
  int left = 1, top = 1, right = ScreenCols, bottom = ScreenRows;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

struct ScreenState {
  std::array<Cell, ScreenRows * ScreenCols> cells{};
  Rect window{};  // interior of the current text window
  std::uint8_t windowAttr = 0x07;
  std::uint8_t textAttr = 0x07;      // colours for writes at the cursor
  int cursorRow = 1, cursorCol = 1;  // absolute screen position
  CursorShape cursorShape = CursorShape::Underline;

  Cell& At(int row, int col) { return cells[(row - 1) * ScreenCols + (col - 1)]; }
  const Cell& At(int row, int col) const { return cells[(row - 1) * ScreenCols + (col - 1)]; }
};

// The one screen of the process.
ScreenState& Screen();
void ResetScreen();

// Writes text at a row and column of the current window's interior. The cursor does not
// move; text that would fall outside the screen is dropped.
void WriteAt(int row, int col, std::string_view utf8, std::uint8_t attr);
// Writes text at an absolute screen row and column.
void WriteAbsolute(int row, int col, std::string_view utf8, std::uint8_t attr);
// Clears the interior of the current window in its own attribute.
void ClearWindow();
// Makes a rectangle of the screen the current text window (no frame, nothing drawn).
void SetWindow(const Rect& interior, std::uint8_t attr);
// Colours used by WriteAtCursor: foreground and background colour numbers.
void SetTextColours(int foreground, int background);
// Moves the cursor to a row and column of the current window's interior.
void GotoRowCol(int row, int col);
// Writes text at the cursor in the text colours and moves the cursor past it.
void WriteAtCursor(std::string_view utf8);
void SetCursorShape(CursorShape shape);

// Text of one screen row (UTF-8) and its attributes (two hex digits a cell).
std::string RowText(const ScreenState& screen, int row);
std::string RowAttrs(const ScreenState& screen, int row);
inline std::string RowText(int row) {
  return RowText(Screen(), row);
}
inline std::string RowAttrs(int row) {
  return RowAttrs(Screen(), row);
}

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
// The screen glyph of a byte of the PC character set.
char32_t GlyphOfPcByte(std::uint8_t byte);

}  // namespace orv::kit
