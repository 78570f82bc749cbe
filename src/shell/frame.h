// The screen frame: the fourteen named windows, the header at the top of every full
// screen with the date and time, and the key legend at the foot of the entry screens.
#pragma once

#include <string>

#include "kit/window.h"

namespace orv {

extern kit::Window MainW, ErrorW, TinyW, TinyS, YearW, YearS, ReportW, ReportS, CtrlW, CtrlS, OpenW,
    OpenS, HelpW, HelpS;

// Makes the fourteen windows (none shown) with the palette's attributes.
void CreateWindows();
// Shows a window, or brings it to the top when it is already shown; its interior
// becomes current.
void OpenWindow(kit::Window& window);
// Removes the top window.
void RemoveWindow();

// The header's texts for the clock's time and today's date (the calendar's DateText).
std::string TimeText();
std::string DateText();
std::string TimeText(int hour, int minute);

void DrawHeader();
void DrawFooterKeys();

}  // namespace orv
