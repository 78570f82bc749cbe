// Builds the help file MORTHELP.FIL from its readable source, help.txt.
//
// Usage: orv-helpgen SOURCE OUTPUT
//
// The source holds the help topics 1 to 21, each as a marker line "== N" (a note may follow
// the number), a title line and exactly nine text lines; before the first marker only blank
// lines and "#" comments may stand. Trailing blanks (and a CR) are not part of a line.
// The output holds 41-byte records, ten per topic: byte 0 the line's length (0 to 40),
// bytes 1 to 40 its characters padded with blanks; topic t fills records 10 * (t - 1) to
// 10 * (t - 1) + 9, the title first. Any fault in the source is reported with its topic and
// line, and nothing is written; the output is written to a temporary file and renamed, so
// a failed or interrupted run never leaves a partial help file.

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace orv {
namespace {

constexpr int kTopics = 21;
constexpr int kLinesPerTopic = 9;        // text lines after the title
constexpr std::size_t kLineWidth = 40;   // characters a help line holds
constexpr std::size_t kRecordSize = 41;  // length byte + characters
constexpr std::size_t kRecordsPerTopic = 1 + kLinesPerTopic;

struct SourceLine {
  int number;  // line number in the source file, from 1
  std::string text;
};

struct Topic {
  int marker_line = 0;            // 0 while the topic has not been seen
  std::vector<SourceLine> lines;  // title first
};

// Collects the faults found in the source, each as one "file:line: message" text.
class Faults {
 public:
  explicit Faults(std::string file) : file_(std::move(file)) {}
  void Add(int line, const std::string& message) {
    std::ostringstream out;
    out << file_;
    if (line > 0) out << ':' << line;
    out << ": " << message;
    list_.push_back(out.str());
  }
  bool Any() const { return !list_.empty(); }
  const std::vector<std::string>& List() const { return list_; }

 private:
  std::string file_;
  std::vector<std::string> list_;
};

std::string Hex(unsigned char c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", c);
  return buffer;
}

// Names a help line for messages: "topic 3, title" or "topic 3, line 4".
std::string Where(int topic, std::size_t index) {
  std::string where = "topic " + std::to_string(topic) + ", ";
  return where + (index == 0 ? std::string("title") : "line " + std::to_string(index));
}

std::string StripLineEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.pop_back();
  return text;
}

// Reads a marker line "== N [note]"; gives N, or nothing when the line is malformed.
std::optional<int> ParseMarker(const std::string& text) {
  std::size_t pos = 2;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::size_t digits = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - digits < 3) ++pos;
  if (pos == digits) return std::nullopt;
  if (pos < text.size() && text[pos] != ' ') return std::nullopt;
  return std::stoi(text.substr(digits, pos - digits));
}

// Splits the source into topics; faults of the structure go to faults.
std::array<Topic, kTopics> SplitTopics(std::istream& in, Faults& faults) {
  std::array<Topic, kTopics> topics;
  Topic* current = nullptr;
  Topic ignored;  // collects the lines of a topic whose marker was refused
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string text = StripLineEnd(raw);
    if (text.rfind("==", 0) == 0) {
      std::optional<int> topic = ParseMarker(text);
      current = &ignored;
      if (!topic) {
        faults.Add(number, "malformed topic marker \"" + text + "\"; expected \"== N\"");
      } else if (*topic < 1 || *topic > kTopics) {
        faults.Add(number, "topic " + std::to_string(*topic) + " is outside 1 to " +
                               std::to_string(kTopics));
      } else if (topics[*topic - 1].marker_line != 0) {
        faults.Add(number, "topic " + std::to_string(*topic) + " appears twice (first at line " +
                               std::to_string(topics[*topic - 1].marker_line) + ")");
      } else {
        current = &topics[*topic - 1];
        current->marker_line = number;
      }
      ignored.lines.clear();
      continue;
    }
    if (current == nullptr) {
      if (!text.empty() && text[0] != '#') {
        faults.Add(number, "text before the first topic marker \"== 1\"");
      }
      continue;
    }
    current->lines.push_back({number, text});
  }
  return topics;
}

