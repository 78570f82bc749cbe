// The form loop: after each visit of the field editor the field just left is checked
// by its numbered validator, which converts the text, stores the value, refuses it with
// a catalogue message or shows it again in its standard format; then the loop does
// what the user asked for (move, finish with F10, help, leave).
#pragma once

#include <cstdint>
#include <string>

#include "forms/edit_step.h"
#include "loan/real48.h"

namespace orv {

// One character a field number 1 .. 20: "Y" accepted or not required, "N" still to enter.
extern std::string FieldValidity;

struct LastValueRecord {
  Real48 real;
  std::int32_t integer = 0;
};
extern LastValueRecord LastValue;

void FormStep();
void ShowAcceptedReal();
void ShowAcceptedInteger();

// Hooks for the additional payment grid, which moves between its cells itself.
struct GridHooks {
  bool (*inUse)() = nullptr;
  void (*move)(Outcome outcome) = nullptr;  // Previous, Next, Up, Down and the grid's own
};
extern GridHooks Grid;

// Runs a form over fields first .. last from field `start` until it is finished, with
// the entry colours; gives false when the user left it with Esc.
bool RunForm(int first, int last, int start, std::uint8_t foreground, std::uint8_t background);

}  // namespace orv
