/*
 * Keeps a picture of the text screen in memory, one code point and one colour attribute per cell,
 * in a single state shared by the functions here. Text arrives as UTF-8, is decoded, and passes
 * through one clipping routine into the cells; window-relative calls first add the window's
 * origin. Set the window before positioning the cursor or writing relative to it, because the
 * origin is applied at the time of each call. Nothing here draws on a terminal: callers read the
 * state, or take a row out as text or hex attributes.
 */
#include "kit/screen.h"

#include <cstdio>

namespace orv::kit {

namespace {
ScreenState screen;

bool OnScreen(int row, int col) {
  return row >= 1 && row <= ScreenRows && col >= 1 && col <= ScreenCols;
}

// Clips at the screen edges, not at the window's, and never wraps. The column advances for clipped
// characters too, so "abcd" at column -1 shows "cd" from column 1.
void PutText(int row, int col, std::string_view utf8, std::uint8_t attr) {
  for (char32_t ch : DecodeUtf8(utf8)) {
    if (OnScreen(row, col)) screen.At(row, col) = {ch, attr};
    ++col;
  }
}
}  // namespace

ScreenState& Screen() {
  return screen;
}

// Assigns in place, so references obtained from Screen() stay valid and see the reset state.
void ResetScreen() {
  screen = ScreenState{};
}

// Row and column count from 1 inside the window: with the window's top at 5, row 1 lands on screen
// row 5.
void WriteAt(int row, int col, std::string_view utf8, std::uint8_t attr) {
  PutText(screen.window.top + row - 1, screen.window.left + col - 1, utf8, attr);
}

void WriteAbsolute(int row, int col, std::string_view utf8, std::uint8_t attr) {
  PutText(row, col, utf8, attr);
}

// The window must lie on the screen, since these cells bypass the clipping in PutText.
void ClearWindow() {
  const Rect& w = screen.window;
  for (int row = w.top; row <= w.bottom; ++row)
    for (int col = w.left; col <= w.right; ++col) screen.At(row, col) = {U' ', screen.windowAttr};
}

// Changes no cell and leaves the cursor at its old screen position; ClearWindow applies the
// attribute.
void SetWindow(const Rect& interior, std::uint8_t attr) {
  screen.window = interior;
  screen.windowAttr = attr;
}

void SetTextColours(int foreground, int background) {
  // Background goes in the high four bits, foreground in the low: 15 on 1 gives 0x1F.
  screen.textAttr = static_cast<std::uint8_t>(((background & 0x0F) << 4) | (foreground & 0x0F));
}

// The cursor is stored in screen coordinates, so a later SetWindow does not move it.
void GotoRowCol(int row, int col) {
  screen.cursorRow = screen.window.top + row - 1;
  screen.cursorCol = screen.window.left + col - 1;
}

void WriteAtCursor(std::string_view utf8) {
  PutText(screen.cursorRow, screen.cursorCol, utf8, screen.textAttr);
  // Advances by code points, not bytes, and counts clipped ones as well.
  screen.cursorCol += static_cast<int>(DecodeUtf8(utf8).size());
}

void SetCursorShape(CursorShape shape) {
  screen.cursorShape = shape;
}

std::string RowText(const ScreenState& s, int row) {
  std::u32string text;
  for (int col = 1; col <= ScreenCols; ++col) text += s.At(row, col).ch;
  return EncodeUtf8(text);
}

std::string RowAttrs(const ScreenState& s, int row) {
  std::string out;
  for (int col = 1; col <= ScreenCols; ++col) {
    // Two digits and the terminating null.
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", s.At(row, col).attr);
    out += hex;
  }
  return out;
}

// Malformed input never stops decoding: each byte that starts no complete sequence becomes one
// U+FFFD.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char lead = static_cast<unsigned char>(s[i]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2, the mask 0x0F,
    // and cp grows 0x2, 0x82, 0x20AC.
    char32_t cp = extra <= 0 ? lead : lead & (0x3F >> extra);
    bool valid = extra >= 0 && i + extra < s.size();
    for (int k = 1; valid && k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out += valid ? cp : U'\uFFFD';
    // After a bad sequence only its first byte is skipped, so a valid character right behind it is
    // still decoded.
    i += valid ? extra + 1 : 1;
  }
  return out;
}

// Expects code points up to 0x10FFFF; values are not checked.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Bytes 0 and 255 both give a blank; 176 reads high[48], the light shade.
char32_t GlyphOfPcByte(std::uint8_t byte) {
  // The upper half of the PC character set; the lower control range shows its glyphs.
  static const char32_t low[32] = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                                   U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                                   U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};
  static const char32_t high[128] = {
      U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä',
      U'Å', U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥',
      U'₧', U'ƒ', U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼',
      U'¡', U'«', U'»', U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗',
      U'╝', U'╜', U'╛', U'┐', U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩',
      U'╦', U'╠', U'═', U'╬', U'╧', U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘',
      U'┌', U'█', U'▄', U'▌', U'▐', U'▀', U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ',
      U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩', U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈',
      U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U' '};
  if (byte < 32) return low[byte];
  if (byte == 127) return U'⌂';
  if (byte < 128) return byte;
  return high[byte - 128];
}

}  // namespace orv::kit
