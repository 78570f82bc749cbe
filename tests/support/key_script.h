// Test helpers that need only the kit: a temporary working directory, key scripts that
// read like a person at the keyboard, and looks at recorded frames.
#pragma once

#include <gtest/gtest.h>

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

// Text of a row of the main window interior (row r is screen row r + 1), from a
// column of the interior, for a length.
std::string MainText(const kit::Frame& f, int row, int col, int length);
int MainAttr(const kit::Frame& f, int row, int col);
bool Shows(const kit::Frame& f, const std::string& text);
// Expects the text at a place of the main window, every cell of it in one attribute.
void ExpectItem(const kit::Frame& f, int row, int col, const std::string& text, int attr);

}  // namespace orv::test
