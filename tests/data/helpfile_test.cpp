// Checks the help file the build generates and the generator's refusal of faulty sources.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace orv {
namespace {

namespace fs = std::filesystem;

// One length byte and 40 characters. With 21 topics of ten records each, the whole file is 210 *
// 41 = 8610 bytes.
constexpr std::size_t kRecordSize = 41;
constexpr std::size_t kRecords = 210;

#ifdef ORV_HELPGEN
const char* const kHelpgen = ORV_HELPGEN;
#else
const char* const kHelpgen = ORV_BUILD_DATA_DIR "/orv-helpgen";
#endif

// A file that cannot be opened reads as an empty string, so callers notice it by size or content
// and not by an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text of record r of a help file: its length byte, then that many characters.
std::string RecordText(const std::string& file, std::size_t r) {
  // Record 24, for example, starts at byte 984. The length goes through unsigned char because a
  // plain char may be signed, and a byte above 127 would then turn into a huge count. The padding
  // after the text is left out of the result.
  std::size_t at = r * kRecordSize;
  auto length = static_cast<unsigned char>(file.at(at));
  return file.substr(at + 1, length);
}

class HelpFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bytes_ = ReadFile(fs::path(ORV_BUILD_DATA_DIR) / "MORTHELP.FIL");
    // A fatal failure in SetUp keeps the test body from running, so the tests may index any of the
    // 210 records without checking the size again.
    ASSERT_EQ(bytes_.size(), kRecords * kRecordSize) << "MORTHELP.FIL missing or of wrong size";
  }
  std::string bytes_;
};

TEST_F(HelpFileTest, EveryRecordIsAPlainLineOfAtMostFortyCharacters) {
  for (std::size_t r = 0; r < kRecords; ++r) {
    auto length = static_cast<unsigned char>(bytes_[r * kRecordSize]);
    // This comes before the text is read, since a longer length would make RecordText run on into
    // the next record.
    ASSERT_LE(length, 40) << "record " << r;
    for (char c : RecordText(bytes_, r)) {
      // Bytes from 0x80 up fail whether char is signed or not: they are either negative, so below
      // 0x20, or above 0x7E.
      ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "record " << r << " holds byte " << int(c);
    }
  }
}

TEST_F(HelpFileTest, EveryTopicHasATitle) {
  for (std::size_t topic = 1; topic <= 21; ++topic) {
    // Topics count from 1 and records from 0, so topic 1 has its title at record 0 and topic 21 at
    // record 200.
    std::string title = RecordText(bytes_, 10 * (topic - 1));
    EXPECT_NE(title.find_first_not_of(' '), std::string::npos) << "topic " << topic;
  }
}

// The forms name topics by number, so each must sit at its own ten records.
TEST_F(HelpFileTest, TopicsSitAtTheirRecords) {
  struct Case {
    std::size_t first_record;
    const char* title;
  };
  for (const Case& c : {Case{0, "LOAN AMOUNT"}, Case{30, "PAYMENTS PER YEAR"},
                        Case{40, "FIRST PAYMENT DATE"}, Case{200, "DECREMENT LENGTH"}}) {
    EXPECT_EQ(RecordText(bytes_, c.first_record), c.title) << "record " << c.first_record;
  }
}

// The first payment date's help must explain how two-digit years are read.
TEST_F(HelpFileTest, FirstPaymentDateExplainsTheCenturyWindow) {
  std::string text;
  // Records 41 to 49 are the nine lines under the title at record 40. The added blank keeps words
  // of neighbouring lines apart, but a year range split over two lines would not be found.
  for (std::size_t r = 41; r < 50; ++r) text += RecordText(bytes_, r) + " ";
  EXPECT_NE(text.find("1950-1999"), std::string::npos) << text;
  EXPECT_NE(text.find("2000-2049"), std::string::npos) << text;
}

// A source of 21 topics that the generator accepts; cases change one part of it.
struct Source {
  // Block i is made of numbers[i] and text[i]. A change that removes or moves a block must do the
  // same to both lists, or the topics after it get the wrong text.
  std::vector<int> numbers;                    // topic number of each block
  std::vector<std::vector<std::string>> text;  // title, then nine lines

  Source() {
    for (int t = 1; t <= 21; ++t) {
      numbers.push_back(t);
      std::vector<std::string> lines{"TITLE " + std::to_string(t)};
      for (int l = 1; l <= 9; ++l)
        lines.push_back("topic " + std::to_string(t) + " line " + std::to_string(l));
      text.push_back(lines);
    }
  }
  std::string Render() const {
    // Every rendered source carries a comment, a blank line and a word after each topic number, so
    // the accepted source also shows that the generator passes over these.
    std::string out = "# comment before the first topic\n\n";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      out += "== " + std::to_string(numbers[i]) + " note\n";
      for (const std::string& line : text[i]) out += line + "\n";
    }
    return out;
  }
};

struct RunResult {
  int status;
  std::string messages;
};

class HelpgenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = fs::temp_directory_path() /
           ("orv_helpgen_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the generator on the source through the shell and returns its exit status with what it
  // wrote to standard error. The output file is not removed beforehand, so a second run in the
  // same test meets the result of the first.
  RunResult Run(const std::string& source) {
    // The stream is a temporary that closes at the end of this statement, so the source is
    // completely on disk before the generator starts.
    std::ofstream(dir_ / "help.txt", std::ios::binary) << source;
    std::string command = std::string("'") + kHelpgen + "' '" + (dir_ / "help.txt").string() +
                          "' '" + Output().string() + "' 2>'" + (dir_ / "err.txt").string() + "'";
    // std::system gives a wait status, not an exit status, so it has to be taken apart with the
    // macros below.
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status)) << command;
    return {WEXITSTATUS(status), ReadFile(dir_ / "err.txt")};
  }
  fs::path Output() const { return dir_ / "MORTHELP.FIL"; }

  fs::path dir_;
};

TEST_F(HelpgenTest, WritesTenRecordsPerTopicInTopicOrder) {
  Source source;
  source.text[2][4] = std::string(40, 'x');         // a full line is accepted
  source.text[6][9] = "";                           // a blank line is a line
  source.text[3][1] = "  indented   ";              // leading blanks stay, trailing ones go
  // Number and text are swapped together, so topic 2 merely comes first in the source and record 0
  // must still be topic 1.
  std::swap(source.numbers[0], source.numbers[1]);  // topics may come in any order
  std::swap(source.text[0], source.text[1]);

  RunResult result = Run(source.Render());
  ASSERT_EQ(result.status, 0) << result.messages;
  std::string file = ReadFile(Output());
  ASSERT_EQ(file.size(), 8610u);
  EXPECT_EQ(RecordText(file, 0), "TITLE 1");
  EXPECT_EQ(RecordText(file, 19), "topic 2 line 9");
  EXPECT_EQ(RecordText(file, 24), std::string(40, 'x'));
  EXPECT_EQ(RecordText(file, 31), "  indented");
  EXPECT_EQ(RecordText(file, 69), "");
  EXPECT_EQ(RecordText(file, 200), "TITLE 21");
  // "TITLE 1" ends at byte 7 of record 0, so bytes 9 to 40 lie past the text and must be blanks,
  // not leftovers.
  EXPECT_EQ(file.substr(1 + 8, 40 - 8), std::string(32, ' ')) << "padding after a line";
  EXPECT_FALSE(fs::exists(dir_ / "MORTHELP.FIL.tmp"));
}

TEST_F(HelpgenTest, RefusesFaultySourcesAndWritesNothing) {
  struct Case {
    const char* name;
    std::function<void(Source&)> change;
    const char* message;  // part of the expected report
  };
  const Case cases[] = {
      {"line of 41 characters", [](Source& s) { s.text[2][4] = std::string(41, 'x'); },
       "topic 3, line 4: 41 characters"},
      {"title of 41 characters", [](Source& s) { s.text[2][0] = std::string(41, 'x'); },
       "topic 3, title: 41 characters"},
      {"missing topic",
       [](Source& s) {
         // Index 6 is topic 7. Both lists lose it, so the other topics stay whole and the gap is
         // the only fault.
         s.numbers.erase(s.numbers.begin() + 6);
         s.text.erase(s.text.begin() + 6);
       },
       "topic 7 is missing"},
      {"missing last topic",
       [](Source& s) {
         // With the last topic gone no later number shows the gap, so the generator can only
         // notice it at the end of the source.
         s.numbers.pop_back();
         s.text.pop_back();
       },
       "topic 21 is missing"},
      {"eight lines", [](Source& s) { s.text[5].pop_back(); }, "topic 6 has 8 lines"},
      {"ten lines", [](Source& s) { s.text[20].push_back(""); }, "topic 21 has 10 lines"},
      {"non-ASCII character", [](Source& s) { s.text[9][2] = "caf\xC3\xA9"; },
       "topic 10, line 2: non-ASCII byte 0xC3 at column 4"},
      {"tab", [](Source& s) { s.text[9][3] = "a\tb"; }, "topic 10, line 3: tab"},
      {"empty title", [](Source& s) { s.text[11][0] = "   "; }, "topic 12, title: the title"},
      {"duplicate topic", [](Source& s) { s.numbers[4] = 4; }, "topic 4 appears twice"},
      {"topic number out of range", [](Source& s) { s.numbers[4] = 22; },
       "topic 22 is outside 1 to 21"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source source;
    c.change(source);
    RunResult result = Run(source.Render());
    EXPECT_EQ(result.status, 1);
    // Only a part of the report is compared, which matters where a change causes two faults:
    // renumbering block 5 as 4 or 22 also leaves topic 5 missing.
    EXPECT_NE(result.messages.find(c.message), std::string::npos) << result.messages;
    // The cases share one directory that is not emptied between them, so a file written by one
    // case makes the later ones fail too.
    EXPECT_FALSE(fs::exists(Output()));
    EXPECT_FALSE(fs::exists(dir_ / "MORTHELP.FIL.tmp"));
  }
}

// A refused source must leave the help file of an earlier build as it was.
TEST_F(HelpgenTest, RefusalKeepsThePreviousHelpFile) {
  // The good run puts a help file in place, which the refused run then finds at its output path.
  ASSERT_EQ(Run(Source().Render()).status, 0);
  std::string before = ReadFile(Output());
  Source faulty;
  faulty.text[0][1] = std::string(41, 'x');
  EXPECT_EQ(Run(faulty.Render()).status, 1);
  EXPECT_EQ(ReadFile(Output()), before);
}

}  // namespace
}  // namespace orv
