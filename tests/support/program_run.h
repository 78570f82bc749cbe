// Runs the whole program in-process on the headless backend: in a fresh temporary
// working directory, with scripted keys and a virtual clock. When the script runs out
// the run ends there, and the last frame is the screen the program was waiting on.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/console.h"
#include "kit/headless_backend.h"

namespace orv::test {

// A temporary directory that is the working directory for its lifetime.
class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// A script of keys: text is typed key by key; named keys in braces, e.g.
// "T100000{Tab}10{F10}" or "{Esc}". Names: Esc Enter Tab BS F1 F5 F10 Up Down Left Right
// Home End PgUp PgDn CtrlPgUp CtrlPgDn Ins Del ShiftTab.
std::vector<kit::KeyEvent> Keys(const std::string& script);

struct RunResult {
  int status = -1;
  bool exited = false;         // the program ended through Exit
  bool scriptRanOut = false;
  std::string failure;         // screen dump when the script ran out
};

class ProgramRun {
 public:
  ProgramRun() = default;
  // Keys are typed as the program asks for them.
  ProgramRun& Type(const std::string& script);
  // A key typed ahead (waiting before the program asks).
  ProgramRun& TypeAhead(const std::string& script);
  RunResult Run(const std::string& firstArgument = "", bool monochrome = false);

  kit::HeadlessBackend& Backend() { return backend_; }
  const kit::Frame& Last() const { return backend_.LastFrame(); }
  // The frame at the program's n-th key read (0-based).
  const kit::Frame& AtKey(std::size_t n) const { return backend_.FrameAtKey(n); }
  // The last frame whose screen shows a text.
  const kit::Frame* LastShowing(const std::string& text) const;
  const kit::Frame* FirstShowing(const std::string& text) const;

 private:
  kit::HeadlessBackend backend_;
};

// Text of a row of the main window interior (row r is screen row r + 1), from a
// column of the interior, for a length.
std::string MainText(const kit::Frame& f, int row, int col, int length);
int MainAttr(const kit::Frame& f, int row, int col);
bool Shows(const kit::Frame& f, const std::string& text);
// Expects the text at a place of the main window, every cell of it in one attribute.
void ExpectItem(const kit::Frame& f, int row, int col, const std::string& text, int attr);

// Whole-program tests: each test runs in a fresh working directory where the data files
// already exist, so a run beeps only for what its keys do.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Runs the program on a script that ends on the screen to look at.
  ProgramRun& Play(const std::string& keys);

  TempWorkDir dir;
  std::deque<ProgramRun> runs;
};

}  // namespace orv::test
