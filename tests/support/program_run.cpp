/*
 * Queues scripted keys into a headless backend, runs the program on it and turns each expected
 * ending into a RunResult. Tests then search the recorded frames for a text. The fixture makes one
 * run beforehand and keeps its later runs, while the golden helper compares report bytes with
 * stored ones.
 */
#include "support/program_run.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/record_file.h"
#include "program/program.h"

namespace orv::test {

ProgramRun& ProgramRun::Type(const std::string& script) {
  for (kit::KeyEvent key : Keys(script)) backend_.Type(key);
  return *this;
}

ProgramRun& ProgramRun::TypeAhead(const std::string& script) {
  for (kit::KeyEvent key : Keys(script)) backend_.TypeAhead(key, 0);
  return *this;
}

ProgramRun& ProgramRun::PrintTo(PrinterDestination& destination) {
  // Only the address is kept, so the destination must outlive Run.
  printer_ = &destination;
  return *this;
}

RunResult ProgramRun::Run(const std::string& firstArgument, bool monochrome) {
  ProgramOptions options;
  options.backend = &backend_;
  options.firstArgument = firstArgument;
  options.monochrome = monochrome;
  options.printerDestination = printer_;
  options.helpFileFallbacks = {std::string(ORV_BUILD_DATA_DIR) + "/MORTHELP.FIL"};
  RunResult result;
  kit::ThrowOnFatalFileError(true);
  try {
    result.status = RunProgram(options);
    result.exited = true;
  } catch (const kit::FatalFileStop& e) {
    // exited stays false, which tells this status from one RunProgram returned.
    result.status = e.status;
    result.fatalLine = e.what();
  } catch (const kit::ScriptExhausted& e) {
    result.scriptRanOut = true;
    result.failure = e.what();
  }
  kit::ThrowOnFatalFileError(false);
  return result;
}

const kit::Frame* ProgramRun::LastShowing(const std::string& text) const {
  const auto& frames = backend_.Frames();
  // Searching from the newest frame finds the latest match; null means no frame shows the text.
  for (auto it = frames.rbegin(); it != frames.rend(); ++it)
    if (Shows(*it, text)) return &*it;
  return nullptr;
}

const kit::Frame* ProgramRun::FirstShowing(const std::string& text) const {
  for (const kit::Frame& f : backend_.Frames())
    if (Shows(f, text)) return &f;
  return nullptr;
}

void ProgramTest::SetUp() {
  ProgramRun first;
  first.Type("E");
  ASSERT_TRUE(first.Run().exited);
}

ProgramRun& ProgramTest::Play(const std::string& keys) {
  // A deque keeps references to earlier runs valid as it grows, so a test can hold several.
  ProgramRun& run = runs.emplace_back();
  return Start(run, keys);
}

ProgramRun& ProgramTest::Play(const std::string& keys, PrinterDestination& printer) {
  ProgramRun& run = runs.emplace_back();
  run.PrintTo(printer);
  return Start(run, keys);
}

ProgramRun& ProgramTest::Start(ProgramRun& run, const std::string& keys) {
  run.Type(keys);
  RunResult r = run.Run();
  // The keys must leave the program waiting for input; a script that ends it fails here, yet the
  // run is still returned.
  EXPECT_TRUE(r.scriptRanOut) << keys;
  return run;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Golden(const std::string& name, const std::string& actual) {
  std::string path = std::string(ORV_SOURCE_DIR) + "/tests/program/golden/" + name;
  const char* update = std::getenv("ORV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1")
    std::ofstream(path, std::ios::binary) << actual;
  return ReadFile(path);
}

}  // namespace orv::test
