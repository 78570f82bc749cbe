// Any bytes as MORTHELP.FIL: every topic either comes whole from the file, when it holds
// the topic's ten records, or is passed over; a line is at most 40 characters of screen
// text; nothing ends the program.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "forms/help.h"
#include "kit/record_file.h"

namespace {

// The number of characters of a UTF-8 text.
std::size_t Characters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  static kit::MemoryVolume volume;
  kit::UseMemoryVolume(&volume);
  volume.files.clear();
  volume.files["MORTHELP.FIL"].assign(data, data + size);
  auto file = kit::TryOpenRecordFile("MORTHELP.FIL", 41);
  if (file == nullptr) std::abort();
  for (int topic = 1; topic <= 21; ++topic) {
    const auto lines = ReadHelpTopic(*file, topic);
    if (lines.has_value() != (size >= static_cast<std::size_t>(410 * topic))) std::abort();
    if (!lines) continue;
    for (const std::string& line : *lines)
      if (Characters(line) > 40) std::abort();
  }
  return 0;
}
