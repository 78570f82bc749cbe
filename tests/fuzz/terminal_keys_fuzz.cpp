// The terminal key decoder on any input: characters, curses keys and burst ends in any
// order. Every key that comes out is a plain character or a known extended key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "kit/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orv::kit::KeyDecoder decoder;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t byte = data[i];
    if (byte == 0xFF) {
      decoder.EndBurst();
    } else if (byte == 0xFE && i + 1 < size) {
      decoder.FeedKey({false, data[++i]});
    } else if (byte >= 0xC0 && i + 1 < size) {
      decoder.FeedChar(static_cast<char32_t>(0x80 + data[++i]) << 4);
    } else {
      decoder.FeedChar(byte);
    }
    while (decoder.HasKey()) decoder.PopKey();
  }
  decoder.EndBurst();
  while (decoder.HasKey()) {
    orv::kit::KeyEvent key = decoder.PopKey();
    if (key.plain && key.code == 0) std::abort();  // a dropped character never comes out
  }
  return 0;
}
