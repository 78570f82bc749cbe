#include "batch/batch.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <new>
#include <vector>

#include "batch/batch_command.h"
#include "batch/entry_text.h"
#include "batch/utf8.h"
#include "loan/messages.h"

namespace orv {

namespace {
// Edits (insertions, deletions, substitutions) that turn one word into the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The length of the UTF-8 sequence of a printable character at the start of `text`, or 0
// for a control character (C0, DEL, C1) or a byte that does not begin a sequence.
std::size_t PrintableLength(std::string_view text) {
  char32_t code = 0;
  const std::size_t length = Utf8SequenceLength(text, code);
  const bool control = code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0);
  return control ? 0 : length;
}
}  // namespace

std::string_view WithoutDashes(std::string_view word) {
  return word.substr(std::min(word.find_first_not_of('-'), word.size()));
}

std::string NearestWord(std::string_view word, const std::vector<std::string>& candidates) {
  word = WithoutDashes(word);
  std::string nearest;
  std::size_t fewest = 3;  // more edits than this is not a typing slip
  for (const std::string& candidate : candidates) {
    const std::string_view name = WithoutDashes(candidate);
    if (word.size() >= 2 && name.substr(0, word.size()) == word) return candidate;
    if (const std::size_t edits = EditDistance(word, name); edits < fewest) {
      fewest = edits;
      nearest = candidate;
    }
  }
  return nearest;
}

std::string UnknownCommandText(std::string_view word) {
  const std::string text = "unknown command '" + std::string(word) + "'";
  const std::string near = NearestBatchCommand(word);
  return text + (near.empty() ? " (see orvantis --help)" : " (did you mean '" + near + "'?)");
}

std::string PrintableText(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    if (std::size_t n = PrintableLength(text); n > 0) {
      shown.append(text.substr(0, n));
      text.remove_prefix(n);
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[0]);
    static const char hex[] = "0123456789abcdef";
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\t') {
      shown += "\\t";
    } else {
      shown += {'\\', 'x', hex[c >> 4], hex[c & 15]};
    }
    text.remove_prefix(1);
  }
  return shown;
}

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether every comma of a number's text separates thousands: 1 to 3 digits, then groups
// of exactly three, all left of the point.
bool ThousandsCommasOnly(std::string_view text) {
  if (text.find(',') == std::string_view::npos) return true;
  text = text.substr(text.find_first_not_of(' '));
  text = text.substr(0, text.find_last_not_of(' ') + 1);
  const std::string_view whole = text.substr(0, text.find('.'));
  if (whole.size() < text.size() && text.find(',', whole.size()) != std::string_view::npos)
    return false;
  const std::size_t first = whole.find(',');
  if (first == 0 || first > 3 || (whole.size() - first) % 4 != 0) return false;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const bool separator = i >= first && (i - first) % 4 == 0;
    if (separator ? whole[i] != ',' : !IsDigit(whole[i])) return false;
  }
  return true;
}
}  // namespace

std::string DecimalCommaProblem(std::string_view option, std::string_view text) {
  // Other characters are the field's own refusal ("Invalid entry").
  if (text.find_first_not_of(" ,.0123456789") != std::string_view::npos) return "";
  if (ThousandsCommasOnly(text)) return "";
  return std::string(option) + ": '" + std::string(text) + "' — use a point for decimals";
}

bool IsTerminal(const std::ostream& out) {
  return &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
}

int RefuseInput(std::ostream& err, std::string_view command, std::string_view text) {
  err << "orvantis " << command << ": " << PrintableText(text) << '\n';
  return BadInputStatus;
}

int RefuseEntry(std::ostream& err, std::string_view command, const Refusal& refusal) {
  return RefuseInput(
      err, command, std::string(refusal.option) + ": " + std::string(MessageText(refusal.message)));
}

}  // namespace orv
