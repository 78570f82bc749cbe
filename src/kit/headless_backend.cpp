/*
 * Plays a key script against a virtual clock and keeps the screens for inspection. Present only
 * copies the screen; Record turns that copy into a frame at a key wait, delay or checkpoint.
 */
#include "kit/headless_backend.h"

#include <cstdio>

namespace orv::kit {

std::string Frame::Text(int row, int col, int length) const {
  // Decoded first, so columns count characters rather than UTF-8 bytes.
  std::u32string line = DecodeUtf8(text.at(row - 1));
  std::u32string part = line.substr(col - 1, length < 0 ? std::u32string::npos : length);
  return EncodeUtf8(part);
}

int Frame::Attr(int row, int col) const {
  // Two digits a cell: column 3 starts at offset 4, and "1F" gives 31.
  return std::stoi(attrs.at(row - 1).substr((col - 1) * 2, 2), nullptr, 16);
}

std::string Frame::Dump() const {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char label[24];
    std::snprintf(label, sizeof label, "%2zu|", i + 1);
    out += label + text[i] + "|\n";
  }
  return out;
}

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::Type(KeyEvent key) {
  // Time -1 hides the key from KeyWaiting; only WaitKey delivers it.
  keys_.push_back({key, -1});
}

void HeadlessBackend::TypeAhead(KeyEvent key, long atMs) {
  keys_.push_back({key, atMs});
}

void HeadlessBackend::TypeAtPoll(KeyEvent key, long poll) {
  keys_.push_back({key, 0, poll});
}

void HeadlessBackend::Present(const ScreenState& screen) {
  last_ = screen;
}

void HeadlessBackend::Record(const char* reason) {
  if (!keepFrames_) return;
  Frame f;
  f.atMs = nowMs_;
  f.reason = reason;
  for (int row = 1; row <= ScreenRows; ++row) {
    f.text.push_back(RowText(last_, row));
    f.attrs.push_back(RowAttrs(last_, row));
  }
  f.cursorRow = last_.cursorRow;
  f.cursorCol = last_.cursorCol;
  f.cursorShape = last_.cursorShape;
  frames_.push_back(std::move(f));
}

KeyEvent HeadlessBackend::WaitKey() {
  // Without frames there is no screen to dump, so this case must throw before frames_.back() is
  // reached.
  if (keys_.empty() && !keepFrames_) throw ScriptExhausted("(screens not kept)");
  Record("key");
  if (keepFrames_) keyFrames_.push_back(frames_.size() - 1);
  if (keys_.empty()) throw ScriptExhausted(frames_.back().Dump());
  Scripted next = keys_.front();
  keys_.pop_front();
  // Waiting for a key planned later moves the clock to its moment.
  if (next.atMs > nowMs_) nowMs_ = next.atMs;
  return next.key;
}

bool HeadlessBackend::KeyWaiting() {
  ++polls_;
  if (keys_.empty()) return false;
  // Only the front key is examined, so one not yet due hides those behind it.
  const Scripted& next = keys_.front();
  return next.atMs >= 0 && next.atMs <= nowMs_ && next.atPoll <= polls_;
}

void HeadlessBackend::Delay(int milliseconds) {
  // Recorded before the clock advances, so the frame bears the time the delay began.
  Record("delay");
  nowMs_ += milliseconds;
}

void HeadlessBackend::Tone(int, int milliseconds) {
  ++beeps_;
  nowMs_ += milliseconds;
}

ClockTime HeadlessBackend::Now() {
  ClockTime t = start_;
  // From 13:05, 116 elapsed minutes give minute 61 and hour 14, then 15:01. Seconds and date stay
  // fixed.
  long minutes = nowMs_ / 60000;
  t.minute += static_cast<int>(minutes % 60);
  t.hour += static_cast<int>(minutes / 60) + t.minute / 60;
  t.minute %= 60;
  t.hour %= 24;
  return t;
}

const Frame& HeadlessBackend::LastFrame() const {
  if (frames_.empty()) throw std::logic_error("no frame recorded");
  return frames_.back();
}

const Frame& HeadlessBackend::FrameAtKey(std::size_t n) const {
  return frames_.at(keyFrames_.at(n));
}

}  // namespace orv::kit
