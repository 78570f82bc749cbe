// The terminal key decoder: turns what the terminal delivers (characters, and keys that
// curses has already recognised) into the program's keys. It knows nothing of curses and
// nothing of time: the caller says when a burst of input has ended, so a test can feed it
// input and look at the keys that come out.
//
// Esc rules, for what arrives in one burst with an Esc (terminals send Alt+key that way):
// Esc and a digit 1..9, 0 is F1..F10; Esc [ or Esc O starts a key sequence the terminal
// entry did not know, skipped whole; Esc and another printable character is an Alt key
// of no use, dropped; Esc and a control character (Esc, Enter, Ctrl+C, ...) is the Esc
// key followed by that character; an Esc that ends its burst is the Esc key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "kit/backend.h"

namespace orv::kit {

// What the terminal layer must do for a character beyond queueing keys.
enum class InputAction : std::uint8_t { None, Interrupt, Suspend };

class KeyDecoder {
 public:
  // A character as the terminal delivered it (a Unicode code point).
  InputAction FeedChar(char32_t ch);
  // A key the terminal layer identified itself (a function or cursor key, Enter, ...).
  void FeedKey(KeyEvent key);
  // Nothing more arrived in this burst: an Esc still waiting stands alone.
  void EndBurst();

  bool HasKey() const { return !keys_.empty(); }
  KeyEvent PopKey();
  std::size_t KeyCount() const { return keys_.size(); }
  // Forgets the keys queued after the first `kept`; true if there were any.
  bool DropKeysAfter(std::size_t kept);

 private:
  // After an Esc: waiting for the rest of its burst, or skipping an unknown sequence.
  enum class State : std::uint8_t { Normal, AfterEsc, InCsi, InSs3 };
  InputAction Normal(char32_t ch);
  bool Sequence(char32_t ch);
  void ResolveEsc();

  std::deque<KeyEvent> keys_;
  State state_ = State::Normal;
};

// The PC character of a typed character: ASCII passes, a character of the upper half of
// the PC set gives its byte, anything else gives 0 (dropped).
std::uint8_t PcByteOfTyped(char32_t ch);

}  // namespace orv::kit
