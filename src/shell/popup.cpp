/*
 * Pairs the frame's windows into pop-ups and stacks each pair through OpenWindow and RemoveWindow.
 */
#include "shell/popup.h"

#include <cassert>

#include "shell/frame.h"

namespace orv {

const Popup TinyPopup{&TinyW, &TinyS};
const Popup YearPopup{&YearW, &YearS};
const Popup ReportPopup{&ReportW, &ReportS};
const Popup CtrlPopup{&CtrlW, &CtrlS};
const Popup OpenPopup{&OpenW, &OpenS};
const Popup HelpPopup{&HelpW, nullptr};

void ShowPopup(const Popup& popup) {
  if (popup.shadow != nullptr) OpenWindow(*popup.shadow);
  OpenWindow(*popup.window);
}

// RemoveWindow takes whatever is on top, so the asserts check the order before each removal in
// debug builds.
void RemovePopup(const Popup& popup) {
  assert(kit::TopWindow() == popup.window);
  RemoveWindow();
  if (popup.shadow == nullptr) return;
  assert(kit::TopWindow() == popup.shadow);
  RemoveWindow();
}

}  // namespace orv
