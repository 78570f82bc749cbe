/*
 * Brings printed output into lines of text that tests can compare, from two sources. A PDF goes
 * through a scratch file and the pdftotext command to become pages of positioned words, which
 * PicaLines then sets on a character grid; a raw printer stream is split directly by StreamLines.
 * Both routes drop empty lines at the end of a page.
 */
#include "support/pdf_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace orv::test {

namespace {

std::string Unescaped(std::string text) {
  // The ampersand comes last: replaced first, it would turn "&amp;lt;" into "&lt;" and then
  // wrongly into "<".
  static const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, c] : entities)
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, std::char_traits<char>::length(entity), c);
  return text;
}

void DropTrailingEmpty(std::vector<std::string>& lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

}  // namespace

std::string CommandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // A nonzero exit status fails the test but does not stop it; the output read so far is still
  // returned.
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

std::string ScratchFile(const std::string& name, const std::string& bytes) {
  // The process id keeps test processes running side by side apart; within one process, the same
  // name overwrites the earlier file.
  std::string path = testing::TempDir() + "orv_" + std::to_string(::getpid()) + "_" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::vector<PdfPage> PdfPages(const std::string& pdf) {
  std::string xml = CommandOutput("pdftotext -bbox " + ScratchFile("read.pdf", pdf) + " -");
  static const std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
  static const std::regex word(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<PdfPage> pages;
  std::istringstream lines(xml);
  std::smatch m;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, m, page)) pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    if (std::regex_search(line, m, word) && !pages.empty())
      pages.back().words.push_back(
          {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), Unescaped(m[5])});
  }
  for (PdfPage& p : pages)
    std::sort(p.words.begin(), p.words.end(), [](const PdfWord& a, const PdfWord& b) {
      // Rounding puts words whose tops differ slightly on one line, ordered left to right: 99.8
      // and 100.2 both sort as 100.
      return std::make_pair(std::round(a.yMin), a.xMin) <
             std::make_pair(std::round(b.yMin), b.xMin);
    });
  return pages;
}

std::vector<std::string> PicaLines(const PdfPage& page, double left, double top) {
  std::vector<std::string> lines;
  for (const PdfWord& w : page.words) {
    auto line = static_cast<std::size_t>((w.yMin - top) / 12);
    auto column = static_cast<std::size_t>(std::lround((w.xMin - left) / 7.2));
    if (lines.size() <= line) lines.resize(line + 1);
    std::string& text = lines[line];
    if (text.size() < column) text.resize(column, ' ');
    text.replace(column, w.text.size(), w.text);
  }
  DropTrailingEmpty(lines);
  return lines;
}

std::vector<std::vector<std::string>> StreamLines(const std::string& stream) {
  std::vector<std::vector<std::string>> pages{{""}};
  for (std::size_t i = 0; i < stream.size(); ++i) {
    char c = stream[i];
    if (c == '\x1b') {
      // Skips the byte after the escape as well, so a two-byte printer command leaves nothing in
      // the text.
      ++i;
    } else if (c == '\f') {
      DropTrailingEmpty(pages.back());
      pages.push_back({""});
    } else if (c == '\n') {
      pages.back().emplace_back();
    } else if (c >= 0x20 && c <= 0x7e) {
      pages.back().back() += c;
    }
  }
  for (auto& page : pages) {
    // On a line of blanks the search returns npos, and adding 1 wraps to 0, so the whole line is
    // erased.
    for (std::string& line : page) line.erase(line.find_last_not_of(' ') + 1);
    DropTrailingEmpty(page);
  }
  // A form feed at the very end opens a page with nothing on it, which is not counted.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

}  // namespace orv::test
