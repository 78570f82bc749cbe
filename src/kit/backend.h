// What presents the cell buffer and delivers keys, time and sound. Two implementations:
// the terminal backend (ncursesw) and the headless backend used by the tests.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/screen.h"

namespace orv::kit {

// A key as the program sees it: an ordinary character, or an extended key given by its
// PC scan code.
struct KeyEvent {
  bool plain = true;
  std::uint8_t code = 0;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The calendar date and time of day.
struct ClockTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;
  // Enter and leave full-screen mode. Stop must be idempotent.
  virtual void Start() {}
  virtual void Stop() {}
  // Shows the cells and the cursor. Called before every wait.
  virtual void Present(const ScreenState& screen) = 0;
  // Marks a moment worth keeping (the headless backend records the screen).
  virtual void Checkpoint() {}
  // Blocks until a key arrives.
  virtual KeyEvent WaitKey() = 0;
  virtual bool KeyWaiting() = 0;
  virtual void Delay(int milliseconds) = 0;
  // A tone of a frequency for a time, then silence.
  virtual void Tone(int hertz, int milliseconds) = 0;
  virtual ClockTime Now() = 0;
  // Plain text written after Stop (the closing lines), like a teletype.
  virtual void WriteLine(std::string_view text) = 0;
  virtual bool IsHeadless() const { return false; }
  // False on a display that shows no colours (the monochrome palette is then used).
  virtual bool HasColour() const { return true; }
};

}  // namespace orv::kit
