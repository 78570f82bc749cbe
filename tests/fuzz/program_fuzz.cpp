// The whole program on the headless backend, driven by any key stream, with its data
// files (payment files too) in a memory volume and reports going to a memory printer: it never
// crashes, never stops on a file error, ends with status 0 when it reaches Exit, and leaves the
// schedule store at least its created size. A run ends when the keys run out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/headless_backend.h"
#include "kit/record_file.h"
#include "print/printer_channel.h"
#include "print/printer_codes.h"
#include "program/program.h"

namespace {

using orv::kit::KeyEvent;
namespace Scan = orv::kit::Scan;

// The keys a byte outside the printable characters stands for.
constexpr KeyEvent SpecialKeys[] = {
    {true, orv::kit::KeyEnter},
    {true, orv::kit::KeyEsc},
    {true, orv::kit::KeyTab},
    {true, orv::kit::KeyBackspace},
    {false, Scan::F1},
    {false, Scan::F5},
    {false, Scan::F10},
    {false, Scan::Up},
    {false, Scan::Down},
    {false, Scan::Left},
    {false, Scan::Right},
    {false, Scan::Home},
    {false, Scan::End},
    {false, Scan::PgUp},
    {false, Scan::PgDn},
    {false, Scan::CtrlPgUp},
    {false, Scan::CtrlPgDn},
    {false, Scan::Ins},
    {false, Scan::Del},
    {false, Scan::ShiftTab},
    {false, Scan::F2},
    {true, 0x84},
    {true, 0x00},
};

KeyEvent KeyOfByte(std::uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7F) return {true, byte};
  return SpecialKeys[byte % std::size(SpecialKeys)];
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The shipped help file, read once.
const std::vector<std::uint8_t>& ShippedHelp() {
  static const std::vector<std::uint8_t> help = FileBytes(ORV_BUILD_DATA_DIR "/MORTHELP.FIL");
  return help;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orv;
  static kit::MemoryVolume volume;
  if (size == 0) return 0;
  // The first byte: which data files are there before the run.
  volume.files.clear();
  if (data[0] & 1) volume.files["MORTHELP.FIL"] = ShippedHelp();
  if (data[0] & 2) volume.files["AMORTMST.FIL"].assign(71604, 0);
  if (data[0] & 4) {
    const PrinterCodeRecord codes = DefaultPrinterCodeRecord();
    volume.files["AMORTPRT.DRV"].assign(codes.begin(), codes.end());
  }
  kit::UseMemoryVolume(&volume);
  kit::ThrowOnFatalFileError(true);

  kit::HeadlessBackend backend;
  backend.KeepFrames(false);
  for (std::size_t i = 1; i < size; ++i) backend.Type(KeyOfByte(data[i]));
  MemoryPrinter printer;
  ProgramOptions options;
  options.backend = &backend;
  options.printerDestination = &printer;
  options.monochrome = (data[0] & 8) != 0;
  try {
    if (RunProgram(options) != 0) std::abort();
  } catch (const kit::ScriptExhausted&) {
    // The keys ran out on some screen.
  } catch (const kit::FatalFileStop&) {
    std::abort();  // with files in memory nothing may fail
  }
  kit::StopConsole();
  if (volume.files["AMORTMST.FIL"].size() < 71604) std::abort();
  return 0;
}
