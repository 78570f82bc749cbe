#include "kit/terminal_keys.h"

#include "kit/console.h"

namespace orv::kit {

namespace {

constexpr char32_t kEsc = 27;

// Control characters that mean more than themselves. Ctrl+C and Ctrl+Z arrive as
// characters because the terminal is in raw mode; the terminal layer acts on them.
struct ControlChar {
  char32_t ch;
  KeyEvent key;
  InputAction action;
};
constexpr ControlChar kControlChars[] = {
    {3, {}, InputAction::Interrupt},
    {26, {}, InputAction::Suspend},
    {10, {true, KeyEnter}, InputAction::None},
    {13, {true, KeyEnter}, InputAction::None},
    {8, {true, KeyBackspace}, InputAction::None},
    {127, {true, KeyBackspace}, InputAction::None},
};

// Alt+1 .. Alt+9 and Alt+0 stand for F1 .. F10.
std::uint8_t FunctionKeyOfDigit(char32_t digit) {
  return digit == U'0' ? Scan::F10 : static_cast<std::uint8_t>(Scan::F1 + (digit - U'1'));
}

bool IsDigit(char32_t ch) {
  return ch >= U'0' && ch <= U'9';
}

bool IsPrintable(char32_t ch) {
  return ch >= 0x20 && ch != 0x7F;
}

}  // namespace

std::uint8_t PcByteOfTyped(char32_t ch) {
  if (ch < 0x80) return static_cast<std::uint8_t>(ch);
  // 0xFF shows as a blank, which is not what anybody typed.
  for (int byte = 0x80; byte < 0xFF; ++byte)
    if (GlyphOfPcByte(static_cast<std::uint8_t>(byte)) == ch)
      return static_cast<std::uint8_t>(byte);
  return 0;
}

InputAction KeyDecoder::FeedChar(char32_t ch) {
  if (state_ == State::AfterEsc) {
    if (IsDigit(ch)) {
      keys_.push_back({false, FunctionKeyOfDigit(ch)});
      state_ = State::Normal;
      return InputAction::None;
    }
    // Esc [ and Esc O in one burst begin a key sequence the terminal entry did not know.
    if (ch == U'[' || ch == U'O') {
      state_ = ch == U'[' ? State::InCsi : State::InSs3;
      return InputAction::None;
    }
    // Esc with any other printable character is Alt and that key, which has no use.
    if (IsPrintable(ch)) {
      state_ = State::Normal;
      return InputAction::None;
    }
    // A control character (another Esc, Enter, Ctrl+C, ...) leaves the Esc standing.
    ResolveEsc();
  }
  if (state_ != State::Normal && Sequence(ch)) return InputAction::None;
  return Normal(ch);
}

// Skips one character of an unknown key sequence; false when the character cannot
// belong to one (it is then taken as typed).
bool KeyDecoder::Sequence(char32_t ch) {
  State was = state_;
  state_ = State::Normal;
  if (ch < 0x20 || ch > 0x7E) return false;
  // Parameter and intermediate bytes of a control sequence keep it going; any other
  // printable byte ends it, as does the one character after Esc O.
  if (was == State::InCsi && ch < 0x40) state_ = State::InCsi;
  return true;
}

InputAction KeyDecoder::Normal(char32_t ch) {
  if (ch == kEsc) {
    state_ = State::AfterEsc;
    return InputAction::None;
  }
  for (const ControlChar& control : kControlChars) {
    if (control.ch != ch) continue;
    if (control.action == InputAction::None) keys_.push_back(control.key);
    return control.action;
  }
  if (std::uint8_t byte = PcByteOfTyped(ch)) keys_.push_back({true, byte});
  return InputAction::None;
}

void KeyDecoder::FeedKey(KeyEvent key) {
  ResolveEsc();
  state_ = State::Normal;
  keys_.push_back(key);
}

void KeyDecoder::EndBurst() {
  ResolveEsc();
  state_ = State::Normal;
}

// An Esc whose burst brought nothing that makes it part of a key is the Esc key.
void KeyDecoder::ResolveEsc() {
  if (state_ != State::AfterEsc) return;
  keys_.push_back({true, KeyEsc});
  state_ = State::Normal;
}

bool KeyDecoder::DropKeysAfter(std::size_t kept) {
  if (keys_.size() <= kept) return false;
  keys_.resize(kept);
  return true;
}

KeyEvent KeyDecoder::PopKey() {
  KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace orv::kit
