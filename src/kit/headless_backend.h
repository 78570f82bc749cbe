// The backend of the tests: keys come from a script, time is virtual (a 1.5 s message
// costs nothing but advances the clock), beeps are counted, and every time the program
// waits, the screen is recorded as a frame that tests can look at.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "kit/backend.h"

namespace orv::kit {

// One screen as it was when the program waited.
struct Frame {
  long atMs = 0;
  std::string reason;              // "key", "delay" or "present"
  std::vector<std::string> text;   // 25 rows, UTF-8
  std::vector<std::string> attrs;  // 25 rows, two hex digits a cell
  int cursorRow = 0, cursorCol = 0;
  CursorShape cursorShape = CursorShape::Underline;

  // Text of a row (1-based) from a column, for a length.
  std::string Text(int row, int col = 1, int length = -1) const;
  // Attribute byte of a cell.
  int Attr(int row, int col) const;
  std::string Dump() const;
};

// Thrown when the program wants a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  explicit ScriptExhausted(const std::string& screen)
      : std::runtime_error("key script exhausted; screen was:\n" + screen) {}
};

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend();
  // Keys are typed when the program asks for one (after everything queued before).
  void Type(KeyEvent key);
  // A key that was typed ahead, at a virtual moment: KeyWaiting sees it from then on.
  void TypeAhead(KeyEvent key, long atMs = 0);
  // A key typed while the program works without waiting: KeyWaiting sees it from its
  // n-th call (counted from 1 over the whole run) on.
  void TypeAtPoll(KeyEvent key, long poll);
  void SetClock(ClockTime start) { start_ = start; }
  // Off: no frames are recorded, not even the last one (for fuzzing, where a run's
  // screens would cost more than the run).
  void KeepFrames(bool keep) { keepFrames_ = keep; }

  void Present(const ScreenState& screen) override;
  void Checkpoint() override { Record("present"); }
  KeyEvent WaitKey() override;
  bool KeyWaiting() override;
  void Delay(int milliseconds) override;
  void Tone(int hertz, int milliseconds) override;
  ClockTime Now() override;
  void WriteLine(std::string_view text) override { lines_.emplace_back(text); }
  void Stop() override { ++stops_; }
  bool IsHeadless() const override { return true; }

  long ElapsedMs() const { return nowMs_; }
  int Beeps() const { return beeps_; }
  int Stops() const { return stops_; }
  const std::vector<Frame>& Frames() const { return frames_; }
  const Frame& LastFrame() const;
  // Frames recorded while waiting for key number n (0-based) of the program's reads.
  const Frame& FrameAtKey(std::size_t n) const;
  const std::vector<std::string>& Lines() const { return lines_; }
  std::size_t KeysLeft() const { return keys_.size(); }

 private:
  struct Scripted {
    KeyEvent key;
    long atMs;  // < 0: typed when the program asks
    long atPoll = 0;
  };
  void Record(const char* reason);

  std::deque<Scripted> keys_;
  std::vector<Frame> frames_;
  std::vector<std::size_t> keyFrames_;
  std::vector<std::string> lines_;
  ScreenState last_{};
  ClockTime start_{1989, 3, 21, 13, 5, 0};
  long nowMs_ = 0;
  long polls_ = 0;
  int beeps_ = 0;
  int stops_ = 0;
  bool keepFrames_ = true;
};

inline KeyEvent Plain(char c) {
  return {true, static_cast<std::uint8_t>(c)};
}
inline KeyEvent Extended(std::uint8_t scan) {
  return {false, scan};
}

}  // namespace orv::kit