// Checks one topic's shape and characters.
void CheckTopic(int topic, const Topic& t, Faults& faults) {
  if (t.marker_line == 0) {
    faults.Add(0, "topic " + std::to_string(topic) + " is missing");
    return;
  }
  if (t.lines.empty()) {
    faults.Add(t.marker_line, "topic " + std::to_string(topic) + " has no title line");
    return;
  }
  if (t.lines.size() != kRecordsPerTopic) {
    faults.Add(t.marker_line,
               "topic " + std::to_string(topic) + " has " + std::to_string(t.lines.size() - 1) +
                   " lines after its title; it needs exactly " + std::to_string(kLinesPerTopic) +
                   " (blank lines count, so none may separate topics)");
  }
  if (t.lines[0].text.empty()) {
    faults.Add(t.lines[0].number, Where(topic, 0) + ": the title is empty");
  }
  for (std::size_t i = 0; i < t.lines.size() && i < kRecordsPerTopic; ++i) {
    const SourceLine& line = t.lines[i];
    if (line.text.size() > kLineWidth) {
      faults.Add(line.number, Where(topic, i) + ": " + std::to_string(line.text.size()) +
                                  " characters; a help line holds at most " +
                                  std::to_string(kLineWidth));
    }
    for (std::size_t col = 0; col < line.text.size(); ++col) {
      auto c = static_cast<unsigned char>(line.text[col]);
      if (c >= 0x20 && c < 0x7F) continue;
      std::string what = c >= 0x80   ? "non-ASCII byte " + Hex(c)
                         : c == '\t' ? std::string("tab (use blanks)")
                                     : "control character " + Hex(c);
      faults.Add(line.number,
                 Where(topic, i) + ": " + what + " at column " + std::to_string(col + 1));
      break;
    }
  }
}

std::vector<unsigned char> EncodeRecords(const std::array<Topic, kTopics>& topics) {
  std::vector<unsigned char> bytes(kTopics * kRecordsPerTopic * kRecordSize, ' ');
  for (int t = 0; t < kTopics; ++t) {
    for (std::size_t i = 0; i < kRecordsPerTopic; ++i) {
      const std::string& text = topics[t].lines[i].text;
      unsigned char* record = &bytes[(t * kRecordsPerTopic + i) * kRecordSize];
      record[0] = static_cast<unsigned char>(text.size());
      std::memcpy(record + 1, text.data(), text.size());
    }
  }
  return bytes;
}

// Writes bytes to path by way of a temporary file beside it; gives an error text or "".
std::string WriteAtomically(const std::filesystem::path& path,
                            const std::vector<unsigned char>& bytes) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) return "cannot create " + temp.string() + ": " + std::strerror(errno);
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  int error = errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::filesystem::remove(temp);
    return "cannot write " + temp.string() + ": " + std::strerror(error);
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp);
    return "cannot rename " + temp.string() + " to " + path.string() + ": " + ec.message();
  }
  return "";
}

int Run(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orv-helpgen SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "orv-helpgen: cannot open %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  Faults faults(argv[1]);
  std::array<Topic, kTopics> topics = SplitTopics(in, faults);
  for (int t = 1; t <= kTopics; ++t) CheckTopic(t, topics[t - 1], faults);
  if (faults.Any()) {
    for (const std::string& fault : faults.List()) std::fprintf(stderr, "%s\n", fault.c_str());
    std::fprintf(stderr, "orv-helpgen: %zu fault(s); %s not written\n", faults.List().size(),
                 argv[2]);
    return 1;
  }
  std::string error = WriteAtomically(argv[2], EncodeRecords(topics));
  if (!error.empty()) {
    std::fprintf(stderr, "orv-helpgen: %s\n", error.c_str());
    return 2;
  }
  return 0;
}

}  // namespace
}  // namespace orv

int main(int argc, char** argv) {
  return orv::Run(argc, argv);
}
