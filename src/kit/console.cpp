#include "kit/console.h"

#include <unistd.h>

#include <cassert>

namespace orv::kit {

bool KeyIsPlain = true;

namespace {
Backend* backend = nullptr;
bool started = false;
void (*terminationHook)() = nullptr;
}  // namespace

void UseBackend(Backend* b) {
  backend = b;
  started = false;
}

Backend& ActiveBackend() {
  assert(backend != nullptr);
  return *backend;
}

bool HasBackend() {
  return backend != nullptr;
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
  KeyEvent key = ActiveBackend().WaitKey();
  KeyIsPlain = key.plain;
  return key;
}

std::uint8_t ReadKeyCode() {
  return ReadKey().code;
}

bool KeyWaiting() {
  PresentBeforeWait();
  return ActiveBackend().KeyWaiting();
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

ClockTime Now() {
  return ActiveBackend().Now();
}

void WriteLine(std::string_view text) {
  ActiveBackend().WriteLine(text);
}

void SetTerminationHook(void (*hook)()) {
  terminationHook = hook;
}

void TerminateOnSignal(int signal) {
  if (terminationHook != nullptr) terminationHook();
  StopConsole();
  ::_exit(128 + signal);
}

}  // namespace orv::kit
