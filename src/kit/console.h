// The program's link to its backend: keys, delays, tones, the clock and the terminal's
// start and stop. Every wait presents the cell buffer first, so the screen is current
// whenever the program blocks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/backend.h"

namespace orv::kit {

// PC scan codes of the extended keys the program uses.
namespace Scan {
constexpr std::uint8_t ShiftTab = 0x0F, F1 = 0x3B, F5 = 0x3F, F10 = 0x44, Home = 0x47, Up = 0x48,
                       PgUp = 0x49, Left = 0x4B, Right = 0x4D, End = 0x4F, Down = 0x50, PgDn = 0x51,
                       Ins = 0x52, Del = 0x53, CtrlPgDn = 0x76, CtrlPgUp = 0x84;
// Alt+1 .. Alt+0 stand in for F1 .. F10 on terminals that keep the function keys.
constexpr std::uint8_t F2 = 0x3C, F3 = 0x3D, F4 = 0x3E, F6 = 0x40, F7 = 0x41, F8 = 0x42, F9 = 0x43;
}  // namespace Scan

constexpr std::uint8_t KeyEsc = 27, KeyEnter = 13, KeyTab = 9, KeyBackspace = 8;

void UseBackend(Backend* backend);
Backend& ActiveBackend();

void StartConsole();
// Restores the terminal; safe to call more than once and on every way out.
void StopConsole();

// Presents the screen to the backend.
void Present();

// Waits for a key and gives it, also setting KeyIsPlain.
KeyEvent ReadKey();
// The same split in two: gives the character or, for an extended key, its scan code,
// and sets KeyIsPlain.
std::uint8_t ReadKeyCode();
extern bool KeyIsPlain;
// One character of the keyboard's byte stream: an extended key gives 0, and its scan
// code is then the next character, which KeyWaiting, ReadKey and ReadKeyCode see as an
// ordinary one.
std::uint8_t ReadKeyCharacter();
bool KeyWaiting();

void Delay(int milliseconds);
void Tone(int hertz, int milliseconds);
// The console's bell character: a ring that does not wait.
void Bell();
// The backend's clock (the system's when there is no backend).
ClockTime Now();
// The system's local date and time; the date comes from SOURCE_DATE_EPOCH when that is
// set. (The headless backend's virtual clock is the test's own and keeps its date.)
ClockTime SystemNow();
void WriteLine(std::string_view text);

// What must happen to files before the process ends on a signal (set by the program).
void SetTerminationHook(void (*hook)());
// Called by a backend, outside any signal handler, when a termination signal arrived:
// runs the hook, restores the terminal and ends the process by that signal.
[[noreturn]] void TerminateOnSignal(int signal);

}  // namespace orv::kit
