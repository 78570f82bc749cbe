/*
 * Shows one line at a time in ErrorW, either a catalogue message by number or a free text fitted
 * to the window first. Both put the window up and write into it; the timed forms then wait 1.5
 * seconds and take it down, while PostMessage and the file notice present the screen and leave
 * their window to the caller.
 */
#include "shell/messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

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
  // Centred by its length in bytes: 40 bytes start at column 20.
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

namespace {
// The longest word of `text` that holds a slash: where a path is.
std::pair<std::size_t, std::size_t> LongestPath(const std::string& text) {
  std::pair<std::size_t, std::size_t> best{0, 0};
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find(' ', start), text.size());
    std::string_view word(text.data() + start, end - start);
    // Strictly longer, so of two equally long paths the first is kept; without a slash the result
    // stays {0, 0}.
    if (word.find('/') != std::string_view::npos && word.size() > best.second)
      best = {start, word.size()};
    start = end + 1;
  }
  return best;
}

bool ContinuesCharacter(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

std::string FitMessageText(std::string text) {
  const std::string ellipsis = "...";
  if (text.size() > MessageWidth) {
    auto [start, length] = LongestPath(text);
    // The ellipsis needs room too: a text of 80 bytes loses 80 - 74 + 3 = 9 from its path and
    // gains 3, which makes 74.
    std::size_t excess = text.size() - MessageWidth + ellipsis.size();
    // A path no longer than the excess would vanish whole, so it is left to the plain cut below.
    if (length > excess) {
      std::size_t cut = start + excess;
      while (cut < start + length && ContinuesCharacter(text[cut])) ++cut;
      text.replace(start, cut - start, ellipsis);
    }
  }
  if (text.size() > MessageWidth) {
    // Steps back to the start of a character, so that no UTF-8 sequence is split.
    std::size_t cut = MessageWidth;
    while (cut > 0 && ContinuesCharacter(text[cut])) --cut;
    text.resize(cut);
  }
  return text;
}

namespace {
void ShowTextLine(const std::string& text, bool beep) {
  const std::string line = FitMessageText(text);
  if (beep) Beep();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  OpenWindow(ErrorW);
  kit::WriteAt(1, (80 - static_cast<int>(line.size())) / 2, line, ColMessage);
  kit::Delay(1500);
  RemoveWindow();
}
}  // namespace

void ShowTextMessage(const std::string& text) {
  ShowTextLine(text, true);
}

void ShowTextNotice(const std::string& text) {
  ShowTextLine(text, false);
}

void ShowFileCreationNotice(const std::string& name) {
  Beep();
  kit::SetCursorShape(kit::CursorShape::Hidden);
  ShowPopup(OpenPopup);
  kit::WriteAt(2, 4, name, ColMessage);
  kit::WriteAt(2, 17, "not found", ColNotice);
  kit::WriteAt(4, 8, "Please wait ....", ColNotice);
  kit::WriteAt(6, 3, "File is now being created!", ColNotice);
  // Puts the notice on the screen before the caller starts its work.
  kit::Present();
}

}  // namespace orv
