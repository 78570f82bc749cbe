// The terminal key decoder: characters and recognised keys in, PC keys out, with bursts
// marked by the caller.
#include "kit/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/headless_backend.h"

namespace orv::kit {
namespace {

// One burst of input: characters, with -1 standing for the end of the burst.
using Input = std::vector<int>;
// Input holds ints rather than characters so that -1 can mark a burst end; 0 would not do, as NUL
// is itself an input under test.
constexpr int End = -1;

// Keys are taken out only after the whole input is fed, so the decoder has to queue them in order
// across bursts. Each case ends with End, because a trailing Esc stays undecided until its burst
// is over.
std::vector<KeyEvent> Decode(const Input& input) {
  KeyDecoder decoder;
  for (int item : input) {
    if (item == End)
      decoder.EndBurst();
    else
      decoder.FeedChar(static_cast<char32_t>(item));
  }
  std::vector<KeyEvent> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  return keys;
}

// Keys are compared as text so that a failure prints them readably: Plain(27) followed by
// Plain('1') becomes "p27 p49 ", and an extended key starts with x.
std::string Show(const std::vector<KeyEvent>& keys) {
  std::string out;
  for (KeyEvent key : keys) {
    out += key.plain ? 'p' : 'x';
    out += std::to_string(key.code);
    out += ' ';
  }
  return out;
}

struct Case {
  const char* name;
  Input input;
  std::vector<KeyEvent> keys;
};

TEST(KeyDecoder, TranslatesBursts) {
  // What follows an Esc in the same burst decides its meaning. In Esc Esc 2 the second Esc
  // releases the first as a plain 27 and then pairs with the 2 to make F2. A control character
  // inside a sequence drops the sequence but is still delivered itself.
  const Case cases[] = {
      {"lone Esc", {27, End}, {Plain(27)}},
      {"Esc 1 is F1", {27, '1', End}, {Extended(Scan::F1)}},
      {"Esc 5 is F5", {27, '5', End}, {Extended(Scan::F5)}},
      {"Esc 9 is F9", {27, '9', End}, {Extended(Scan::F9)}},
      {"Esc 0 is F10", {27, '0', End}, {Extended(Scan::F10)}},
      {"Esc, then 1 in a later burst", {27, End, '1', End}, {Plain(27), Plain('1')}},
      {"Esc Esc", {27, 27, End}, {Plain(27), Plain(27)}},
      {"Esc Esc 2", {27, 27, '2', End}, {Plain(27), Extended(Scan::F2)}},
      {"Alt+letter is dropped", {27, 'x', 'y', End}, {Plain('y')}},
      {"Esc Enter", {27, 13, End}, {Plain(27), Plain(13)}},
      {"unknown CSI sequence skipped", {27, '[', '2', '5', ';', '2', '~', 'a', End}, {Plain('a')}},
      {"unknown SS3 sequence skipped", {27, 'O', 'X', 'b', End}, {Plain('b')}},
      {"sequence cut by the burst end", {27, '[', '1', End, 'c', End}, {Plain('c')}},
      {"sequence broken by a control", {27, '[', '1', 13, End}, {Plain(13)}},
      {"Enter as CR and LF", {13, 10, End}, {Plain(13), Plain(13)}},
      {"Backspace as DEL and BS", {127, 8, End}, {Plain(8), Plain(8)}},
      {"Tab and ASCII pass",
       {9, 'H', '~', ' ', End},
       {Plain(9), Plain('H'), Plain('~'), Plain(' ')}},
      {"NUL dropped", {0, 'a', End}, {Plain('a')}},
      {"PC characters", {U'é', U'½', U'Ñ', End}, {Plain('\x82'), Plain('\xAB'), Plain('\xA5')}},
      {"characters not in the PC set dropped", {U'€', U'ł', 0x1F600, 'z', End}, {Plain('z')}},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(Decode(c.input)), Show(c.keys)) << c.name;
}

TEST(KeyDecoder, RecognisedKeysEndAPendingEsc) {
  KeyDecoder decoder;
  decoder.FeedChar(27);
  // The arrow key must push the waiting Esc out ahead of itself, so the order typed is kept and
  // the Esc can no longer turn the 1 into F1.
  decoder.FeedKey(Extended(Scan::Up));
  decoder.FeedChar('1');  // a digit after a key is only a digit
  decoder.EndBurst();
  std::vector<KeyEvent> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  EXPECT_EQ(Show(keys), Show({Plain(27), Extended(Scan::Up), Plain('1')}));
}

// Interrupt and suspend reach the caller as return values and never enter the key queue, whereas
// an ordinary character returns None and is queued.
TEST(KeyDecoder, ReportsInterruptAndSuspendWithoutKeys) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.FeedChar(3), InputAction::Interrupt);
  EXPECT_EQ(decoder.FeedChar(26), InputAction::Suspend);
  EXPECT_EQ(decoder.FeedChar('a'), InputAction::None);
  // Ctrl+C still counts right after an Esc, which then stands alone.
  EXPECT_EQ(decoder.FeedChar(27), InputAction::None);
  EXPECT_EQ(decoder.FeedChar(3), InputAction::Interrupt);
  decoder.EndBurst();
  std::vector<KeyEvent> keys;
  while (decoder.HasKey()) keys.push_back(decoder.PopKey());
  EXPECT_EQ(Show(keys), Show({Plain('a'), Plain(27)}));
}

TEST(PcByteOfTyped, CoversTheUpperHalfExceptTheBlank) {
  // The round trip also shows that no two of these bytes share a glyph. It stops at 0xFE because
  // 0xFF is the no-break space, for which 0, meaning no key, is expected below.
  for (int byte = 0x80; byte < 0xFF; ++byte) {
    char32_t glyph = GlyphOfPcByte(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(PcByteOfTyped(glyph), byte) << "byte " << byte;
  }
  EXPECT_EQ(PcByteOfTyped(U'\u00A0'), 0);
  EXPECT_EQ(PcByteOfTyped(U' '), ' ');
}

}  // namespace
}  // namespace orv::kit
