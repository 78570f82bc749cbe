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

// Puts "," before each group of three integer digits, never right after a leading "-".
void GroupThousands(std::string& text) {
  const std::size_t point = text.find('.');
  const std::size_t end = point == std::string::npos ? text.size() : point;
  const bool negative = !text.empty() && text[0] == '-';
  for (std::size_t pos = end; pos > 3;) {
    pos -= 3;
    if (negative && pos == 1) break;
    text.insert(pos, 1, ',');
  }
}

// The last `width` characters of 20 copies of `fill` followed by `text`.
std::string RightAlign(const std::string& text, int width, char fill) {
  const int pad = std::min(width - static_cast<int>(text.size()), kMaxPadding);
  return std::string(static_cast<std::size_t>(std::max(pad, 0)), fill) + text;
}

}  // namespace

Real48 RoundCents(Real48 x) {
  static const Real48 nudge = 0.0051_r;
  static const Real48 hundred = 100;
  return Int((x + nudge) * hundred) / hundred;
}

std::string FormatReal(Real48 v, int width, int decimals, char fill) {
  width = std::max(width, 0);
  if (v.IsOverflow()) return std::string(static_cast<std::size_t>(width), '*');
  std::string text = v.ToFixed(decimals);
  GroupThousands(text);
  const int length = static_cast<int>(text.size());
  if (length > width) return std::string(static_cast<std::size_t>(width), '*');
  if (fill == '$') return length == width ? text : RightAlign("$" + text, width, ' ');
  return RightAlign(text, width, fill);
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
