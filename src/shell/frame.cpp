/*
 * Builds the program's windows from one table and draws the header and the key legend into the
 * current window. CreateWindows has to run after the palette is settled and before a window is
 * opened, because it reads each attribute through its address at that moment. OpenWindow and
 * RemoveWindow work on the stack the window kit keeps, so a removal takes whichever window is
 * topmost. DrawHeader reads the clock anew on each call.
 */
#include "shell/frame.h"

#include <cstdio>

#include "kit/console.h"
#include "loan/calendar.h"
#include "orvantis_version.h"
#include "shell/palette.h"

namespace orv {

kit::Window MainW, ErrorW, TinyW, TinyS, YearW, YearS, ReportW, ReportS, CtrlW, CtrlS, OpenW, OpenS,
    HelpW, HelpS;

namespace {
// The attribute is held by address because SetPalette may change its value after this table is
// initialised.
struct WindowSpec {
  kit::Window* window;
  kit::Rect frame;  // left, top, right, bottom
  const std::uint8_t* attr;
  bool keepContents;
};

// A shadow starts two columns left of its window and one row below it: YearW at 22, 9 has YearS at
// 20, 10.
const WindowSpec WindowTable[] = {
    {&MainW, {1, 1, 80, 25}, &ColText, true},
    {&ErrorW, {2, 22, 79, 24}, &ColMessage, false},
    {&TinyW, {19, 9, 60, 16}, &ColPopup, true},
    {&TinyS, {17, 10, 59, 17}, &ColShadow, false},
    {&YearW, {22, 9, 59, 17}, &ColPopup, true},
    {&YearS, {20, 10, 57, 18}, &ColShadow, false},
    {&ReportW, {18, 7, 63, 21}, &ColPopup, true},
    {&ReportS, {16, 8, 61, 22}, &ColShadow, false},
    {&CtrlW, {13, 6, 68, 20}, &ColPopup, true},
    {&CtrlS, {11, 7, 66, 21}, &ColShadow, false},
    {&OpenW, {25, 8, 56, 16}, &ColMessage, false},
    {&OpenS, {23, 9, 54, 17}, &ColShadow, false},
    {&HelpW, {18, 7, 63, 21}, &ColHelpWindow, false},
    {&HelpS, {16, 8, 61, 22}, &ColShadow, false},
};

std::string Format(const char* pattern, int a, int b, const char* c) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}
}  // namespace

void CreateWindows() {
  kit::ResetWindowStack();
  for (const WindowSpec& spec : WindowTable)
    *spec.window = kit::MakeWindow(spec.frame, *spec.attr, spec.keepContents);
}

void OpenWindow(kit::Window& window) {
  if (kit::IsShown(window))
    kit::BringToTop(window);
  else
    kit::ShowWindow(window);
}

void RemoveWindow() {
  kit::RemoveTopWindow();
}

// Hours above 12 drop by 12: 13:05 gives " 1:05 pm", padded so that the text stays eight
// characters wide.
std::string TimeText(int hour, int minute) {
  int shown = hour > 12 ? hour - 12 : hour;
  const char* suffix = hour >= 12 ? "pm" : "am";
  return Format("%2d:%02d %s", shown, minute, suffix);
}

std::string TimeText() {
  kit::ClockTime now = kit::Now();
  return TimeText(now.hour, now.minute);
}

std::string DateText() {
  // One reading supplies all three parts, so the date cannot mix two days around midnight.
  kit::ClockTime now = kit::Now();
  return DateText(now.year, now.month, now.day);
}

namespace {
// The colour look of the header box: blank rows round the name on magenta, with a
// shadow to the left and below.
void DrawShadowedHeaderBox(const std::string& version) {
  kit::WriteAt(1, 31, std::string(18, ' '), ColHeaderBox);
  // Twelve characters, the version and two blanks: a four-character version fills the 18 columns
  // of the box.
  kit::WriteAt(2, 31, "  ORVANTIS  " + version + "  ", ColHeaderText);
  kit::WriteAt(3, 31, std::string(18, ' '), ColHeaderBox);
  kit::WriteAt(1, 30, "▄", ColHeaderShadow);
  kit::WriteAt(2, 30, "█", ColHeaderShadow);
  kit::WriteAt(3, 30, "█", ColHeaderShadow);
  std::string shadow;
  for (int i = 0; i < 18; ++i) shadow += "▀";
  kit::WriteAt(4, 30, shadow, ColHeaderShadow);
}

// The monochrome look: a framed box and no shadow.
void DrawFramedHeaderBox(const std::string& version) {
  kit::WriteAt(1, 31, "╒════════════════╕", ColHeaderFrame);
  kit::WriteAt(2, 31, "│ ORVANTIS  " + version + " │", ColHeaderFrame);
  kit::WriteAt(3, 31, "╘════════════════╛", ColHeaderFrame);
}
}  // namespace

void DrawHeader() {
  kit::WriteAt(2, 3, DateText(), ColText);
  kit::WriteAt(2, 68, TimeText(), ColText);
  ByPalette(DrawShadowedHeaderBox, DrawFramedHeaderBox)(VersionNumber);
}

void DrawFooterKeys() {
  // The boxes go first; the key names are then written over the blanks inside them.
  kit::WriteAt(21, 26, "╓───┐ ALL          ╓───┐ Return", ColLabel);
  kit::WriteAt(22, 26, "║   │ Items        ║   │ to the", ColLabel);
  kit::WriteAt(23, 26, "╚═══╛ Entered      ╚═══╛ Menu", ColLabel);
  kit::WriteAt(22, 27, "F10", ColText);
  kit::WriteAt(22, 46, "Esc", ColText);
}

}  // namespace orv
