// Money rounding and the number texts of fields, screens and reports.
#include "loan/number_text.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace orv {

namespace {

constexpr int kMaxPadding = 20;
constexpr std::size_t kMaxTextLength = 80;

// Where the integer digits of a fixed text end: it has exactly `decimals` digits after
// its point.
std::size_t PointOf(std::string_view fixed, int decimals) {
  return decimals > 0 ? fixed.size() - static_cast<std::size_t>(decimals) - 1 : fixed.size();
}

std::size_t SignLength(std::string_view fixed) {
  return !fixed.empty() && fixed[0] == '-' ? 1 : 0;
}

// The number of "," WriteGrouped puts in.
std::size_t CommaCount(std::string_view fixed, std::size_t point) {
  return (point - SignLength(fixed) - 1) / 3;
}

// The fixed text with "," before each group of three integer digits (never right after a
// leading "-"), written at `p`, which has room for it.
void WriteGrouped(char* p, std::string_view fixed, std::size_t point) {
  std::size_t i = SignLength(fixed);
  if (i == 1) *p++ = '-';
  for (std::size_t left = point - i; left > 0; --left) {
    *p++ = fixed[i++];
    if (left > 1 && (left - 1) % 3 == 0) *p++ = ',';
  }
  fixed.copy(p, fixed.size() - point, point);
}

}  // namespace

Real48 RoundCents(Real48 x) {
  static const Real48 nudge = 0.0051_r;
  static const Real48 hundred = 100;
  return Int((x + nudge) * hundred) / hundred;
}

std::string FormatReal(Real48 v, int width, int decimals, char fill) {
  std::string text;
  AppendFormatReal(text, v, width, decimals, fill);
  return text;
}

// Right-aligned in the width: the padding is the last characters of 20 fill characters
// (blanks before a "$"), and a text that exactly fills the width drops its "$".
void AppendFormatReal(std::string& out, Real48 v, int width, int decimals, char fill) {
  width = std::max(width, 0);
  if (v.IsOverflow()) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  std::string fixed;  // short enough for the string's own buffer in every usual case
  v.AppendFixed(fixed, decimals);
  const std::size_t point = PointOf(fixed, std::max(decimals, 0));
  const int length = static_cast<int>(fixed.size() + CommaCount(fixed, point));
  if (length > width) {
    out.append(static_cast<std::size_t>(width), '*');
    return;
  }
  const bool dollar = fill == '$' && length < width;
  const int pad = std::max(std::min(width - length - static_cast<int>(dollar), kMaxPadding), 0);
  // One resize for the whole text, then the characters in place.
  const std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(pad + static_cast<int>(dollar) + length),
             fill == '$' ? ' ' : fill);
  char* p = out.data() + start + pad;
  if (dollar) *p++ = '$';
  WriteGrouped(p, fixed, point);
}

std::int32_t ParseInteger(std::string_view text) {
  std::string rest;
  for (char c : text) {
    if (c != ',' && c != ' ') rest.push_back(c);
  }
  if (rest.empty()) return 0;
  std::size_t i = 0;
  const bool negative = rest[0] == '-';
  if (rest[0] == '+' || rest[0] == '-') ++i;
  if (i == rest.size()) return -1;
  std::int64_t value = 0;
  for (; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return -1;
    value = value * 10 + (rest[i] - '0');
    if (value > std::int64_t{1} << 31) return -1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return -1;
  return static_cast<std::int32_t>(value);
}

Real48 ParseReal(std::string_view text) {
  std::string s(text);
  if (!s.empty() && s[0] == '.') s.insert(0, 1, '0');
  bool has_point = s.find('.') != std::string::npos;
  bool digit_seen = false;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == ',') {
      s.erase(i, 1);  // the next character moves here and is scanned next
      continue;
    }
    if (c == ' ') {
      const bool to_point = !has_point && digit_seen;
      s[i] = to_point ? '.' : '0';
      has_point = has_point || to_point;
    } else if (c >= '0' && c <= '9') {
      digit_seen = true;
    }
    ++i;
  }
  const std::optional<Real48> value = Real48::Parse(s);
  return value && !value->IsOverflow() ? *value : Real48();
}

int TrimmedLength(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : static_cast<int>(last + 1);
}

}  // namespace orv
