// Pop-ups: a window shown over its shadow and taken away with it. The shadow goes up
// first and comes down last, so it shows only as a dark band along the window's left
// and bottom edges, and no caller can leave one half of the pair on the screen.
#pragma once

#include "kit/window.h"

namespace orv {

struct Popup {
  kit::Window* window;
  kit::Window* shadow;  // null for a pop-up shown without one
};

extern const Popup TinyPopup, YearPopup, ReportPopup, CtrlPopup, OpenPopup;
// The help window is made with a shadow (HelpS) but always shown without it.
extern const Popup HelpPopup;

// Shows the shadow, then the window, whose interior becomes current.
void ShowPopup(const Popup& popup);
// Removes the window, then its shadow; the pop-up must be on top.
void RemovePopup(const Popup& popup);

}  // namespace orv
