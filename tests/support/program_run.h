// Runs the whole program in-process on the headless backend: in a fresh temporary
// working directory, with scripted keys and a virtual clock. When the script runs out
// the run ends there, and the last frame is the screen the program was waiting on.
#pragma once

#include <deque>
#include <string>

#include "print/printer_channel.h"
#include "support/key_script.h"

namespace orv::test {

struct RunResult {
  int status = -1;
  bool exited = false;  // the program ended through Exit
  bool scriptRanOut = false;
  std::string failure;    // screen dump when the script ran out
  std::string fatalLine;  // the line of a fatal file error that ended the run
};

class ProgramRun {
 public:
  ProgramRun() = default;
  // Keys are typed as the program asks for them.
  ProgramRun& Type(const std::string& script);
  // A key typed ahead (waiting before the program asks).
  ProgramRun& TypeAhead(const std::string& script);
  RunResult Run(const std::string& firstArgument = "", bool monochrome = false);
  // Reports go to this destination instead of the one the run would choose.
  ProgramRun& PrintTo(PrinterDestination& destination);

  kit::HeadlessBackend& Backend() { return backend_; }
  const kit::Frame& Last() const { return backend_.LastFrame(); }
  // The frame at the program's n-th key read (0-based).
  const kit::Frame& AtKey(std::size_t n) const { return backend_.FrameAtKey(n); }
  // The last frame whose screen shows a text.
  const kit::Frame* LastShowing(const std::string& text) const;
  const kit::Frame* FirstShowing(const std::string& text) const;

 private:
  kit::HeadlessBackend backend_;
  PrinterDestination* printer_ = nullptr;
};

// Whole-program tests: each test runs in a fresh working directory where the data files
// already exist, so a run beeps only for what its keys do.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs the program on a script that ends on the screen to look at.
  ProgramRun& Play(const std::string& keys);
  // The same, with reports going to `printer`.
  ProgramRun& Play(const std::string& keys, PrinterDestination& printer);

  TempWorkDir dir;
  std::deque<ProgramRun> runs;

 private:
  ProgramRun& Start(ProgramRun& run, const std::string& keys);
};

// The whole of a file's bytes ("" when it cannot be read).
std::string ReadFile(const std::string& name);
// The bytes of a checked report, kept in tests/program/golden/; ORV_UPDATE_GOLDEN=1
// writes them anew from the run (to be read through before committing).
std::string Golden(const std::string& name, const std::string& actual);

}  // namespace orv::test
