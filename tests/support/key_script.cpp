/*
 * Turns key scripts into key events, reads recorded frames by main window position and gives a
 * test its own working directory. Keys expands a script into events that a test feeds to the
 * backend; the frames recorded afterwards are searched with Shows or compared cell by cell with
 * ExpectItem, which reads through MainText and MainAttr.
 */
#include "support/key_script.h"

#include <unistd.h>

#include <map>
#include <stdexcept>

#include "kit/screen.h"

namespace orv::test {

namespace fs = std::filesystem;

TempWorkDir::TempWorkDir() : previous_(fs::current_path()) {
  // mkdtemp overwrites the X's in place, so the pattern must be a writable string; afterwards it
  // holds the name of the directory created.
  std::string pattern = (fs::temp_directory_path() / "orv-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  fs::current_path(path_);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  // The old directory is restored before the removal, so the process is not left in a deleted one.
  // Both calls take an error code because a destructor must not throw.
  fs::current_path(previous_, ignored);
  fs::remove_all(path_, ignored);
}

std::vector<kit::KeyEvent> Keys(const std::string& script) {
  namespace S = kit::Scan;
  static const std::map<std::string, kit::KeyEvent> named = {
      {"Esc", kit::Plain(27)},
      {"Enter", kit::Plain(13)},
      {"Tab", kit::Plain(9)},
      {"BS", kit::Plain(8)},
      {"F1", kit::Extended(S::F1)},
      {"F5", kit::Extended(S::F5)},
      {"F10", kit::Extended(S::F10)},
      {"Up", kit::Extended(S::Up)},
      {"Down", kit::Extended(S::Down)},
      {"Left", kit::Extended(S::Left)},
      {"Right", kit::Extended(S::Right)},
      {"Home", kit::Extended(S::Home)},
      {"End", kit::Extended(S::End)},
      {"PgUp", kit::Extended(S::PgUp)},
      {"PgDn", kit::Extended(S::PgDn)},
      {"CtrlPgUp", kit::Extended(S::CtrlPgUp)},
      {"CtrlPgDn", kit::Extended(S::CtrlPgDn)},
      {"Ins", kit::Extended(S::Ins)},
      {"Del", kit::Extended(S::Del)},
      {"ShiftTab", kit::Extended(S::ShiftTab)},
  };
  std::vector<kit::KeyEvent> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '{') {
      std::size_t close = script.find('}', i);
      std::string name = script.substr(i + 1, close - i - 1);
      auto it = named.find(name);
      if (it == named.end()) throw std::invalid_argument("unknown key name: " + name);
      keys.push_back(it->second);
      // Continues at the closing brace, which the loop's increment then skips: "{Tab}1" gives the
      // Tab event, then '1'.
      i = close;
    } else {
      keys.push_back(kit::Plain(script[i]));
    }
  }
  return keys;
}

std::string MainText(const kit::Frame& f, int row, int col, int length) {
  return f.Text(row + 1, col + 1, length);
}

int MainAttr(const kit::Frame& f, int row, int col) {
  return f.Attr(row + 1, col + 1);
}

bool Shows(const kit::Frame& f, const std::string& text) {
  for (const std::string& row : f.text)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

void ExpectItem(const kit::Frame& f, int row, int col, const std::string& text, int attr) {
  SCOPED_TRACE("row " + std::to_string(row) + " col " + std::to_string(col) + ": " + text);
  // Counts decoded characters, not bytes, since a character outside ASCII takes several bytes in
  // UTF-8 but is compared as one cell.
  int length = static_cast<int>(kit::DecodeUtf8(text).size());
  EXPECT_EQ(MainText(f, row, col, length), text);
  for (int i = 0; i < length; ++i) EXPECT_EQ(MainAttr(f, row, col + i), attr) << "cell " << i;
}

}  // namespace orv::test
