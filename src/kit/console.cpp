#include "kit/console.h"

#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>

namespace orv::kit {

bool KeyIsPlain = true;

namespace {
Backend* backend = nullptr;
bool started = false;
void (*terminationHook)() = nullptr;
// The scan code of an extended key whose zero character has been read on its own; it
// is the next character the keyboard gives.
int pendingScanCode = -1;
}  // namespace

void UseBackend(Backend* b) {
  backend = b;
  started = false;
  pendingScanCode = -1;
}

Backend& ActiveBackend() {
  assert(backend != nullptr);
  return *backend;
}

void StartConsole() {
  if (started) return;
  ActiveBackend().Start();
  started = true;
}

void StopConsole() {
  if (!started || backend == nullptr) return;
  started = false;
  backend->Stop();
}

namespace {
void PresentBeforeWait() {
  ActiveBackend().Present(Screen());
}
}  // namespace

void Present() {
  PresentBeforeWait();
  ActiveBackend().Checkpoint();
}

KeyEvent ReadKey() {
  PresentBeforeWait();
  KeyEvent key;
  if (pendingScanCode >= 0) {
    key.code = static_cast<std::uint8_t>(pendingScanCode);
    pendingScanCode = -1;
  } else {
    key = ActiveBackend().WaitKey();
  }
  KeyIsPlain = key.plain;
  return key;
}

std::uint8_t ReadKeyCode() {
  return ReadKey().code;
}

std::uint8_t ReadKeyCharacter() {
  KeyEvent key = ReadKey();
  if (key.plain) return key.code;
  pendingScanCode = key.code;
  return 0;
}

bool KeyWaiting() {
  PresentBeforeWait();
  return pendingScanCode >= 0 || ActiveBackend().KeyWaiting();
}

void Delay(int milliseconds) {
  PresentBeforeWait();
  ActiveBackend().Delay(milliseconds);
}

void Tone(int hertz, int milliseconds) {
  PresentBeforeWait();
  ActiveBackend().Tone(hertz, milliseconds);
}

void Bell() {
  Tone(0, 0);
}

namespace {
// SOURCE_DATE_EPOCH (seconds since 1970, UTC) fixes the date, so that a report can be
// made again byte for byte. A value that is not a plain count of seconds is ignored.
bool SourceDate(ClockTime& t) {
  const char* text = std::getenv("SOURCE_DATE_EPOCH");
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  long long seconds = std::strtoll(text, &end, 10);
  if (errno != 0 || *end != '\0') return false;
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm utc{};
  if (gmtime_r(&when, &utc) == nullptr) return false;
  t.year = utc.tm_year + 1900;
  t.month = utc.tm_mon + 1;
  t.day = utc.tm_mday;
  return true;
}
}  // namespace

ClockTime SystemNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  ClockTime t{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour,        local.tm_min,     local.tm_sec};
  SourceDate(t);
  return t;
}

ClockTime Now() {
  return backend != nullptr ? backend->Now() : SystemNow();
}

void WriteLine(std::string_view text) {
  ActiveBackend().WriteLine(text);
}

void SetTerminationHook(void (*hook)()) {
  terminationHook = hook;
}

// The signal is raised again with its default action, so whoever started the program
// sees which signal ended it (and a core dump where that signal makes one).
void TerminateOnSignal(int signal) {
  if (terminationHook != nullptr) terminationHook();
  StopConsole();
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  ::_exit(128 + signal);
}

}  // namespace orv::kit
