#include "shell/messages.h"

#include "kit/console.h"
#include "shell/frame.h"
#include "shell/palette.h"
#include "shell/popup.h"

namespace orv {

void Beep() {
  kit::Tone(100, 100);
}

void WriteMessageLine(int n) {
  const std::string text(MessageText(n));
  kit::WriteAt(1, (80 - static_cast<int>(text.size())) / 2, text, ColMessage);
}

namespace {
void OpenMessage(int n) {
  Beep();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  OpenWindow(ErrorW);
  WriteMessageLine(n);
}
}  // namespace

void PostMessage(int n) {
  OpenMessage(n);
  kit::Present();  // the work it announces may take a while before the next wait
}

void ShowMessage(int n) {
  OpenMessage(n);
  kit::Delay(1500);
  RemoveWindow();
  kit::SetCursorShape(kit::CursorShape::Underline);
}

void ShowFileCreationNotice(const std::string& name) {
  Beep();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  ShowPopup(OpenPopup);
  kit::WriteAt(2, 4, name, ColMessage);
  kit::WriteAt(2, 17, "not found", ColNotice);
  kit::WriteAt(4, 8, "Please wait ....", ColNotice);
  kit::WriteAt(6, 3, "File is now being created!", ColNotice);
  kit::Present();
}

}  // namespace orv
